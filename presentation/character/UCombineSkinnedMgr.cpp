/*
 * Merges the skinned meshes of several parts into one renderer on a skeleton, with either a shared
 * texture atlas or the parts' own materials. CombineObject gathers materials, submeshes and bones
 * in part order, remaps texture coordinates into the atlas if asked, replaces the skeleton's
 * renderer and finally puts the part meshes back as they were. Two separate helpers save a texture
 * as a PNG and copy a texture.
 */
#include "presentation/character/UCombineSkinnedMgr.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Mesh.h"

namespace Presentation {
namespace {

using engine::Material;
using engine::Mesh;
using engine::Texture2D;
using engine::Transform;

// Depth first with parents before children, so when names repeat, the bone search takes the first
// one in this order.
void CollectBonePool(Transform& t, std::vector<Transform*>& pool) {
  pool.push_back(&t);
  for (Transform* child : t.Children()) CollectBonePool(*child, pool);
}

std::shared_ptr<Texture2D> Texture2DOf(const Material& m, const char* name) {
  return std::dynamic_pointer_cast<Texture2D>(m.GetTexture(name));
}

}  // namespace

void UCombineSkinnedMgr::CombineObject(engine::GameObject* skeleton,
                                       const std::vector<engine::SkinnedMeshRenderer*>& meshes,
                                       bool combine) const {
  if (skeleton == nullptr) return;
  std::vector<Transform*> pool;
  CollectBonePool(*skeleton->GetTransform(), pool);

  // materials and entries are filled side by side; the atlas path relies on entry i using material
  // i.
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<engine::CombineInstance> entries;
  std::vector<Transform*> bones;
  for (const engine::SkinnedMeshRenderer* part : meshes) {
    if (part == nullptr) continue;
    for (const auto& m : part->GetSharedMaterials()) materials.push_back(m);
    if (const auto& mesh = part->GetSharedMesh())
      for (int k = 0; k < mesh->SubMeshCount(); ++k) entries.push_back({mesh, k});
    for (const Transform* bone : part->GetBones()) {
      if (bone == nullptr) continue;
      // Bones are swapped for the skeleton's transforms of the same name, so the merged mesh
      // follows the skeleton and not the part copies, which the caller destroys.
      for (Transform* candidate : pool) {
        if (candidate->GetGameObject()->GetName() == bone->GetGameObject()->GetName()) {
          bones.push_back(candidate);
          break;
        }
      }
    }
  }
  // The atlas gives one rectangle per material, looked up by submesh index. With 5 materials for 6
  // submeshes the last lookup would run past the end, so the parts' own materials are used
  // instead.
  if (combine && materials.size() != entries.size()) {
    spdlog::error("combining \"{}\": {} materials for {} submeshes; combined without an atlas",
                  skeleton->GetName(), materials.size(), entries.size());
    combine = false;
  }

  std::shared_ptr<Material> atlasMaterial;
  std::map<Mesh*, std::vector<engine::Vector2>> originalUV;  // each part mesh once
  if (combine) {
    atlasMaterial = std::make_shared<Material>("Combined", engine::Shader::Find(kAtlasShader));
    std::vector<std::shared_ptr<Texture2D>> colours, normals;
    for (const auto& m : materials) {
      // A null keeps the place of a missing material, so index i still means the same part in
      // every list.
      colours.push_back(m ? Texture2DOf(*m, COMBINE_DIFFUSE_TEXTURE) : nullptr);
      normals.push_back(m ? Texture2DOf(*m, COMBINE_NORMAL_TEXTURE) : nullptr);
    }
    auto colourAtlas =
        std::make_shared<Texture2D>("CombinedColour", COMBINE_TEXTURE_MAX, COMBINE_TEXTURE_MAX, true);
    auto normalAtlas =
        std::make_shared<Texture2D>("CombinedNormal", COMBINE_TEXTURE_MAX, COMBINE_TEXTURE_MAX, true);
    const std::vector<engine::Rect> rects = colourAtlas->PackTextures(colours, 0, COMBINE_TEXTURE_MAX);
    // The normal atlas is taken to have the colour atlas's layout.
    (void)normalAtlas->PackTextures(normals, 0, COMBINE_TEXTURE_MAX);
    atlasMaterial->SetTexture(colourAtlas);
    atlasMaterial->SetTexture(COMBINE_NORMAL_TEXTURE, normalAtlas);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      Mesh& mesh = *entries[i].mesh;
      // try_emplace keeps the first copy, so a mesh listed twice does not have its saved
      // coordinates replaced by remapped ones.
      originalUV.try_emplace(&mesh, mesh.GetUV());
      const engine::Rect r = rects[i];
      std::vector<engine::Vector2> uv = mesh.GetUV();
      // Scales and shifts into the part's rectangle: with x 0.5, y 0, width 0.5 and height 0.25,
      // the point (0.5, 0.5) becomes (0.75, 0.125).
      for (auto& c : uv) c = {c.x * r.width + r.x, c.y * r.height + r.y};
      (void)mesh.SetUV(std::move(uv));
    }
    atlasMaterial->SetFloat("_Glossiness", 0.3f);
    atlasMaterial->SetFloat("_BumpScale", 1.5f);
  }

