#pragma once
// Materials: a shader and the values of its properties by name (colours and vectors share one
// store, as shaders see both as four floats; floats; textures with their offset and scale), a
// render queue and keywords. The asset kind "material" of built-in resources and bundles.
// Materials are shared and mutable, as engines keep them: a change reaches every renderer that
// uses the material (Renderer::GetMaterial gives a renderer its own copy). Main thread only.
//
// A property reads, in this order: the value set on the material, the shader's default, zero
// (textures: none, offset (0, 0), scale (1, 1)). HasProperty: the shader declares it or a value
// has been set.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector4.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/rendering/Texture.h"

namespace engine {

class Material final : public Asset {
 public:
  static constexpr std::string_view kBundleType = "material";
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  // `shader` must not be null.
  Material(std::string name, std::shared_ptr<Shader> shader);
  // A copy of every value, keyword and the queue of `source`, under a new name.
  Material(std::string name, const Material& source);

  [[nodiscard]] const std::shared_ptr<Shader>& GetShader() const noexcept { return shader_; }
  // Keeps every value set; null is ignored (logged).
  void SetShader(std::shared_ptr<Shader> shader);

  [[nodiscard]] bool HasProperty(std::string_view name) const;
  [[nodiscard]] float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  [[nodiscard]] int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  [[nodiscard]] Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 value);
  [[nodiscard]] Color GetColor(std::string_view name = kColor) const;
  void SetColor(Color value) { SetColor(kColor, value); }
  void SetColor(std::string_view name, Color value);
  // Textures named in data are looked up (AssetLookup) when first read.
  [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name = kMainTexture) const;
  void SetTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  [[nodiscard]] Vector2 GetTextureOffset(std::string_view name = kMainTexture) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);
  [[nodiscard]] Vector2 GetTextureScale(std::string_view name = kMainTexture) const;
  void SetTextureScale(std::string_view name, Vector2 scale);

  // The shader's queue until one is set; a negative value goes back to the shader's.
  [[nodiscard]] int GetRenderQueue() const noexcept { return renderQueue_ >= 0 ? renderQueue_ : shader_->RenderQueue(); }
  void SetRenderQueue(int queue) noexcept { renderQueue_ = queue < 0 ? -1 : queue; }

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword);
  [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }
  // In name order.
  [[nodiscard]] std::vector<std::string> ShaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

  // Bundle form (JSON: shader name, queue, keywords, values; textures by asset name). A shader
  // that is not known (Shader::Find) is logged and stands as a shader of that name that declares
  // nothing. Decode throws std::exception on malformed data.
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<Material> Decode(std::string name, std::string_view data);

 private:
  struct TextureSlot {
    std::shared_ptr<Texture> texture{};
    std::string pending{};  // asset name still to look up
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
  };
  TextureSlot& SlotFor(std::string_view name);
  [[nodiscard]] const TextureSlot* FindSlot(std::string_view name) const;

  std::shared_ptr<Shader> shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  mutable std::map<std::string, TextureSlot, std::less<>> textures_;  // pending names resolve on read
  std::set<std::string, std::less<>> keywords_;
  int renderQueue_ = -1;
};

}  // namespace engine
