// pack-scripts SOURCE_DIR OUT_DIR EXTENSION: the script package of a script tree, as the client's
// package content path and the resource server hold it: the script bundles, their manifest "lua"
// and the package list "files.txt".
#include <cstdio>
#include <fstream>
#include <string>

#include "framework/resources/FileList.h"
#include "platform/lua/ScriptPacker.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: pack-scripts SOURCE_DIR OUT_DIR EXTENSION\n", stderr);
    return 2;
  }
  std::string error;
  if (!lua::PackScriptTree(argv[1], argv[2], argv[3], &error)) {
    std::fprintf(stderr, "pack-scripts: %s\n", error.c_str());
    return 1;
  }
  const auto entries = Corvane::FileList::Describe(argv[2]);
  if (!entries) {
    std::fprintf(stderr, "pack-scripts: %s\n", entries.Error().c_str());
    return 1;
  }
  const std::string list =
      Corvane::FileList::Format(entries.Value(), std::to_string(entries.Value().size()) + " files");
  const std::string listFile = std::string(argv[2]) + "/files.txt";
  std::ofstream out(listFile, std::ios::binary | std::ios::trunc);
  if (!(out << list) || !out.flush()) {
    std::fprintf(stderr, "pack-scripts: cannot write %s\n", listFile.c_str());
    return 1;
  }
  return 0;
}