  // Removed at once, because a deferred destroy would leave the old renderer on the object beside
  // the new one until the frame ends.
  engine::Object::DestroyImmediate(skeleton->GetComponent<engine::SkinnedMeshRenderer>());
  auto* renderer = skeleton->AddComponent<engine::SkinnedMeshRenderer>();
  renderer->SetReflectionProbeUsage(engine::ReflectionProbeUsage::Off);
  auto merged = std::make_shared<Mesh>(skeleton->GetName());
  // With combine everything becomes one submesh for the single atlas material; otherwise each
  // entry stays a submesh with its own material.
  merged->CombineMeshes(entries, combine, false);
  renderer->SetSharedMesh(merged);
  renderer->SetBones(bones);
  if (combine) {
    renderer->SetSharedMaterials({atlasMaterial});
    // The part meshes are shared with their templates, so coordinates left remapped would be
    // remapped again at the next merge. This must follow CombineMeshes, which reads the remapped
    // values.
    for (auto& [mesh, uv] : originalUV) (void)mesh->SetUV(uv);
  } else {
    renderer->SetSharedMaterials(std::move(materials));
  }
}

bool UCombineSkinnedMgr::WriteIntoPic(const Texture2D* tex, const std::string& name) const {
  if (tex == nullptr) {
    spdlog::error("WriteIntoPic: no texture");
    return false;
  }
  // Keeps the result a single file name directly inside the Texture folder; a name such as "a..b"
  // is refused as well.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    spdlog::error("WriteIntoPic: refused the name \"{}\"", name);
    return false;
  }
  const std::filesystem::path folder = std::filesystem::path(engine::Application::DataPath()) / "Texture";
  // The seconds since start come first: "hat" at 12.5 seconds gives "12.5hat.png".
  const std::filesystem::path file =
      folder / fmt::format("{}{}.png", static_cast<float>(engine::Time::RealtimeSinceStartup()), name);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    spdlog::error("WriteIntoPic: cannot make {}: {}", folder.string(), error.message());
    return false;
  }
  const std::string png = tex->EncodeToPNG();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  // Tested after close, so a failure while flushing counts too. An empty encoding also reports
  // failure, though the file has been created by then.
  if (png.empty() || !out) {
    spdlog::error("WriteIntoPic: writing {} failed", file.string());
    return false;
  }
  return true;
}

std::shared_ptr<Texture2D> UCombineSkinnedMgr::TextureToTexture2D(const engine::Texture* texture) const {
  if (texture == nullptr) return nullptr;
  auto copy = std::make_shared<Texture2D>(texture->GetName(), texture->Width(), texture->Height(), false);
  // Pixels are copied only from a Texture2D; for other kinds just the name and size carry over.
  if (const auto* readable = dynamic_cast<const Texture2D*>(texture))
    (void)copy->SetPixels32(readable->GetPixels32());
  return copy;
}

}  // namespace Presentation
