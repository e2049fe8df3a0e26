#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/rendering/Mesh.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

// A triangle with two bones, or a quad in two triangles of one sub-mesh each, one bone.
std::shared_ptr<Mesh> Triangle() {
  auto m = std::make_shared<Mesh>("triangle");
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  m->SetUV({{0, 0}, {1, 0}, {0, 1}});
  m->SetBoneWeights({{{0, 1, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {{0, 0, 0, 0}, {0.5f, 0, 0, 0}}});
  m->SetBindposes({Matrix4x4::Identity(), Matrix4x4::Translate({0, -1, 0})});
  m->SetTriangles({0, 1, 2}, 0);
  return m;
}

std::shared_ptr<Mesh> Quad() {
  auto m = std::make_shared<Mesh>("quad");
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  m->SetBoneWeights(std::vector<BoneWeight>(4, BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}}));
  m->SetBindposes({Matrix4x4::Identity()});
  m->SetTriangles({0, 1, 2}, 0);
  m->SetTriangles({0, 2, 3}, 1);
  return m;
}

TEST(Mesh, ArraysThatDoNotFitTheVerticesAreRefused) {
  Engine engine;
  testing_support::LogCapture capture;
  auto m = Triangle();
  EXPECT_FALSE(m->SetUV({{0, 0}}));
  EXPECT_FALSE(m->SetNormals({{0, 0, 1}, {0, 0, 1}}));
  EXPECT_FALSE(m->SetBoneWeights(std::vector<BoneWeight>(4)));
  EXPECT_FALSE(m->SetTriangles({0, 1}, 0));        // not whole triangles
  EXPECT_FALSE(m->SetTriangles({0, 1, 3}, 0));     // past the vertices
  EXPECT_FALSE(m->SetTriangles({0, 1, 2}, -1));
  EXPECT_EQ(m->GetUV().size(), 3u);
  EXPECT_EQ(m->GetTriangles(0), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(m->GetTriangles(7).empty());
  EXPECT_TRUE(m->SetTriangles({2, 1, 0}, 2));  // grows the sub-mesh count
  EXPECT_EQ(m->SubMeshCount(), 3);
  m->SetVertices({{0, 0, 0}, {1, 0, 0}});  // fewer: what no longer fits goes
  EXPECT_TRUE(m->GetUV().empty());
  EXPECT_TRUE(m->GetTriangles(0).empty());
  EXPECT_EQ(m->SubMeshCount(), 3);
  EXPECT_TRUE(m->SetNormals({}));  // none is always fine
}

TEST(Mesh, CombineMeshesAppendsEntriesWithTheirBonesAndSubMeshes) {
  Engine engine;
  auto triangle = Triangle(), quad = Quad();
  Mesh merged("body");
  merged.CombineMeshes({{triangle, 0}, {quad, 0}, {quad, 1}}, true, false);
  EXPECT_EQ(merged.VertexCount(), 3 + 4 + 4);  // every entry brings all its mesh's vertices
  ASSERT_EQ(merged.SubMeshCount(), 1);
  EXPECT_EQ(merged.GetTriangles(0), (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 9, 10}));
  ASSERT_EQ(merged.GetUV().size(), 11u);  // the quad has none: zeros
  EXPECT_EQ(merged.GetUV()[4], (Vector2{0, 0}));
  EXPECT_EQ(merged.GetUV()[1], (Vector2{1, 0}));
  ASSERT_EQ(merged.GetNormals().size(), 11u);  // the triangle has none
  EXPECT_EQ(merged.GetNormals()[0], Vector3{});
  EXPECT_EQ(merged.GetNormals()[3], (Vector3{0, 0, -1}));
  EXPECT_EQ(merged.GetBindposes().size(), 4u);  // 2 + 1 + 1
  EXPECT_EQ(merged.GetBoneWeights()[0].boneIndex[1], 1);
  EXPECT_EQ(merged.GetBoneWeights()[3].boneIndex[0], 2);  // past the triangle's two bind poses
  EXPECT_EQ(merged.GetBoneWeights()[7].boneIndex[0], 3);

  Mesh apart("parts");
  testing_support::LogCapture capture;
  apart.CombineMeshes({{triangle, 0}, {nullptr, 0}, {quad, 5}, {quad, 1}}, false, true);
  EXPECT_EQ(apart.SubMeshCount(), 2);  // the two bad entries skipped, logged
  EXPECT_EQ(apart.GetTriangles(1), (std::vector<int>{3, 5, 6}));
  EXPECT_NE(capture.Text().find("skipped"), std::string::npos);

  // With matrices, vertices move; an entry may be the mesh itself.
  auto self = Quad();
  self->CombineMeshes({{self, 0, Matrix4x4::Translate({5, 0, 0})}, {self, 1}}, true, true);
  EXPECT_EQ(self->VertexCount(), 8);
  EXPECT_EQ(self->GetVertices()[1], (Vector3{6, 0, 0}));
  EXPECT_EQ(self->GetVertices()[5], (Vector3{1, 0, 0}));

  EXPECT_EQ(Mesh::Decode("body", merged.Encode())->Encode(), merged.Encode());
  EXPECT_THROW(static_cast<void>(Mesh::Decode("bad", R"({"vertices":[[0,0,0]],"normals":[],"uv":[[0,0],[1,1]],"boneWeights":[],"bindposes":[],"subMeshes":[]})")),
               std::exception);
}

}  // namespace
}  // namespace engine
