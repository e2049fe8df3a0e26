/*
 * Turns one in-memory map of paths and bytes into a package folder and its list, so the two agree
 * unless the style alters the list. Write goes through FileList and WriteFile. PackedScripts sends
 * its sources through a temporary folder and the script packer, then reads the results back into
 * such a map.
 */
#include "framework/testing/PackageTree.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "framework/util/Util.h"
#include "platform/lua/ScriptPacker.h"

namespace Corvane::testing {

namespace fs = std::filesystem;

std::string PackageTree::FileList(const PackageFiles& files, const ListStyle& style) {
  const std::string end = style.crlf ? "\r\n" : "\n";
  std::string text;
  for (const auto& [path, bytes] : files) {
    std::string md5 = Util::md5(bytes);
    if (style.upperCaseMd5) {
      for (char& c : md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    text += path + "|" + md5 + "|" + std::to_string(bytes.size()) + end;
  }
  // The trailer gets no line end of its own, so finalLineFeed alone decides whether the text ends
  // in one.
  text += style.trailer;
  if (style.finalLineFeed) text += end;
  return text;
}

void PackageTree::WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void PackageTree::Write(const fs::path& root, const std::string& package, const PackageFiles& files,
                        const ListStyle& style) {
  for (const auto& [path, bytes] : files) WriteFile(root / package / path, bytes);
  // Written last, so the list replaces any entry of the map that is itself called "files.txt".
  WriteFile(root / package / "files.txt", FileList(files, style));
}

std::string PackageTree::Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

fs::path PackageTree::FreshFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  // A second call with the same name in one process empties the folder the first call returned.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

PackageFiles PackageTree::PackedScripts(const PackageFiles& sources) {
  const fs::path folder = FreshFolder("packed-scripts");
  for (const auto& [path, code] : sources) WriteFile(folder / "src" / path, code);
  std::string error;
  if (!lua::PackScriptTree(folder / "src", folder / "out", ".assetbundle", &error))
    throw std::runtime_error("PackedScripts: " + error);
  PackageFiles packed;
  // Only the top level of "out" is read, and each result is keyed by its bare file name.
  for (const auto& entry : fs::directory_iterator(folder / "out"))
    packed[entry.path().filename().string()] = Read(entry.path());
  fs::remove_all(folder);
  return packed;
}

std::string PackageTree::Bytes(std::size_t size, std::uint32_t seed) {
  std::string bytes(size, '\0');
  // The odd multiplier gives distinct seeds distinct start states modulo 2^32; seed 0 starts at 1.
  std::uint32_t state = seed * 2654435761u + 1u;
  for (char& c : bytes) {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat soonest, so the top byte is used. Seed 0 first
    // reaches state 1015568748, which gives byte 60.
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

}  // namespace Corvane::testing
