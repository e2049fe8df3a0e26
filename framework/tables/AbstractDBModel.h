#pragma once
// A config table model: the rows of one table file as entities in file order plus an `Id` lookup.
//
// TModel derives from AbstractDBModel<TModel, TEntity> and names its file (`static constexpr
// std::string_view kFileName`); TEntity derives from AbstractEntity and lists its columns in read
// order (`static constexpr auto kColumns`, an array of TableColumn). Each column is read by name from
// the current row: int and float columns must parse and bool columns must be true or false, or the
// whole load fails; a text column that the file lacks leaves its field empty (nullopt).
//
// Lifetime: Instance() loads the model on first use from TableFolder() + kFileName and keeps it for
// the process (until Release); a failed load is not kept, so the next Instance() tries again.
// Entities are owned by the model and keep their addresses. Main thread only (no lock).
#include <array>
#include <algorithm>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "framework/tables/AbstractEntity.h"
#include "framework/tables/ExtTools.h"
#include "framework/tables/GameDataTableParser.h"
#include "framework/tables/ShortIntegerCell.h"
#include "framework/util/Result.h"
#include "framework/util/UnzeroedBytes.h"

namespace Corvane {

// The folder the table files are read from: the bundle folder + "/ExcelData/".
[[nodiscard]] std::string TableFolder();

// One column of a row type TRow (the entity or one of its bases): its name and the field it fills.
template <typename TRow>
struct TableColumn {
  using Field = std::variant<int TRow::*, float TRow::*, bool TRow::*, std::optional<std::string> TRow::*>;
  std::string_view name;
  Field field;
};

// A number or bool cell (`text` if `present`, else missing) into `value` the general way; false with
// `error` set when it does not parse. Kept out of line: the loads' inner loop only calls it for texts
// the shortcut below does not take, and with the text in registers rather than stored for the call.
template <typename T>
[[nodiscard]] [[gnu::noinline]] bool ParseCell(bool present, std::string_view cell, T& value, std::string& error) {
  const std::optional<std::string_view> text = present ? std::optional(cell) : std::nullopt;
  Result<T> parsed = [&] {
    if constexpr (std::is_same_v<T, bool>) return ExtTools::ToBool(text);
    else if constexpr (std::is_same_v<T, float>) return ExtTools::ToFloat(text);
    else return ExtTools::ToInt(text);
  }();
  if (!parsed) {
    error = parsed.Error();
    return false;
  }
  value = parsed.Value();
  return true;
}

// The parser's column of each of `columns` (none for a name the file lacks), looked up once per load.
template <typename TRow, std::size_t N>
[[nodiscard]] std::array<std::optional<int>, N> FindColumns(const ReadExcel::GameDataTableParser& parser,
                                                             const std::array<TableColumn<TRow>, N>& columns) {
  std::array<std::optional<int>, N> found;
  for (std::size_t i = 0; i < N; ++i) found[i] = parser.FieldIndex(columns[i].name);
  return found;
}

// One cell into its field: a text as it is (a cell the file lacks leaves the field empty), a number
// or bool parsed; false with `error` set when it does not parse. Inlined into the row's read, so that
// the text stays in registers and the plain int's loop is not a call per cell.
template <typename TRow>
[[nodiscard, gnu::always_inline]] inline bool ReadCell(std::optional<std::string_view> text,
                                                       std::optional<std::string> TRow::*field,
                                                       std::type_identity_t<TRow>& row, std::string& /*error*/) {
  if (text) (row.*field).emplace(*text);
  return true;
}

template <typename TRow, typename T>
[[nodiscard, gnu::always_inline]] inline bool ReadCell(std::optional<std::string_view> text, T TRow::*field,
                                                       std::type_identity_t<TRow>& row, std::string& error) {
  // Most int cells are a few plain digits, read here; every other text (and every error) goes the
  // general way. Cell texts have the eight bytes before their end that the shortcut loads.
  if constexpr (std::is_same_v<T, int>) {
    if (text) {
      if (const std::optional<int> plain = ParseShortInteger(*text)) {
        row.*field = *plain;
        return true;
      }
    }
  }
  return ParseCell(text.has_value(), text.value_or(std::string_view()), row.*field, error);
}

// Fills `row` from the cells of row `rowNo`, reading the columns of `kColumns` (a constant array of
// TableColumn, so that each field's type is known here) from their columns `at` (FindColumns); stops
// at the first cell that fails, with an error that names the column and the row.
template <const auto& kColumns, typename TRow>
[[nodiscard]] Result<bool> ReadColumns(ReadExcel::GameDataTableParser::RowCells cells, int rowNo,
                                       const std::array<std::optional<int>, kColumns.size()>& at, TRow& row) {
  constexpr std::size_t kCount = kColumns.size();
  std::string error;
  std::size_t failed = kCount;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (void)((ReadCell(at[I] ? cells.Text(*at[I]) : std::nullopt,
                     std::get<kColumns[I].field.index()>(kColumns[I].field), row, error) ||
            ((failed = I), false)) &&
           ...);
  }(std::make_index_sequence<kCount>{});
  if (failed == kCount) return true;
  return Result<bool>::Fail("column \"" + std::string(kColumns[failed].name) + "\" of row " + std::to_string(rowNo) +
                            ": " + error);
}

