// Loading a 10,000-row table beside inflating the same file alone (the floor a load cannot beat).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "framework/tables/RoleDBModel.h"
#include "framework/tables/ZlibHelper.h"
#include "framework/testing/TableFileWriter.h"

namespace {

constexpr int kRows = 10000;

const std::filesystem::path& TableFile() {
  static const std::filesystem::path path = [] {
    auto file = std::filesystem::temp_directory_path() / ("corvane-bench-" + std::to_string(::getpid())) / "Role.data";
    Corvane::testing::WriteFile(file, Corvane::testing::TableFile(Corvane::testing::RoleTableRows(kRows)));
    return file;
  }();
  return path;
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Baseline: read the file and inflate it with zlib's one-call API into a buffer of known size.
void BM_ZlibInflateOnly(benchmark::State& state) {
  const auto probe = Corvane::ZlibHelper::DeCompressBytes(ReadAll(TableFile()));
  const std::size_t inflated = probe.Value().size();
  std::vector<std::uint8_t> out(inflated);
  for (auto _ : state) {
    const std::vector<std::uint8_t> file = ReadAll(TableFile());
    uLongf size = static_cast<uLongf>(out.size());
    benchmark::DoNotOptimize(uncompress(out.data(), &size, file.data(), static_cast<uLong>(file.size())));
    benchmark::ClobberMemory();
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(TableFile()));
  state.counters["inflated_bytes"] = static_cast<double>(inflated);
}
BENCHMARK(BM_ZlibInflateOnly)->Unit(benchmark::kMillisecond);

// The whole load: read, inflate, restore, decode the cells, make 10,000 entities and the lookup.
void BM_LoadRoleTable(benchmark::State& state) {
  for (auto _ : state) {
    auto model = Corvane::RoleDBModel::Load(TableFile().string());
    if (!model || model.Value()->GetList().size() != kRows) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(model);
  }
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_LoadRoleTable)->Unit(benchmark::kMillisecond);

}  // namespace
