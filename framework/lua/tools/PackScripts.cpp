// pack-scripts SOURCE_DIR OUT_DIR EXTENSION: the script bundles and their manifest for a script tree.
#include <cstdio>
#include <string>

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
  return 0;
}
