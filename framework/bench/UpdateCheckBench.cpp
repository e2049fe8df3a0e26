// The update check of one package (parsing its "files.txt" and digesting every local file) beside
// the MD5 of the same bytes alone, already in memory, on one thread. Both are timed by the wall
// clock: the check shares the files with a helper thread, so the CPU time of the benchmark's own
// thread would flatter it. Run it pinned to two cores (e.g. taskset -c 3,4).
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "framework/resources/FileList.h"
#include "framework/resources/LocalPackageFolder.h"
#include "framework/testing/PackageTree.h"
#include "framework/util/Util.h"

namespace {

namespace fs = std::filesystem;
using Corvane::FileList;
using Corvane::testing::PackageFiles;
using Corvane::testing::PackageTree;

constexpr int kFiles = 2000;
constexpr std::size_t kFileSize = 4096;

struct Package {
  Package() : root(fs::temp_directory_path() / ("updatecheck-bench-" + std::to_string(::getpid()))) {
    for (int i = 0; i < kFiles; ++i)
      files["dir" + std::to_string(i % 20) + "/file" + std::to_string(i) + ".bytes"] =
          PackageTree::Bytes(kFileSize, static_cast<std::uint32_t>(i));
    PackageTree::Write(root, "lua", files);
    list = PackageTree::FileList(files);
  }
  ~Package() { fs::remove_all(root); }
  fs::path root;
  PackageFiles files;
  std::string list;
};

Package& Shared() {
  static Package package;
  return package;
}

void BM_UpdateCheck(benchmark::State& state) {
  Package& package = Shared();
  const std::string folder = (package.root / "lua").string() + "/";
  for (auto _ : state) {
    auto entries = FileList::Parse(package.list);
    Corvane::LocalPackageFolder local(folder, std::move(entries).Value());
    int stale = 0;
    for (std::size_t i = 0; i < local.Entries().size(); ++i) stale += local.NextNeedsDownload().Value() ? 1 : 0;
    benchmark::DoNotOptimize(stale);
  }
  state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileSize));
}
BENCHMARK(BM_UpdateCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Md5Alone(benchmark::State& state) {
  Package& package = Shared();
  for (auto _ : state) {
    for (const auto& [path, bytes] : package.files) benchmark::DoNotOptimize(Corvane::Util::md5(bytes));
  }
  state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileSize));
}
BENCHMARK(BM_Md5Alone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
