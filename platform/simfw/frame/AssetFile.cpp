/*
 * Packs assets into one block of bytes and loads them back. The block is a header of magic,
 * version and count, then for each asset its type name, path, id, payload length and payload.
 * AssetFileWriter encodes an asset when it is added, so later changes to it are not written; Bytes
 * puts the header in front. LoadAssets checks the whole block before adding anything, so a
 * rejected block leaves the database as it was.
 */
#include "platform/simfw/frame/AssetFile.h"

#include <fstream>
#include <iterator>
#include <set>

#include <spdlog/spdlog.h>

namespace simfw {
namespace {

constexpr std::uint32_t kMagic = 0x41574653U;  // "SFWA" read little endian
constexpr std::uint32_t kVersion = 1;

}  // namespace

void AssetFileWriter::Add(SimAsset& asset) {
  // Encoded apart from the entry because the length has to precede it.
  std::vector<std::uint8_t> payload;
  SimBitStream payloadStream = SimBitStream::Writer(payload);
  asset.Serialize(payloadStream, types_);

  std::vector<std::uint8_t> entry;
  SimBitStream out = SimBitStream::Writer(entry);
  std::string type(asset.TypeName());
  SerializeString(out, type);
  SerializeString(out, asset.path);
  out.Serialize(asset.id);
  auto length = static_cast<std::uint32_t>(payload.size());
  out.Serialize(length);
  // Every field takes whole bytes and the payload's last byte is zero-padded, so entries can be
  // joined as they are.
  out.SerializeBytes(payload);
  entries_.push_back(std::move(entry));
}

std::vector<std::uint8_t> AssetFileWriter::Bytes() const {
  std::vector<std::uint8_t> bytes;
  SimBitStream out = SimBitStream::Writer(bytes);
  std::uint32_t magic = kMagic;
  std::uint32_t version = kVersion;
  auto count = static_cast<std::uint32_t>(entries_.size());
  out.Serialize(magic);
  out.Serialize(version);
  out.Serialize(count);
  for (const auto& entry : entries_) {
    // SerializeBytes takes a mutable span, even for writing.
    std::vector<std::uint8_t> copy = entry;
    out.SerializeBytes(copy);
  }
  return bytes;
}

bool AssetFileWriter::WriteTo(const std::filesystem::path& file) const {
  const std::vector<std::uint8_t> bytes = Bytes();
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened ends up here too, as the write then fails.
  if (!stream) {
    spdlog::error("assets: cannot write \"{}\"", file.string());
    return false;
  }
  return true;
}

bool LoadAssets(std::span<const std::uint8_t> bytes, const AssetTypes& types, AssetDatabase& database) {
  SimBitStream in = SimBitStream::Reader(bytes);
  std::uint32_t magic = 0, version = 0, count = 0;
  in.Serialize(magic);
  in.Serialize(version);
  in.Serialize(count);
  if (!in.Ok() || magic != kMagic || version != kVersion) {
    spdlog::error("assets: not an asset file of version {} ({} bytes)", kVersion, bytes.size());
    return false;
  }
  std::vector<std::unique_ptr<SimAsset>> loaded;
  std::set<AssetId> ids;
  std::set<std::string, std::less<>> paths;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string type, path;
    AssetId id;
    std::uint32_t length = 0;
    SerializeString(in, type);
    SerializeString(in, path);
    in.Serialize(id);
    in.Serialize(length);
    // Widened before multiplying: in 32 bits a length of 0x20000000 times 8 would wrap to 0 and
    // pass.
    if (!in.Ok() || std::uint64_t{length} * 8 > in.RemainingBits()) {
      spdlog::error("assets: asset {} of {} is truncated", i, count);
      return false;
    }
    auto asset = types.MakeAsset(type);
    if (asset == nullptr) {
      spdlog::error("assets: \"{}\" has the unknown type \"{}\"", path, type);
      return false;
    }
    // Always on a byte boundary. After the 12-byte header, a three-letter type, an empty path, the
    // id and the length take 5 + 2 + 8 + 4 bytes, so the first payload starts at byte 31.
    const std::size_t start = in.BitPosition() / 8;
    // A reader of its own keeps Serialize from running into the next asset.
    SimBitStream payload = SimBitStream::Reader(bytes.subspan(start, length));
    asset->Serialize(payload, types);
    if (!payload.FinishedExactly()) {
      spdlog::error("assets: the payload of \"{}\" ({}) does not match its length", path, type);
      return false;
    }
    // The payload reader did not move this one.
    in.SkipBits(std::size_t{length} * 8);
    // The sets catch repeats within the block, whose assets are not in the database yet.
    const bool duplicate = !ids.insert(id).second || (!path.empty() && !paths.insert(path).second) ||
                           database.Find(id) != nullptr || (!path.empty() && database.Find(path) != nullptr);
    if (!id.IsValid() || duplicate) {
      spdlog::error("assets: \"{}\" has no id or repeats an id or path", path);
      return false;
    }
    asset->id = id;
    asset->path = std::move(path);
    loaded.push_back(std::move(asset));
  }
  // Catches a count lower than the number of assets present; one too high fails above as
  // truncated.
  if (!in.FinishedExactly()) {
    spdlog::error("assets: {} bytes after the last asset", in.RemainingBits() / 8);
    return false;
  }
  // Ids and paths were checked above, so Add finds no reason to refuse.
  for (auto& asset : loaded) database.Add(std::move(asset));
  return true;
}

bool LoadAssetFile(const std::filesystem::path& file, const AssetTypes& types, AssetDatabase& database) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    spdlog::error("assets: cannot open \"{}\"", file.string());
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  return LoadAssets(bytes, types, database);
}

}  // namespace simfw
