/*
 * Builds characters from small in-memory templates and inspects the single skinned renderer into
 * which their parts are merged. The fixture registers skeletons, parts, meshes and materials by
 * resource path, and the tests then create characters through the assembly or directly as a
 * controller. Parts without a template are skipped, which lets a test choose how many are merged
 * by naming parts that do not exist. The last test covers writing and copying textures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/startup/Managers.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Resources.h"
#include "platform/engine/rendering/Mesh.h"
#include "platform/engine/rendering/RenderingTypes.h"
#include "platform/engine/tests/TestSupport.h"
#include "presentation/bindings/PresentationTypes.h"
#include "presentation/character/GetSkinChild.h"
#include "presentation/character/UCharacterAssembly.h"
#include "presentation/tests/ScriptFixture.h"

namespace Presentation {
namespace {

using engine::Color32;
using engine::GameObject;
using engine::PrefabNode;
using engine::Resources;
using engine::SkinnedMeshRenderer;
using engine::testing_support::LogCapture;

// Templates under "RoleMesh/": skeletons with bones Bip001 > Spine, Head, and parts of one
// triangle each on those bones, with a 2 x 2 texture of their own colour.
PrefabNode Node(std::string name, std::vector<engine::PrefabComponent> components = {},
                std::vector<PrefabNode> children = {}) {
  PrefabNode node;
  node.name = std::move(name);
  node.components = std::move(components);
  node.children = std::move(children);
  return node;
}

// Two male roles share the same part names in separate folders, and Woman has numbered parts plus
// anchors for hair and back piece. Her folder has no socks1, which one test relies on.
struct CharacterTest : testing_support::ScriptFixture {
  CharacterTest() {
    // The templates name their components by string, so the types are registered before any
    // template is instantiated.
    engine::RegisterRenderingTypes();
    Presentation::RegisterComponentTypes();
    Skeleton("Role1", {});
    Skeleton("Role2", {});
    Skeleton("Woman", {{"GetSkinChild", {{"m_Hair", "Bip001/Head"}, {"m_Back", "Bip001/Spine"}}}});
    // Shades go up by 10 a part: body is 10, hair 20, and so on to head at 70. The atlas test
    // recognises parts by these values.
    std::uint8_t shade = 10;
    for (const char* part : {"body", "hair", "headband", "legs", "shoes", "torso", "head"}) {
      Part("Role1", part, shade);
      Part("Role2", part, shade);
      shade += 10;
    }
    // The shade continues from 80 and is raised before use, so the nine parts get 90 to 170 and
    // stay within a byte.
    for (const char* part :
         {"body", "clothes1", "clothes2", "head", "pants1", "shoes1", "eye", "hair1", "back1"})
      Part("Woman", part, shade += 10);
    // The hat is a bare node without a mesh: it can be attached to a bone but adds nothing to the
    // merged mesh.
    Resources::Add("RoleMesh/Woman/hat1", std::make_shared<engine::Prefab>("hat1", Node("hat1")));
    const PrefabNode holder = Node("RoleChildPrefab", {}, {Node("Shadow"), Node("Glow")});
    Resources::Add(UCharacterController::kChildHolder,
                   std::make_shared<engine::Prefab>("RoleChildPrefab", holder));
  }
  static PrefabNode Bones() { return Node("Bip001", {}, {Node("Spine"), Node("Head")}); }
  static void Skeleton(const std::string& name, std::vector<engine::PrefabComponent> components) {
    const PrefabNode root = Node(name, std::move(components), {Bones()});
    Resources::Add("RoleMesh/" + name + "/" + name, std::make_shared<engine::Prefab>(name, root));
  }
  // Registers mesh, material and prefab under one key. The prefab refers to the other two by path
  // and carries its own copy of the bones, which merging has to replace with those of the
  // skeleton.
  static void Part(const std::string& folder, const std::string& name, std::uint8_t shade) {
    const std::string key = folder + "/" + name;
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    (void)mesh->SetUV({{0, 0}, {1, 0}, {0, 1}});
    (void)mesh->SetTriangles({0, 1, 2}, 0);
    Resources::Add("Mesh/" + key, mesh);
    auto texture = std::make_shared<engine::Texture2D>(name, 2, 2);
    (void)texture->SetPixels32(std::vector<Color32>(4, Color32{shade, shade, shade, 255}));
    auto material = std::make_shared<engine::Material>(name, engine::Shader::Find("Standard"));
    material->SetTexture(texture);
    Resources::Add("Mat/" + key, material);
    const PrefabNode root =
        Node(name,
             {{"SkinnedMeshRenderer",
               {{"mesh", "Mesh/" + key}, {"materials", "Mat/" + key}, {"bones", "Spine,Head"}}}},
             {Bones()});
    Resources::Add("RoleMesh/" + key, std::make_shared<engine::Prefab>(name, root));
  }
  // The merged renderer sits on the character's root object.
  static SkinnedMeshRenderer* Merged(const UCharacterController& c) {
    return c.Instance->GetComponent<SkinnedMeshRenderer>();
  }
  UCharacterAssembly* Assembly() {
    auto* manager = Corvane::AppFacade::Instance().AddManager<Corvane::UCharacterManager>(
        Corvane::ManagerName::UCharacter);
    return UCharacterAssembly::Of(manager);
  }
};

TEST_F(CharacterTest, MaleCharactersMergeTheirPartsOnTheSkeletonsBones) {
  UCharacterAssembly* assembly = Assembly();
  auto role1 =
      assembly->Generatecharacter("Role1", "body", "hair", "headband", "legs", "shoes", "torso", false);
  auto role2 =
      assembly->Generatecharacter("Role2", "body", "hair", "headband", "legs", "shoes", "torso", false);
  EXPECT_EQ(assembly->characterIndex, 2);
  EXPECT_EQ(assembly->characterDic.at(0), role1);
  // Role1 receives a seventh part, head, that the caller did not pass. Role2 has a head template
  // too, but merges only the six named parts.
  EXPECT_EQ(role1->m_MeshCount, 7);
  EXPECT_EQ(role1->Role_Head, "head");
  EXPECT_EQ(role2->m_MeshCount, 6);
  const SkinnedMeshRenderer* merged = Merged(*role1);
  ASSERT_NE(merged, nullptr);
  // Without an atlas each part keeps a submesh and a material of its own, in merge order with head
  // last.
  EXPECT_EQ(merged->GetSharedMesh()->SubMeshCount(), 7);
  ASSERT_EQ(merged->GetSharedMaterials().size(), 7u);
  EXPECT_EQ(merged->GetSharedMaterials()[6]->GetName(), "head");
  EXPECT_EQ(merged->GetReflectionProbeUsage(), engine::ReflectionProbeUsage::Off);
  const auto bones = merged->GetBones();
  ASSERT_EQ(bones.size(), 14u);  // two a part
  // The bone must belong to the character's own skeleton and not to a part copy, since the copies
  // are destroyed.
  EXPECT_TRUE(bones[0]->IsChildOf(role1->Instance->GetTransform()));
  EXPECT_EQ(Merged(*role2)->GetSharedMesh()->SubMeshCount(), 6);
  Frames(1);  // the part copies go at the end of the frame
  EXPECT_EQ(GameObject::Find("torso"), nullptr);

  role2->ChangeLegsEquipment("Role2", "nothing", false);  // no template: left out of the rebuild
  EXPECT_EQ(role2->Role_Legs, "nothing");
  // Six parts less the legs leave five.
  EXPECT_EQ(Merged(*role2)->GetSharedMesh()->SubMeshCount(), 5);
  EXPECT_EQ(GameObject::Find("torso"), nullptr);  // rebuild copies go at once
}

TEST_F(CharacterTest, AtlasCombinationDrawsWithOneMaterialAndLeavesThePartsAsTheyWere) {
  // The names x1 to x4 have no templates, so only body and hair are merged. The final true asks
  // for the atlas.
  auto c = std::make_shared<UCharacterController>("Role2", "body", "hair", "x1", "x2", "x3", "x4", true);
  const SkinnedMeshRenderer* merged = Merged(*c);
  EXPECT_EQ(merged->GetSharedMesh()->SubMeshCount(), 1);
  ASSERT_EQ(merged->GetSharedMaterials().size(), 1u);
  const auto& material = merged->GetSharedMaterials()[0];
  EXPECT_EQ(material->GetShader()->GetName(), UCombineSkinnedMgr::kAtlasShader);
  EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.3f);
  EXPECT_FLOAT_EQ(material->GetFloat("_BumpScale"), 1.5f);
  auto atlas = std::dynamic_pointer_cast<engine::Texture2D>(material->GetTexture());
  ASSERT_TRUE(atlas);
  // Each part's coordinates land in its own rectangle of the atlas, on its own colour.
  const auto& uv = merged->GetSharedMesh()->GetUV();
  // Two parts with three vertices each: index 0 is the first corner of body and index 3 the first
  // corner of hair.
  ASSERT_EQ(uv.size(), 6u);
  // Turns a texture coordinate into a pixel by scaling it with the atlas size.
  const auto colourAt = [&](engine::Vector2 p) {
    return atlas->GetPixel32(static_cast<int>(p.x * static_cast<float>(atlas->Width())),
                             static_cast<int>(p.y * static_cast<float>(atlas->Height())));
  };
  EXPECT_EQ(colourAt(uv[0]), (Color32{10, 10, 10, 255}));
  EXPECT_EQ(colourAt(uv[3]), (Color32{20, 20, 20, 255}));
  EXPECT_NE(uv[0], uv[3]);
  // Moving the coordinates into the atlas must work on a copy, because the loaded mesh is shared
  // by later characters.
  const auto source = Resources::Load<engine::Mesh>("Mesh/Role2/body");
  EXPECT_EQ(source->GetUV()[1], (engine::Vector2{1, 0}));
}

TEST_F(CharacterTest, MismatchedMaterialsFallBackToThePlainCombination) {
  // The change is made on the loaded mesh itself, so the controller created below sees it.
  auto mesh = Resources::Load<engine::Mesh>("Mesh/Role2/body");
  (void)mesh->SetTriangles({0, 2, 1}, 1);  // a second submesh, still one material
  LogCapture log;
  auto c = std::make_shared<UCharacterController>("Role2", "body", "hair", "-", "-", "-", "-", true);
  // Body now brings two submeshes and hair one, but each has a single material, hence three
  // submeshes against two materials.
  EXPECT_EQ(Merged(*c)->GetSharedMesh()->SubMeshCount(), 3);
  EXPECT_EQ(Merged(*c)->GetSharedMaterials().size(), 2u);
  EXPECT_NE(log.Text().find("combined without an atlas"), std::string::npos);
}

TEST_F(CharacterTest, FemaleCharactersAttachExtrasAndChangeCostumes) {
  // Defines the script function that shows tips and makes it collect them in a list. This has to
  // exist before a costume change reports a missing outfit.
  ASSERT_EQ(Run("tips = {} UITipTextCtrl = {} function UITipTextCtrl.CreateTip(t) tips[#tips + 1] = t end"),
            "");
  auto woman = Assembly()->GenerateWomanCharacter("Woman", "back", "body", "clothes", "hair", "head", "pants",
                                                  "shoes", "socks", false);
  // Clothes, back and several other names get a 1 appended to reach their first variant, while
  // body and head are used as passed. Eye and hat are filled in without an argument.
  EXPECT_EQ(woman->Woman_Clothes, "clothes1");
  EXPECT_EQ(woman->Woman_Back, "back1");
  EXPECT_EQ(woman->Woman_Eyes, "eye");
  EXPECT_EQ(woman->Woman_Hat, "hat1");
  engine::Transform* root = woman->Instance->GetTransform();
  // Hair and hat on the head anchor, the back piece on the spine, the holder's children on the root.
  EXPECT_NE(root->Find("Bip001/Head/hair1"), nullptr);
  EXPECT_NE(root->Find("Bip001/Head/hat1"), nullptr);
  EXPECT_NE(root->Find("Bip001/Spine/back1"), nullptr);
  EXPECT_NE(root->Find("Shadow"), nullptr);
  EXPECT_NE(root->Find("Glow"), nullptr);
  // body, clothes1, head, pants1, shoes1, eye; "socks1" has no template and is left out.
  EXPECT_EQ(Merged(*woman)->GetSharedMesh()->SubMeshCount(), 6);

  // The clothes keep their place behind body in the merge order, so the new material appears at
  // index 1.
  woman->WomanChangeClothesEquipments("Woman", "clothes2", false);
  EXPECT_EQ(Merged(*woman)->GetSharedMaterials()[1]->GetName(), "clothes2");
  const SkinnedMeshRenderer* before = Merged(*woman);
  // No template exists for this name, so the player gets a tip and the present mesh stays.
  woman->WomanChangeShoesEquipments("Woman", "glass", false);
  EXPECT_EQ(woman->Woman_Shoes, "glass");  // the slot keeps the name
  EXPECT_EQ(Merged(*woman), before);       // the mesh is not rebuilt
  EXPECT_EQ(Run("return tips[1]"), "本地没有【glass】装扮");
}

TEST_F(CharacterTest, WriteIntoPicWritesAPngUnderTheDataPathAndRefusesPaths) {
  const UCombineSkinnedMgr combiner;
  engine::Texture2D texture("shot", 3, 2);
  // One coloured pixel in a corner of a 3 by 2 image makes a flipped, mirrored or transposed
  // picture differ from the source.
  texture.SetPixel32(2, 1, {200, 100, 50, 255});
  ASSERT_TRUE(combiner.WriteIntoPic(&texture, "atlas"));
  const std::filesystem::path folder = std::filesystem::path(engine::Application::DataPath()) / "Texture";
  std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(folder), {});
  ASSERT_EQ(files.size(), 1u);
  // Only the end of the file name is checked, as something may stand in front of the given name.
  EXPECT_TRUE(files[0].filename().string().ends_with("atlas.png"));
  std::ifstream in(files[0], std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  engine::Texture2D decoded("decoded", 1, 1);
  ASSERT_TRUE(decoded.LoadImage(bytes));
  EXPECT_EQ(decoded.GetPixels32(), texture.GetPixels32());

  LogCapture log;
  // Names holding a path separator, and the parent folder itself, are refused so that the file
  // stays inside the Texture folder.
  for (const char* bad : {"../escape", "a/b", "a\\b", ".."})
    EXPECT_FALSE(combiner.WriteIntoPic(&texture, bad)) << bad;
  EXPECT_NE(log.Text().find("refused the name"), std::string::npos);
  // With a plain file in the folder's place the picture cannot be written, and the call reports
  // this by returning false.
  std::filesystem::remove_all(folder);
  std::ofstream(folder.string()) << "a file where the folder goes";
  EXPECT_FALSE(combiner.WriteIntoPic(&texture, "atlas"));

  // The copy keeps every pixel but carries no mipmaps.
  const auto copy = combiner.TextureToTexture2D(&texture);
  EXPECT_FALSE(copy->HasMipmaps());
  EXPECT_EQ(copy->GetPixels32(), texture.GetPixels32());
}

}  // namespace
}  // namespace Presentation
