/*
 * Reads typed values out of stored text: a getter finds the key, parses the text and answers the
 * fallback when either step fails. Vectors are parsed whole, so a result never mixes parsed
 * numbers with fallback ones.
 */
#include "platform/engine/PropertyMap.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

// Succeeds only when one number uses up all the text left after trimming spaces: "12px" fails, and
// so does "1.5" read as an int, because from_chars stops at the dot. A value out of range for T
// fails too.
template <class T>
bool Parse(std::string_view text, T& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Exactly N comma-separated floats.
template <std::size_t N>
bool ParseFloats(std::string_view text, std::array<float, N>& out) {
  for (std::size_t i = 0; i < N; ++i) {
    const auto comma = text.find(',');
    // Each number but the last must be followed by a comma, and the last must not: for N = 3,
    // "1,2" fails at i = 1 and "1,2,3,4" at i = 2.
    if ((comma == std::string_view::npos) != (i + 1 == N)) return false;
    if (!Parse(text.substr(0, comma), out[i])) return false;
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return true;
}

}  // namespace

std::string PropertyMap::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

float PropertyMap::GetFloat(std::string_view key, float fallback) const {
  const auto it = values_.find(key);
  float v = 0.0f;
  return it != values_.end() && Parse(it->second, v) ? v : fallback;
}

int PropertyMap::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  int v = 0;
  return it != values_.end() && Parse(it->second, v) ? v : fallback;
}

bool PropertyMap::GetBool(std::string_view key, bool fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Compared exactly, without the trimming that numbers get, so "True" or " true" reads as the
  // fallback.
  if (it->second == "true" || it->second == "1") return true;
  if (it->second == "false" || it->second == "0") return false;
  return fallback;
}

Vector2 PropertyMap::GetVector2(std::string_view key, Vector2 fallback) const {
  const auto it = values_.find(key);
  std::array<float, 2> v{};
  return it != values_.end() && ParseFloats(it->second, v) ? Vector2{v[0], v[1]} : fallback;
}

Vector3 PropertyMap::GetVector3(std::string_view key, Vector3 fallback) const {
  const auto it = values_.find(key);
  std::array<float, 3> v{};
  return it != values_.end() && ParseFloats(it->second, v) ? Vector3{v[0], v[1], v[2]} : fallback;
}

Vector4 PropertyMap::GetVector4(std::string_view key, Vector4 fallback) const {
  const auto it = values_.find(key);
  std::array<float, 4> v{};
  return it != values_.end() && ParseFloats(it->second, v) ? Vector4{v[0], v[1], v[2], v[3]} : fallback;
}

Color PropertyMap::GetColor(std::string_view key, Color fallback) const {
  // All four numbers are needed: "1,0,0" without alpha gives the whole fallback colour.
  const Vector4 v = GetVector4(key, {fallback.r, fallback.g, fallback.b, fallback.a});
  return {v.x, v.y, v.z, v.w};
}

}  // namespace engine
