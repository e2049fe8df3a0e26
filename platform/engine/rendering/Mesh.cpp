/*
 * Holds mesh data and keeps two rules: each per-vertex array is empty or as long as the vertices,
 * and each triangle index names an existing vertex. SetVertices restores both by dropping what no
 * longer fits, while the other setters check their input against the current vertices and refuse
 * it, so vertices must be set first. CombineMeshes writes its arrays directly and keeps the rules
 * by padding and shifting indices. Decode goes through the setters, so bundle data meets the same
 * checks.
 */
#include "platform/engine/rendering/Mesh.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

using nlohmann::json;

// An empty array passes, which is how a caller removes the data; otherwise 3 normals for 4
// vertices are refused.
template <class T>
bool FitsVertices(const std::vector<T>& values, std::size_t vertices, const std::string& mesh, const char* what) {
  if (values.empty() || values.size() == vertices) return true;
  spdlog::error("mesh \"{}\": {} {} for {} vertices", mesh, values.size(), what, vertices);
  return false;
}

// True for an empty list, so a sub-mesh without triangles fits any mesh, even one without
// vertices.
bool InRange(const std::vector<int>& triangles, std::size_t vertices) {
  return std::all_of(triangles.begin(), triangles.end(), [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < vertices; });
}

// A per-vertex array of the combined mesh: the entry's values, or zeros for an entry without them.
template <class T>
void AppendVertexData(std::vector<T>& out, const std::vector<T>& in, std::size_t vertices, bool wanted) {
  // Leaving the array empty when no entry has the data keeps it valid; once one entry has it, the
  // others must be padded to keep the lengths equal.
  if (!wanted) return;
  if (in.empty()) {
    out.resize(out.size() + vertices);
  } else {
    out.insert(out.end(), in.begin(), in.end());
  }
}

json ToJson(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 ReadVector3(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }

}  // namespace

Mesh::Mesh(std::string name) : Asset(std::move(name)) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  const std::size_t n = vertices_.size();
  // Only the count is compared, so arrays of the same length stay and now belong to the new
  // vertices. Callers that reshape a mesh without changing its count must set new normals
  // themselves.
  if (normals_.size() != n) normals_.clear();
  if (uv_.size() != n) uv_.clear();
  if (boneWeights_.size() != n) boneWeights_.clear();
  for (std::size_t s = 0; s < subMeshes_.size(); ++s) {
    // One bad index costs the sub-mesh its whole list: going from 4 vertices to 3, {0, 1, 2, 0, 2,
    // 3} is emptied because of the 3. The sub-mesh itself stays, so those after it keep their
    // numbers.
    if (InRange(subMeshes_[s], n)) continue;
    spdlog::error("mesh \"{}\": sub-mesh {} names vertices past the {} left; its triangles are dropped", GetName(), s, n);
    subMeshes_[s].clear();
  }
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!FitsVertices(normals, vertices_.size(), GetName(), "normals")) return false;
  normals_ = std::move(normals);
  return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
  if (!FitsVertices(uv, vertices_.size(), GetName(), "texture coordinates")) return false;
  uv_ = std::move(uv);
  return true;
}

bool Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  if (!FitsVertices(weights, vertices_.size(), GetName(), "bone weights")) return false;
  boneWeights_ = std::move(weights);
  return true;
}

void Mesh::SetSubMeshCount(int count) { subMeshes_.resize(static_cast<std::size_t>(std::max(count, 0))); }

const std::vector<int>& Mesh::GetTriangles(int subMesh) const noexcept {
  // Static, so that the reference returned for a missing sub-mesh stays valid after the call.
  static const std::vector<int> none;
  return subMesh >= 0 && subMesh < SubMeshCount() ? subMeshes_[static_cast<std::size_t>(subMesh)] : none;
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
  // All checks come before the resize below, so a refused call does not change the sub-mesh count.
  if (subMesh < 0 || triangles.size() % 3 != 0 || !InRange(triangles, vertices_.size())) {
    spdlog::error("mesh \"{}\": {} triangle indices for sub-mesh {} do not fit its {} vertices", GetName(), triangles.size(),
                  subMesh, vertices_.size());
    return false;
  }
  // Sub-meshes in between are added empty: setting sub-mesh 2 on a mesh that has one gives three,
  // with number 1 empty.
  if (subMesh >= SubMeshCount()) SetSubMeshCount(subMesh + 1);
  subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  boneWeights_.clear();
  bindposes_.clear();
  subMeshes_.clear();
}