// The same from the parser's current row.
template <const auto& kColumns, typename TRow>
[[nodiscard]] Result<bool> ReadColumns(const ReadExcel::GameDataTableParser& parser,
                                       const std::array<std::optional<int>, kColumns.size()>& at, TRow& row) {
  return ReadColumns<kColumns>(parser.CurrentCells(), parser.CurrentRow(), at, row);
}

template <const auto& kColumns, typename TRow>
[[nodiscard]] Result<bool> ReadColumns(const ReadExcel::GameDataTableParser& parser, TRow& row) {
  return ReadColumns<kColumns>(parser, FindColumns(parser, kColumns), row);
}

template <typename TModel, typename TEntity>
class AbstractDBModel {
  static_assert(std::is_base_of_v<AbstractEntity, TEntity>);

 public:
  // The rows in file order, stored together; the list's length is fixed once loaded.
  using List = std::span<TEntity>;

  AbstractDBModel(const AbstractDBModel&) = delete;
  AbstractDBModel& operator=(const AbstractDBModel&) = delete;
  virtual ~AbstractDBModel() = default;

  // The model, loaded on first use; the error of a failed load (the next call tries again).
  [[nodiscard]] static Result<TModel*> Instance() {
    if (!instance) {
      auto loaded = Load(TableFolder() + std::string(TModel::kFileName));
      if (!loaded) return Result<TModel*>::Fail(loaded.Error());
      instance = std::move(loaded).Value();
    }
    return instance.get();
  }

  // Drops the kept model (its entities with it): the next Instance() loads the file again. Tests
  // start each case here.
  static void Release() noexcept { instance.reset(); }

  // A model over the table file at `path`, outside the one that Instance() keeps. Each row is made
  // as the walk over the cells reaches it.
  [[nodiscard]] static Result<std::unique_ptr<TModel>> Load(const std::string& path) {
    using Out = Result<std::unique_ptr<TModel>>;
    using Parser = ReadExcel::GameDataTableParser;
    struct Rows final : Parser::RowSink {
      explicit Rows(TModel& into) noexcept : model(into) {}
      void OnColumns(const Parser& names, std::size_t expectedRows) override {
        columns = FindColumns(names, TEntity::kColumns);
        model.m_List.reserve(expectedRows);
        model.m_Dic.reserve(expectedRows);
      }
      bool OnRow(int rowNo, const Parser::RowCells& cells) override {
        TEntity& row = model.m_List.emplace_back();
        if (auto read = ReadColumns<TEntity::kColumns>(cells, rowNo, columns, row); !read) {
          error = read.Error();
          return false;
        }
        // The id while the row is at hand; its address once the list stops growing.
        model.m_Dic.push_back(IdRow{row.Id, nullptr});
        return true;
      }
      TModel& model;
      std::array<std::optional<int>, TEntity::kColumns.size()> columns{};
      std::string error;  // of the first row that failed
    };
    std::unique_ptr<TModel> model(new TModel());
    Rows rows(*model);
    // A damaged file is reported before a row that failed to read.
    if (auto read = Parser::ReadRows(path, rows); !read) return Out::Fail(read.Error());
    if (!rows.error.empty()) return Out::Fail(path + ": " + rows.error);
    model->IndexById();
    return model;
  }

  // The rows in file order; callers that change a row change the model.
  [[nodiscard]] List GetList() noexcept { return m_List; }
  // The last row with that `Id`, or null.
  [[nodiscard]] TEntity* Get(int id) const {
    const auto found = std::ranges::lower_bound(m_Dic, id, {}, &IdRow::id);
    return found == m_Dic.end() || found->id != id ? nullptr : found->row;
  }
  void Dispose() noexcept {
    m_Dic.clear();
    m_List.clear();
  }

 protected:
  AbstractDBModel() = default;

 private:
  struct IdRow {
    int id;
    TEntity* row;
  };

  // From each row's id in list order (m_Dic as the load leaves it) to the lookup: sorted by id, one
  // entry per id, its last row.
  void IndexById() {
    for (std::size_t i = 0; i < m_List.size(); ++i) m_Dic[i].row = &m_List[i];
    // Tables are mostly written in id order already.
    if (!std::ranges::is_sorted(m_Dic, {}, &IdRow::id)) std::ranges::stable_sort(m_Dic, {}, &IdRow::id);
    const auto last = std::unique(m_Dic.rbegin(), m_Dic.rend(), [](const IdRow& a, const IdRow& b) { return a.id == b.id; });
    m_Dic.erase(m_Dic.begin(), last.base());
  }

  static inline std::unique_ptr<TModel> instance;
  // Never grows after the load, so rows keep their addresses. Each row is made by its default member
  // initialisers alone, without first zeroing all of it: the load writes its fields at once.
  std::vector<TEntity, DefaultInitAllocator<TEntity>> m_List;
  std::vector<IdRow> m_Dic;
};

}  // namespace Corvane
