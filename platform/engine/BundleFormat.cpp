/*
 * Turns prefabs and dependency tables into the JSON held in a bundle and back, and frames a
 * finished payload with the file header. ToJson and FromJson walk the prefab tree recursively and
 * must agree on the keys and on the order inside the number arrays. A missing key or a short array
 * throws, so the caller gets a whole tree or an exception.
 */
#include "platform/engine/BundleFormat.h"

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonNumber.h"

namespace engine::bundle_format {
namespace {

using nlohmann::json;

json ToJson(const PrefabNode& n) {
  json children = json::array();
  for (const PrefabNode& c : n.children) children.push_back(ToJson(c));
  json components = json::array();
  for (const PrefabComponent& c : n.components) components.push_back({{"type", c.type}, {"properties", c.properties.Values()}});
  // json makes an object of a braced list whose elements are all pairs led by a string, and an
  // array of other lists, so position, rotation and scale become arrays of numbers.
  return {{"name", n.name},
          {"active", n.active},
          {"tag", n.tag},
          {"layer", n.layer},
          {"transform", n.transformType},
          {"position", {n.localPosition.x, n.localPosition.y, n.localPosition.z}},
          {"rotation", {n.localRotation.x, n.localRotation.y, n.localRotation.z, n.localRotation.w}},
          {"scale", {n.localScale.x, n.localScale.y, n.localScale.z}},
          {"transformProperties", n.transformProperties.Values()},
          {"components", components},
          {"children", children}};
}

PropertyMap ReadProperties(const json& j) {
  // items() on an array would yield its indices as keys, so it is refused here.
  if (!j.is_object()) throw std::runtime_error("properties must be an object");
  PropertyMap map;
  // Values must be JSON strings; get throws on a bare number.
  for (const auto& [key, value] : j.items()) map.Set(key, value.get<std::string>());
  return map;
}

Vector3 ReadVector3(const json& j, std::string_view what) {
  return {JsonFloat(j.at(0), what), JsonFloat(j.at(1), what), JsonFloat(j.at(2), what)};
}

PrefabNode FromJson(const json& j, int depth) {
  // Bounds the recursion on malformed data. The root has depth 0, so 65 levels pass and the next
  // one throws.
  if (depth > 64) throw std::runtime_error("prefab nested too deeply");
  PrefabNode n;
  n.name = j.at("name").get<std::string>();
  n.active = j.at("active").get<bool>();
  n.tag = j.at("tag").get<std::string>();
  n.layer = JsonInt<int>(j.at("layer"), "layer");
  n.transformType = j.at("transform").get<std::string>();
  n.localPosition = ReadVector3(j.at("position"), "position");
  const json& r = j.at("rotation");
  n.localRotation = {JsonFloat(r.at(0), "rotation"), JsonFloat(r.at(1), "rotation"), JsonFloat(r.at(2), "rotation"),
                     JsonFloat(r.at(3), "rotation")};
  n.localScale = ReadVector3(j.at("scale"), "scale");
  n.transformProperties = ReadProperties(j.at("transformProperties"));
  for (const json& c : j.at("components"))
    n.components.push_back({c.at("type").get<std::string>(), ReadProperties(c.at("properties"))});
  for (const json& c : j.at("children")) n.children.push_back(FromJson(c, depth + 1));
  return n;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) noexcept {
  // This start value is also the result for empty input.
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most uInt bytes per call.
  while (!bytes.empty()) {
    const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
    // Feeding the running value back in gives the same result as one call over all the bytes.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), chunk);
    bytes.remove_prefix(chunk);
  }
  return static_cast<std::uint32_t>(crc);
}

void PutLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  // Shifting makes the output independent of the host's byte order: 258 in 2 bytes gives 02 01.
  // Bytes above the requested count are dropped.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Frame(std::string_view payload) {
  std::string out(kMagic);
  out.reserve(kHeaderSize + payload.size());
  // The fields must add up to kHeaderSize, 20 bytes with the magic. The size and the CRC cover the
  // payload only.
  PutLittleEndian(out, kVersion, 4);
  PutLittleEndian(out, payload.size(), 8);
  PutLittleEndian(out, Crc32(payload), 4);
  return out.append(payload);
}

std::string EncodePrefab(const PrefabNode& root) { return ToJson(root).dump(); }

PrefabNode DecodePrefab(std::string_view text) { return FromJson(json::parse(text), 0); }

std::string EncodeManifest(const std::map<std::string, std::vector<std::string>>& table) {
  return json{{"bundles", table}}.dump();
}

std::map<std::string, std::vector<std::string>> DecodeManifest(std::string_view text) {
  return json::parse(text).at("bundles").get<std::map<std::string, std::vector<std::string>>>();
}

}  // namespace engine::bundle_format
