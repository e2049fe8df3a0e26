#pragma once
// Map-authoring templates of the simulation's records, made from their field declarations.
//
// Authored<R> holds the same fields as R, in R's declaration list, with the authoring forms: an
// EntityHandle is a map entity index (0 gives none), a HeapList an array of its elements, a
// HeapDictionary an array of DictionaryEntryTemplate (Key, Value), a nested record its own Authored
// form; every other field is the value itself. Fields are reached by name:
// `gm.Get<"football">() = {3};`. A new template holds zero values and empty arrays.
// On the wire (asset payloads) the fields follow ordinal order of their names, arrays as a 32-bit
// count and their elements.
//
// RecordTemplate<T> is the component template of T (type name T::kPrototypeName): materialising it
// starts from an all-zero T and visits the fields in ordinal order of their names, so the heap blocks
// of one template are allocated in that order; an empty array leaves its collection unallocated.
// Dispatch hands it to a visitor's Visit(RecordTemplate<T>&) when the visitor derives from
// TemplateVisit<T>, and to Visit(simfw::ComponentTemplate&) otherwise.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/simfw/assets/SimBitStream.h"
#include "platform/simfw/frame/ComponentTemplate.h"
#include "platform/simfw/frame/Frame.h"
#include "sim/record/Record.h"

namespace Sim {

template <class R>
struct Authored;

// One authored entry of a heap dictionary.
template <class K, class V>
struct DictionaryEntryTemplate {
  K Key{};
  V Value{};
};

template <class M>
struct AuthoredOf {
  using type = M;
};
template <>
struct AuthoredOf<EntityHandle> {
  using type = simfw::MapEntityIndex;
};
template <class E>
struct AuthoredOf<HeapList<E>> {
  using type = std::vector<typename AuthoredOf<E>::type>;
};
template <class K, class V>
struct AuthoredOf<HeapDictionary<K, V>> {
  using type =
      std::vector<DictionaryEntryTemplate<typename AuthoredOf<K>::type, typename AuthoredOf<V>::type>>;
};
template <class M>
requires Record<M>
struct AuthoredOf<M> {
  using type = Authored<M>;
};
template <class M>
using AuthoredOfT = typename AuthoredOf<M>::type;

// A field name as a template argument.
template <std::size_t N>
struct FieldName {
  char text[N]{};
  constexpr FieldName(const char (&name)[N]) noexcept {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < N; ++i) text[i] = name[i];
  }
  [[nodiscard]] constexpr std::string_view View() const noexcept { return {text, N - 1}; }
};

template <Record R>
[[nodiscard]] consteval std::size_t FieldIndex(std::string_view name) {
  constexpr auto fields = R::Fields();
  std::size_t index = 0;
  std::size_t found = std::tuple_size_v<decltype(fields)>;
  std::apply([&](auto... field) { ((field.name == name ? found = index : 0, ++index), ...); }, fields);
  return found;
}

template <class R>
struct Authored {
  using FieldTypes = decltype(R::Fields());

  template <class Tuple>
  struct ValuesOf;
  template <class... Fs>
  struct ValuesOf<std::tuple<Fs...>> {
    using type = std::tuple<AuthoredOfT<std::remove_cvref_t<decltype(std::declval<R&>().*(Fs::member))>>...>;
  };

  typename ValuesOf<FieldTypes>::type values{};

  template <FieldName Name>
  [[nodiscard]] auto& Get() noexcept {
    constexpr std::size_t index = FieldIndex<R>(Name.View());
    static_assert(index < std::tuple_size_v<FieldTypes>, "no field of that name");
    return std::get<index>(values);
  }

  // Fills `record` (expected all zero) from the template.
  void Materialise(simfw::Frame& frame, R& record, const simfw::MaterializeContext& context) const;
};

// ---- authored form on the wire ----

template <class A>
void SerializeAuthored(simfw::SimBitStream& stream, A& value);

// The fewest bits an authored value takes on the wire (at least 1): its new form's, whose arrays
// are empty.
template <class A>
std::uint64_t MinAuthoredBits() {
  static const std::uint64_t bits = [] {
    A empty{};
    std::vector<std::uint8_t> bytes;
    simfw::SimBitStream writer = simfw::SimBitStream::Writer(bytes);
    SerializeAuthored(writer, empty);
    return std::max<std::uint64_t>(writer.BitPosition(), 1);
  }();
  return bits;
}

template <class R>
void SerializeAuthored(simfw::SimBitStream& stream, Authored<R>& value) {
  constexpr auto order = kFieldNameOrder<R>;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (SerializeAuthored(stream, std::get<order[I]>(value.values)), ...);
  }
  (std::make_index_sequence<order.size()>{});
}