// Works in two passes: the first drops unusable entries and finds which per-vertex arrays the
// result needs, the second appends each entry. If no entry is usable, the mesh ends up empty.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& entries, bool mergeSubMeshes, bool useMatrices) {
  std::vector<const CombineInstance*> used;
  bool normals = false, uv = false, weights = false;
  for (const CombineInstance& e : entries) {
    if (!e.mesh || e.subMeshIndex < 0 || e.subMeshIndex >= e.mesh->SubMeshCount()) {
      spdlog::error("mesh \"{}\": a combine entry without a mesh or sub-mesh {} is skipped", GetName(), e.subMeshIndex);
      continue;
    }
    used.push_back(&e);
    normals = normals || !e.mesh->normals_.empty();
    uv = uv || !e.mesh->uv_.empty();
    weights = weights || !e.mesh->boneWeights_.empty();
  }
  // Built apart, as an entry may be this mesh.
  Mesh out(GetName());
  for (const CombineInstance* e : used) {
    const Mesh& source = *e->mesh;
    // Both bases are taken before this entry adds anything. After an entry of 4 vertices, index 2
    // of the next one becomes 6.
    const int base = out.VertexCount();
    const int boneBase = static_cast<int>(out.bindposes_.size());
    for (const Vector3& v : source.vertices_) out.vertices_.push_back(useMatrices ? e->transform.MultiplyPoint3x4(v) : v);
    if (normals && !source.normals_.empty() && useMatrices) {
      // Normalized again because a transform with scale would change the length.
      for (const Vector3& n : source.normals_) out.normals_.push_back(e->transform.MultiplyVector(n).Normalized());
    } else {
      AppendVertexData(out.normals_, source.normals_, source.vertices_.size(), normals);
    }
    AppendVertexData(out.uv_, source.uv_, source.vertices_.size(), uv);
    const std::size_t firstWeight = out.boneWeights_.size();
    AppendVertexData(out.boneWeights_, source.boneWeights_, source.vertices_.size(), weights);
    // Bone indices move past the bind poses already collected: after an entry with 2, bone 1
    // becomes 3. Entries without weights were padded with zeros and are left alone.
    if (!source.boneWeights_.empty())
      for (std::size_t w = firstWeight; w < out.boneWeights_.size(); ++w)
        for (int& bone : out.boneWeights_[w].boneIndex) bone += boneBase;
    // Bind poses are not merged, so a mesh used by two entries brings its own twice, matching the
    // shifted bone indices.
    out.bindposes_.insert(out.bindposes_.end(), source.bindposes_.begin(), source.bindposes_.end());
    // A copy, as the source mesh may be shared and its indices must not change.
    std::vector<int> triangles = source.subMeshes_[static_cast<std::size_t>(e->subMeshIndex)];
    for (int& index : triangles) index += base;
    if (mergeSubMeshes) {
      if (out.subMeshes_.empty()) out.subMeshes_.emplace_back();
      out.subMeshes_[0].insert(out.subMeshes_[0].end(), triangles.begin(), triangles.end());
    } else {
      out.subMeshes_.push_back(std::move(triangles));
    }
  }
  // This mesh is written only now, since the loop may still have been reading from it.
  vertices_ = std::move(out.vertices_);
  normals_ = std::move(out.normals_);
  uv_ = std::move(out.uv_);
  boneWeights_ = std::move(out.boneWeights_);
  bindposes_ = std::move(out.bindposes_);
  subMeshes_ = std::move(out.subMeshes_);
}

std::string Mesh::Encode() const {
  // Started as arrays so that an empty one is written as [] and not as null.
  json vertices = json::array(), normals = json::array(), uv = json::array(), weights = json::array(),
       bindposes = json::array();
  for (const Vector3& v : vertices_) vertices.push_back(ToJson(v));
  for (const Vector3& n : normals_) normals.push_back(ToJson(n));
  for (const Vector2& t : uv_) uv.push_back({t.x, t.y});
  for (const BoneWeight& w : boneWeights_) weights.push_back({{"bones", w.boneIndex}, {"weights", w.weight}});
  for (const Matrix4x4& m : bindposes_) bindposes.push_back(m.m);
  return json{{"vertices", vertices}, {"normals", normals},     {"uv", uv},
              {"boneWeights", weights}, {"bindposes", bindposes}, {"subMeshes", subMeshes_}}
      .dump();
}

std::shared_ptr<Mesh> Mesh::Decode(std::string name, std::string_view data) {
  const json j = json::parse(data);
  // The name is copied, not moved, because the error message below still needs it.
  auto mesh = std::make_shared<Mesh>(name);
  std::vector<Vector3> vertices, normals;
  for (const auto& v : j.at("vertices")) vertices.push_back(ReadVector3(v));
  for (const auto& n : j.at("normals")) normals.push_back(ReadVector3(n));
  std::vector<Vector2> uv;
  for (const auto& t : j.at("uv")) uv.push_back({t.at(0).get<float>(), t.at(1).get<float>()});
  std::vector<BoneWeight> weights;
  for (const auto& w : j.at("boneWeights"))
    weights.push_back({w.at("bones").get<std::array<int, 4>>(), w.at("weights").get<std::array<float, 4>>()});
  std::vector<Matrix4x4> bindposes;
  for (const auto& m : j.at("bindposes")) bindposes.push_back({m.get<std::array<float, 16>>()});
  // Vertices go in first; the setters that follow measure their arrays against them.
  mesh->SetVertices(std::move(vertices));
  bool fits = mesh->SetNormals(std::move(normals)) && mesh->SetUV(std::move(uv)) && mesh->SetBoneWeights(std::move(weights));
  mesh->SetBindposes(std::move(bindposes));
  const auto subMeshes = j.at("subMeshes").get<std::vector<std::vector<int>>>();
  mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
  // Stops at the first refused sub-mesh, or does not start if a per-vertex array was refused. The
  // setter has logged the detail by then, and the throw keeps a partly filled mesh from being
  // returned.
  for (std::size_t s = 0; fits && s < subMeshes.size(); ++s) fits = mesh->SetTriangles(subMeshes[s], static_cast<int>(s));
  if (!fits) throw std::runtime_error("mesh \"" + name + "\" has arrays that do not fit its vertices");
  return mesh;
}

}  // namespace engine
