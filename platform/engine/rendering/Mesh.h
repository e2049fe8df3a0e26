#pragma once
// Meshes: vertices with their normals, texture coordinates and bone weights, the bind pose of each
// bone, and sub-meshes of triangles. The asset kind "mesh" of built-in resources and bundles.
// Headless, so nothing is drawn or skinned; meshes are data that renderers name and that
// CombineMeshes merges. Shared and mutable, as engines keep them. Main thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector2.h"

namespace engine {

// Up to four bones that move a vertex, by index into the renderer's bones (and the mesh's bind poses).
struct BoneWeight {
  std::array<int, 4> boneIndex{};
  std::array<float, 4> weight{};
  friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

class Mesh;

// One entry of CombineMeshes: a sub-mesh of a mesh and, for useMatrices, where it goes.
struct CombineInstance {
  std::shared_ptr<Mesh> mesh{};
  int subMeshIndex = 0;
  Matrix4x4 transform = Matrix4x4::Identity();
};

class Mesh final : public Asset {
 public:
  static constexpr std::string_view kBundleType = "mesh";

  explicit Mesh(std::string name = {});

  [[nodiscard]] int VertexCount() const noexcept { return static_cast<int>(vertices_.size()); }
  [[nodiscard]] int SubMeshCount() const noexcept { return static_cast<int>(subMeshes_.size()); }

  [[nodiscard]] const std::vector<Vector3>& GetVertices() const noexcept { return vertices_; }
  // Sets the vertices; normals, coordinates and weights of another count are dropped, and so are
  // triangles that name a vertex no longer there (logged).
  void SetVertices(std::vector<Vector3> vertices);
  // The per-vertex arrays take one entry a vertex, or none; another count is refused (logged,
  // false) and leaves the mesh as it was.
  [[nodiscard]] const std::vector<Vector3>& GetNormals() const noexcept { return normals_; }
  bool SetNormals(std::vector<Vector3> normals);
  [[nodiscard]] const std::vector<Vector2>& GetUV() const noexcept { return uv_; }
  bool SetUV(std::vector<Vector2> uv);
  [[nodiscard]] const std::vector<BoneWeight>& GetBoneWeights() const noexcept { return boneWeights_; }
  bool SetBoneWeights(std::vector<BoneWeight> weights);
  [[nodiscard]] const std::vector<Matrix4x4>& GetBindposes() const noexcept { return bindposes_; }
  void SetBindposes(std::vector<Matrix4x4> bindposes) { bindposes_ = std::move(bindposes); }

  // Adds empty sub-meshes or drops the last ones.
  void SetSubMeshCount(int count);
  // Empty for a sub-mesh that does not exist.
  [[nodiscard]] const std::vector<int>& GetTriangles(int subMesh) const noexcept;
  // Three vertex indices a triangle, each below VertexCount(); grows the sub-mesh count to hold
  // `subMesh`. Refused (logged, false) otherwise.
  bool SetTriangles(std::vector<int> triangles, int subMesh);
  void Clear();

  // Replaces this mesh by the entries one after another: each entry brings all the vertices of
  // its mesh (with the per-vertex arrays any entry has, zero where its mesh has none), the
  // triangles of its sub-mesh, and its mesh's bind poses (bone weights index past the bind poses
  // of the entries before it). mergeSubMeshes puts every triangle in one sub-mesh, else each entry
  // is a sub-mesh of its own; useMatrices moves vertices and normals by each entry's transform.
  // Entries without a mesh or with a sub-mesh it does not have are skipped (logged). The entries
  // may name this mesh.
  void CombineMeshes(const std::vector<CombineInstance>& entries, bool mergeSubMeshes = true, bool useMatrices = true);

  // Bundle form (JSON). Decode throws std::exception on malformed data or arrays that do not fit.
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<Mesh> Decode(std::string name, std::string_view data);

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  std::vector<std::vector<int>> subMeshes_;
};

}  // namespace engine