template <class A>
void SerializeAuthored(simfw::SimBitStream& stream, A& value) {
  if constexpr (std::is_same_v<A, simfw::MapEntityIndex>) {
    stream.Serialize(value.value);
  } else if constexpr (requires {
                         typename A::value_type;
                         value.resize(0);
                       }) {
    auto count = static_cast<std::uint32_t>(value.size());
    stream.Serialize(count);
    // A count beyond the bits left cannot be real: fail instead of allocating for it.
    if (stream.Reading()) {
      if (!stream.Ok() ||
          std::uint64_t{count} * MinAuthoredBits<typename A::value_type>() > stream.RemainingBits()) {
        stream.Fail();
        return;
      }
      value.resize(count);
    }
    for (auto& element : value) {
      if (!stream.Ok()) return;
      SerializeAuthored(stream, element);
    }
  } else if constexpr (requires {
                         value.Key;
                         value.Value;
                       }) {
    SerializeAuthored(stream, value.Key);
    SerializeAuthored(stream, value.Value);
  } else {
    SerializeValue(stream, value);
  }
}

// ---- materialisation ----

template <class M, class A>
void MaterialiseValue(simfw::Frame& frame, const simfw::MaterializeContext& context, const A& authored,
                      M& out);

template <class E, class A>
void MaterialiseCollection(simfw::Frame& frame, const simfw::MaterializeContext& context, const A& authored,
                           HeapList<E>& out) {
  if (!frame.AllocateList(out, static_cast<std::uint32_t>(authored.size()))) return;
  for (const auto& authoredElement : authored) {
    E element{};
    MaterialiseValue(frame, context, authoredElement, element);
    frame.ResolveList(out).Add(element);
  }
}

template <class K, class V, class A>
void MaterialiseCollection(simfw::Frame& frame, const simfw::MaterializeContext& context, const A& authored,
                           HeapDictionary<K, V>& out) {
  if (!frame.AllocateDictionary(out, static_cast<std::uint32_t>(authored.size()))) return;
  for (const auto& [authoredKey, authoredValue] : authored) {
    K key{};
    V value{};
    MaterialiseValue(frame, context, authoredKey, key);
    MaterialiseValue(frame, context, authoredValue, value);
    if (!frame.ResolveDictionary(out).Add(key, value)) {
      spdlog::error("template dictionary: repeated key or full heap, entry dropped");
    }
  }
}

template <Record R>
void Materialise(simfw::Frame& frame, const simfw::MaterializeContext& context, const Authored<R>& authored,
                 R& out) {
  constexpr auto fields = R::Fields();
  constexpr auto order = kFieldNameOrder<R>;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (MaterialiseValue(frame, context, std::get<order[I]>(authored.values),
                      out.*(std::get<order[I]>(fields).member)),
     ...);
  }
  (std::make_index_sequence<order.size()>{});
}

template <class M, class A>
void MaterialiseValue(simfw::Frame& frame, const simfw::MaterializeContext& context, const A& authored,
                      M& out) {
  if constexpr (std::is_same_v<M, EntityHandle>) {
    out = context.Resolve(authored);
  } else if constexpr (kIsHeapCollection<M>) {
    if (!authored.empty()) MaterialiseCollection(frame, context, authored, out);
  } else if constexpr (Record<M>) {
    Materialise(frame, context, authored, out);
  } else {
    out = authored;
  }
}

template <class R>
void Authored<R>::Materialise(simfw::Frame& frame, R& record,
                              const simfw::MaterializeContext& context) const {
  Sim::Materialise(frame, context, *this, record);
}

template <Record T>
class RecordTemplate;

// The overload of a template visitor for RecordTemplate<T>; a visitor derives from one per template
// type it handles (see Prototypes::PrototypeVisitor).
template <Record T>
class TemplateVisit {
 public:
  virtual ~TemplateVisit() = default;
  virtual void Visit(RecordTemplate<T>& /*prototype*/) {}
};

template <Record T>
class RecordTemplate final : public simfw::ComponentTemplate {
 public:
  [[nodiscard]] std::string_view TypeName() const override { return T::kPrototypeName; }
  template <FieldName Name>
  [[nodiscard]] auto& Get() noexcept {
    return authored.template Get<Name>();
  }
  void Serialize(simfw::SimBitStream& stream) override { SerializeAuthored(stream, authored); }
  bool AddToEntity(simfw::Frame& frame, EntityHandle entity,
                   const simfw::MaterializeContext& context) const override {
    T value{};
    Materialise(frame, value, context);
    return simfw::SetMaterialized(frame, entity, value);
  }
  void Materialise(simfw::Frame& frame, T& record, const simfw::MaterializeContext& context) const {
    authored.Materialise(frame, record, context);
  }
  void Dispatch(simfw::ComponentTemplateVisitor& visitor) override {
    if (auto* own = dynamic_cast<TemplateVisit<T>*>(&visitor)) {
      own->Visit(*this);
    } else {
      visitor.Visit(*this);
    }
  }

  Authored<T> authored;
};

}  // namespace Sim
