/*
 * Keeps the registry of shaders by name and converts shaders to and from JSON. Find asks the
 * registry before the bundle assets, so a registered shader hides an asset of the same name.
 * Decode ends in the constructor, whose check for repeated property names therefore covers bundle
 * data too.
 */
#include "platform/engine/rendering/Shader.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetLookup.h"

namespace engine {
namespace {

// Must follow the order of ShaderPropertyType: Encode indexes it with the enum value and Decode
// turns the position back, so "float" at index 2 becomes Float.
constexpr std::array<std::string_view, 4> kTypeNames = {"color", "vector", "float", "texture"};

// The transparent comparator lets Find search with a string_view without building a string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Registry() {
  static std::map<std::string, std::shared_ptr<Shader>, std::less<>> registry;
  return registry;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue)
    : Asset(std::move(name)), properties_(std::move(properties)), renderQueue_(renderQueue) {
  // Compares each property with those before it. The name parameter has been moved into the base
  // by now, hence GetName in the message.
  for (std::size_t i = 0; i < properties_.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j)
      if (properties_[i].name == properties_[j].name)
        throw std::invalid_argument("shader \"" + GetName() + "\" declares \"" + properties_[i].name + "\" twice");
  }
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const noexcept {
  const auto it = std::find_if(properties_.begin(), properties_.end(), [&](const auto& p) { return p.name == name; });
  // Points into properties_, so it is valid only while the shader lives.
  return it == properties_.end() ? nullptr : &*it;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  if (const auto it = Registry().find(name); it != Registry().end()) return it->second;
  return AssetLookup::Find<Shader>(name);
}

void Shader::Register(std::shared_ptr<Shader> shader) {
  // Taken before the pointer is moved away; the shader must not be null.
  std::string name = shader->GetName();
  Registry().insert_or_assign(std::move(name), std::move(shader));
}

std::string Shader::Encode() const {
  nlohmann::json properties = nlohmann::json::array();
  for (const ShaderProperty& p : properties_) {
    const Vector4& d = p.defaultValue;
    properties.push_back({{"name", p.name}, {"type", kTypeNames[static_cast<std::size_t>(p.type)]}, {"default", {d.x, d.y, d.z, d.w}}});
  }
  return nlohmann::json{{"renderQueue", renderQueue_}, {"properties", properties}}.dump();
}

std::shared_ptr<Shader> Shader::Decode(std::string name, std::string_view data) {
  const auto j = nlohmann::json::parse(data);
  std::vector<ShaderProperty> properties;
  for (const auto& p : j.at("properties")) {
    const std::string type = p.at("type").get<std::string>();
    const auto kind = std::find(kTypeNames.begin(), kTypeNames.end(), type);
    if (kind == kTypeNames.end()) throw std::invalid_argument("shader \"" + name + "\": unknown property type \"" + type + "\"");
    // Four numbers are needed even for floats and textures; at throws when one is missing.
    const auto& d = p.at("default");
    properties.push_back({p.at("name").get<std::string>(), static_cast<ShaderPropertyType>(kind - kTypeNames.begin()),
                          {d.at(0).get<float>(), d.at(1).get<float>(), d.at(2).get<float>(), d.at(3).get<float>()}});
  }
  return std::make_shared<Shader>(std::move(name), std::move(properties), j.at("renderQueue").get<int>());
}

}  // namespace engine
