/*
 * Keeps a material's named values in maps of their own and falls back to the shader's declaration
 * when a name has no entry. The readers dereference shader_ without a check, so it must stay
 * non-null; SetShader refuses null for that reason. Setters do not consult the shader, so a value
 * may sit under a name the shader does not declare and stays when the shader is changed. A texture
 * slot holds either a texture or a name still to look up: Decode stores names, GetTexture resolves
 * one on first read, and Encode writes back whichever is present.
 */
#include "platform/engine/rendering/Material.h"

#include <cassert>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/engine/AssetLookup.h"

namespace engine {
namespace {

using nlohmann::json;

Vector4 ToVector(Color c) { return {c.r, c.g, c.b, c.a}; }
// The braces build a JSON array, so (1, 2) becomes [1, 2], which ReadVector2 reads back by
// position.
json ToJson(Vector2 v) { return {v.x, v.y}; }
json ToJson(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
// at() throws on a missing element, so a short array fails the decoding instead of giving a
// partial vector.
Vector2 ReadVector2(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }
Vector4 ReadVector4(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()}; }

}  // namespace

Material::Material(std::string name, std::shared_ptr<Shader> shader) : Asset(std::move(name)), shader_(std::move(shader)) {
  assert(shader_ && "a material has a shader");
}

// The shader and textures are shared with the source, not duplicated. A pending name is copied as
// a name, so each copy does its own lookup, and a queue of -1 goes on following the shader.
Material::Material(std::string name, const Material& source)
    : Asset(std::move(name)),
      shader_(source.shader_),
      floats_(source.floats_),
      vectors_(source.vectors_),
      textures_(source.textures_),
      keywords_(source.keywords_),
      renderQueue_(source.renderQueue_) {}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  if (!shader) {
    spdlog::error("material \"{}\": a null shader is not set", GetName());
    return;
  }
  shader_ = std::move(shader);
}

// A slot made only to hold an offset or scale counts too, even with no texture in it.
bool Material::HasProperty(std::string_view name) const {
  return shader_->FindProperty(name) || floats_.find(name) != floats_.end() || vectors_.find(name) != vectors_.end() ||
         textures_.find(name) != textures_.end();
}

float Material::GetFloat(std::string_view name) const {
  if (const auto it = floats_.find(name); it != floats_.end()) return it->second;
  const ShaderProperty* p = shader_->FindProperty(name);
  // The default is used only when the declared type matches: a Color property read as a float
  // gives 0, not its x.
  return p && p->type == ShaderPropertyType::Float ? p->defaultValue.x : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

Vector4 Material::GetVector(std::string_view name) const {
  if (const auto it = vectors_.find(name); it != vectors_.end()) return it->second;
  const ShaderProperty* p = shader_->FindProperty(name);
  return p && (p->type == ShaderPropertyType::Color || p->type == ShaderPropertyType::Vector) ? p->defaultValue : Vector4{};
}

void Material::SetVector(std::string_view name, Vector4 value) { vectors_.insert_or_assign(std::string(name), value); }

Color Material::GetColor(std::string_view name) const {
  const Vector4 v = GetVector(name);
  return {v.x, v.y, v.z, v.w};
}

void Material::SetColor(std::string_view name, Color value) { SetVector(name, ToVector(value)); }

// A new slot starts at offset (0, 0) and scale (1, 1), so setting one part leaves the others at
// their defaults. Readers use FindSlot instead, because adding a slot would make HasProperty true.
Material::TextureSlot& Material::SlotFor(std::string_view name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
  return it->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
  const auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  const auto it = textures_.find(name);
  if (it == textures_.end()) return nullptr;
  TextureSlot& slot = it->second;
  // The name is cleared whether or not the lookup succeeds, so it runs once: a missing texture is
  // logged on the first read, and later reads return null quietly.
  if (!slot.pending.empty()) {
    slot.texture = AssetLookup::Find<Texture>(slot.pending);
    if (!slot.texture) spdlog::error("material \"{}\": no texture \"{}\" for \"{}\"", GetName(), slot.pending, name);
    slot.pending.clear();
  }
  return slot.texture;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  TextureSlot& slot = SlotFor(name);
  slot.texture = std::move(texture);
  // A name left here would make the next GetTexture look it up and replace the texture just set.
  slot.pending.clear();
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const TextureSlot* slot = FindSlot(name);
  return slot ? slot->offset : Vector2{0.0f, 0.0f};
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) { SlotFor(name).offset = offset; }

Vector2 Material::GetTextureScale(std::string_view name) const {
  const TextureSlot* slot = FindSlot(name);
  return slot ? slot->scale : Vector2{1.0f, 1.0f};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) { SlotFor(name).scale = scale; }

void Material::DisableKeyword(std::string_view keyword) {
  if (const auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

std::string Material::Encode() const {
  json vectors = json::object();
  for (const auto& [name, v] : vectors_) vectors[name] = ToJson(v);
  json textures = json::object();
  for (const auto& [name, slot] : textures_) {
    // A pending name goes first because the slot's texture is not filled in yet; the material is
    // thus written without any lookup.
    const std::string asset = !slot.pending.empty() ? slot.pending : slot.texture ? slot.texture->GetName() : std::string();
    textures[name] = {{"texture", asset}, {"offset", ToJson(slot.offset)}, {"scale", ToJson(slot.scale)}};
  }
  return json{{"shader", shader_->GetName()}, {"renderQueue", renderQueue_}, {"keywords", keywords_},
              {"floats", floats_},          {"vectors", vectors},          {"textures", textures}}
      .dump();
}

std::shared_ptr<Material> Material::Decode(std::string name, std::string_view data) {
  const json j = json::parse(data);
  const std::string shaderName = j.at("shader").get<std::string>();
  std::shared_ptr<Shader> shader = Shader::Find(shaderName);
  if (!shader) {
    spdlog::warn("material \"{}\": shader \"{}\" is not known", name, shaderName);
    shader = std::make_shared<Shader>(shaderName);
  }
  auto material = std::make_shared<Material>(std::move(name), std::move(shader));
  // The setter folds every negative number into -1, the value that stands for the shader's queue.
  material->SetRenderQueue(j.at("renderQueue").get<int>());
  for (const auto& keyword : j.at("keywords")) material->keywords_.insert(keyword.get<std::string>());
  for (const auto& [key, value] : j.at("floats").items()) material->floats_[key] = value.get<float>();
  for (const auto& [key, value] : j.at("vectors").items()) material->vectors_[key] = ReadVector4(value);
  for (const auto& [key, value] : j.at("textures").items()) {
    // Only the name is stored, so the texture need not be available while decoding.
    material->textures_[key] = {nullptr, value.at("texture").get<std::string>(), ReadVector2(value.at("offset")),
                                ReadVector2(value.at("scale"))};
  }
  return material;
}

}  // namespace engine
