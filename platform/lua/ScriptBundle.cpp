/*
 * Reads and writes bundle bytes, with Parse and ScriptBundleWriter::Bytes as mirror images of one
 * layout. Load feeds a file to Parse, which checks the magic, then the checksum, then the version,
 * and only then walks the assets with a Reader. Assets are copied into the map, so a parsed bundle
 * does not depend on the input bytes. The writer keeps assets in the order they were added, and
 * Seal appends the checksum last.
 */
#include "platform/lua/ScriptBundle.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <zlib.h>

namespace lua {
namespace {

constexpr char kMagic[4] = {'C', 'V', 'S', 'B'};
constexpr std::uint32_t kVersion = 1;

std::uint32_t Crc(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

void PutU32(std::string& out, std::uint32_t v) {
  // Lowest byte first on any host: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool U32(std::uint32_t& v) {
    if (bytes_.size() - pos_ < 4) return false;
    v = 0;
    // Going through unsigned char stops a byte such as 0xF0 from being sign-extended over the
    // higher bits.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool Bytes(std::uint32_t n, std::string_view& out) {
    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could where
    // size_t has 32 bits. A failed read leaves pos_ where it was.
    if (bytes_.size() - pos_ < n) return false;
    out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  [[nodiscard]] bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

bool Failed(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return false;
}

}  // namespace

std::optional<ScriptBundle> ScriptBundle::Parse(std::string_view bytes, std::string* error) {
  // An empty bundle is exactly 16 bytes: magic, version, count and checksum at 4 each. The check
  // also keeps the size() - 4 below from wrapping.
  if (bytes.size() < 16 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    Failed(error, "not a script bundle");
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader tail(bytes.substr(bytes.size() - 4));
  std::uint32_t crc = 0;
  if (!tail.U32(crc) || crc != Crc(body)) {
    Failed(error, "script bundle checksum mismatch");
    return std::nullopt;
  }
  Reader in(body.substr(4));
  std::uint32_t version = 0;
  std::uint32_t count = 0;
  if (!in.U32(version) || version != kVersion) {
    Failed(error, "unsupported script bundle version");
    return std::nullopt;
  }
  if (!in.U32(count)) {
    Failed(error, "truncated script bundle");
    return std::nullopt;
  }
  ScriptBundle bundle;
  // Nothing is reserved from count, so a count larger than the data ends at the first read that
  // runs out.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t length = 0;
    std::string_view name;
    std::string_view data;
    if (!in.U32(length) || !in.Bytes(length, name) || !in.U32(length) || !in.Bytes(length, data)) {
      Failed(error, "truncated script bundle");
      return std::nullopt;
    }
    if (!bundle.assets_.emplace(std::string(name), std::string(data)).second) {
      Failed(error, "duplicate asset " + std::string(name) + " in script bundle");
      return std::nullopt;
    }
  }
  if (!in.AtEnd()) {
    Failed(error, "trailing bytes in script bundle");
    return std::nullopt;
  }
  return bundle;
}

std::optional<ScriptBundle> ScriptBundle::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Failed(error, "cannot open " + file.string());
    return std::nullopt;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  std::optional<ScriptBundle> bundle = Parse(bytes, &why);
  if (!bundle) Failed(error, file.string() + ": " + why);
  return bundle;
}

// The pointer refers to this bundle's own storage and is valid only while the bundle lives; an
// asset that exists but is empty still gives a non-null pointer.
const std::string* ScriptBundle::Find(std::string_view asset) const {
  const auto it = assets_.find(asset);
  return it == assets_.end() ? nullptr : &it->second;
}

std::optional<std::vector<std::string>> ScriptBundle::ListedBundles() const {
  const std::string* text = Find(kManifestAsset);
  if (text == nullptr) return std::nullopt;
  std::vector<std::string> names;
  std::size_t start = 0;
  // "a\r\n\nb" gives {"a", "b"}: the "\r" is cut off, the blank line is skipped, and the last line
  // needs no newline. An empty manifest gives an empty list, not nullopt.
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(std::move(line));
    start = end + 1;
  }
  return names;
}

ScriptBundleWriter& ScriptBundleWriter::Add(std::string name, std::string data) {
  assets_.emplace_back(std::move(name), std::move(data));
  return *this;
}

ScriptBundleWriter& ScriptBundleWriter::AddManifest(const std::vector<std::string>& bundleNames) {
  std::string text;
  for (const std::string& name : bundleNames) text += name + "\n";
  return Add(std::string(kManifestAsset), std::move(text));
}

std::string ScriptBundleWriter::Bytes() const {
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, kVersion);
  PutU32(out, static_cast<std::uint32_t>(assets_.size()));
  for (const auto& [name, data] : assets_) {
    PutU32(out, static_cast<std::uint32_t>(name.size()));
    out += name;
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
  }
  return Seal(std::move(out));
}

std::string ScriptBundleWriter::Seal(std::string body) {
  // Crc runs before PutU32 appends anything, so the checksum covers only the bytes in front of it,
  // as Parse expects.
  PutU32(body, Crc(body));
  return body;
}

bool ScriptBundleWriter::WriteFile(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string bytes = Bytes();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace lua
