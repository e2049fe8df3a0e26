/*
 * Checks how shaders are found by name, how a material answers for its properties, and how both
 * travel through an asset bundle file. Each test gets its own engine and scratch folder, with the
 * rendering types registered before its body runs. The property test is one long sequence on a
 * single material, so its later expectations rest on values set earlier. The bundle test writes
 * materials to disk, opens them again and then feeds in data that must be refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/rendering/Font.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/RenderingTypes.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

// Declares one property of each kind the tests read: a colour, a float whose default sits in the
// first of four components, and a texture with no default. The name is a parameter so that a test
// can register or ship the same shader under a name nobody else uses.
std::shared_ptr<Shader> OutlineShader(std::string name = "Custom/Outline") {
  return std::make_shared<Shader>(
      std::move(name), std::vector<ShaderProperty>{{"_HaloOutlineColor", ShaderPropertyType::Color, {0, 0, 0, 1}},
                                                    {"_HaloOutlineWidth", ShaderPropertyType::Float, {0.01f, 0, 0, 0}},
                                                    {"_MainTex", ShaderPropertyType::Texture, {}}});
}

class MaterialTest : public ::testing::Test {
 protected:
  // Runs once the members below are built, so the engine already exists when the types are
  // registered.
  void SetUp() override { RegisterRenderingTypes(); }
  testing_support::ScratchFolder root{"material"};
  Engine engine;
};

TEST_F(MaterialTest, ShadersAreFoundByNameAmongTheRegisteredThenInOpenBundles) {
  ASSERT_NE(Shader::Find("Standard (Specular setup)"), nullptr);
  EXPECT_NE(Shader::Find("Standard (Specular setup)")->FindProperty("_SpecColor"), nullptr);
  EXPECT_EQ(Shader::Find("Transparent/Diffuse")->RenderQueue(), Shader::kTransparentQueue);
  // A name that is neither registered nor in an open bundle gives null, not a substitute shader.
  EXPECT_EQ(Shader::Find("Custom/DepthOfFiled"), nullptr);

  const std::filesystem::path path = root / "shaders.assetbundle";
  ASSERT_TRUE(AssetBundleWriter().Add(*OutlineShader("Custom/Shipped")).WriteFile(path));
  // Writing a bundle makes nothing known by itself; its shaders are found from the moment it is
  // opened until it is unloaded.
  EXPECT_EQ(Shader::Find("Custom/Shipped"), nullptr);
  auto bundle = AssetBundle::LoadFromFile(path);
  ASSERT_NE(bundle, nullptr);
  auto shader = Shader::Find("Custom/Shipped");
  ASSERT_NE(shader, nullptr);
  // The loaded shader is another object than the one written, so the two are compared by their
  // encoded form.
  EXPECT_EQ(shader->Encode(), OutlineShader("Custom/Shipped")->Encode());
  bundle->Unload(false);
  EXPECT_EQ(Shader::Find("Custom/Shipped"), nullptr);
  // Once the bundle is gone, the name can be registered directly and no longer depends on an open
  // file.
  Shader::Register(OutlineShader("Custom/Shipped"));
  EXPECT_NE(Shader::Find("Custom/Shipped"), nullptr);

  // A property name may be declared once per shader, even when the two declarations differ in
  // type.
  EXPECT_THROW(Shader("Twice", {{"_A", ShaderPropertyType::Float, {}}, {"_A", ShaderPropertyType::Color, {}}}),
               std::invalid_argument);
}

TEST_F(MaterialTest, PropertiesReadTheSetValueThenTheShaderDefaultThenZero) {
  Material m("Halo", OutlineShader());
  EXPECT_TRUE(m.HasProperty("_HaloOutlineWidth"));  // declared
  EXPECT_FALSE(m.HasProperty("_progress"));
  EXPECT_FLOAT_EQ(m.GetFloat("_HaloOutlineWidth"), 0.01f);
  EXPECT_EQ(m.GetColor("_HaloOutlineColor"), (Color{0, 0, 0, 1}));
  EXPECT_EQ(m.GetFloat("_progress"), 0.0f);
  // The declared type counts: the default 0.01 is not handed out as the red of a colour.
  EXPECT_EQ(m.GetColor("_HaloOutlineWidth"), Color::Clear());  // a float, not a colour

  m.SetFloat("_HaloOutlineWidth", 0.02f);
  m.SetColor("_HaloOutlineColor", {40 / 255.0f, 170 / 255.0f, 40 / 255.0f, 1});
  m.SetFloat("_progress", 0.5f);  // not declared: kept, and then present
  m.SetInt("_determine", 2);
  m.SetVector("_Tiling", {1, 3, 0, 0});
  EXPECT_FLOAT_EQ(m.GetFloat("_HaloOutlineWidth"), 0.02f);
  EXPECT_FLOAT_EQ(m.GetColor("_HaloOutlineColor").g, 170 / 255.0f);
  EXPECT_FLOAT_EQ(m.GetVector("_HaloOutlineColor").y, 170 / 255.0f);  // colours and vectors share a store
  EXPECT_TRUE(m.HasProperty("_progress"));
  EXPECT_EQ(m.GetInt("_determine"), 2);
  EXPECT_EQ(m.GetFloat("_determine"), 2.0f);
  EXPECT_EQ(m.GetColor("_Tiling"), (Color{1, 3, 0, 0}));

  auto texture = std::make_shared<Texture2D>("role", 4, 4);
  m.SetTexture(texture);
  m.SetTextureOffset(Material::kMainTexture, {0.5f, 0});
  EXPECT_EQ(m.GetTexture(), texture);
  EXPECT_EQ(m.GetTexture("_BumpMap"), nullptr);
  EXPECT_EQ(m.GetTextureOffset(), (Vector2{0.5f, 0}));
  // Setting the offset alone leaves the scale at (1, 1), which is also what a texture slot that
  // was never set answers.
  EXPECT_EQ(m.GetTextureScale(), (Vector2{1, 1}));
  EXPECT_EQ(m.GetTextureScale("_BumpMap"), (Vector2{1, 1}));

  EXPECT_EQ(m.GetRenderQueue(), Shader::kGeometryQueue);
  m.SetShader(Shader::Find("Transparent/Diffuse"));
  EXPECT_EQ(m.GetRenderQueue(), Shader::kTransparentQueue);  // follows the shader until set
  EXPECT_FLOAT_EQ(m.GetFloat("_HaloOutlineWidth"), 0.02f);     // values survive a shader change
  EXPECT_EQ(m.GetColor(), Color::White());                     // the new shader's default colour
  m.SetRenderQueue(2450);
  EXPECT_EQ(m.GetRenderQueue(), 2450);
  // A negative queue takes back the override of 2450, so the material follows its shader's queue
  // again.
  m.SetRenderQueue(-5);
  EXPECT_EQ(m.GetRenderQueue(), Shader::kTransparentQueue);
  testing_support::LogCapture capture;
  // A null shader is refused and the current one stays, so GetShader can still be dereferenced on
  // the next line.
  m.SetShader(nullptr);
  EXPECT_EQ(m.GetShader()->GetName(), "Transparent/Diffuse");

  m.EnableKeyword("_NORMALMAP");
  m.EnableKeyword("_EMISSION");
  m.DisableKeyword("_NORMALMAP");
  // Disabling a keyword that was never enabled changes nothing, which leaves _EMISSION as the one
  // keyword in the list.
  m.DisableKeyword("_ABSENT");
  EXPECT_EQ(m.ShaderKeywords(), std::vector<std::string>{"_EMISSION"});

  // The copy has its own values and keywords but points to the same texture object, so a change to
  // the pixels would show in both materials.
  Material copy("Halo (Instance)", m);
  copy.SetFloat("_progress", 1.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_progress"), 0.5f);  // copies are apart
  EXPECT_TRUE(copy.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(copy.GetTexture(), texture);
  EXPECT_EQ(copy.GetRenderQueue(), Shader::kTransparentQueue);
}

TEST_F(MaterialTest, BundleMaterialsFindTheirTexturesByNameWhenFirstRead) {
  Shader::Register(OutlineShader());
  auto texture = std::make_shared<Texture2D>("role_tex", 2, 2);
  texture->SetPixel32(1, 1, {255, 0, 0, 255});
  Material m("role", Shader::Find("Custom/Outline"));
  m.SetTexture(texture);
  m.SetTextureScale(Material::kMainTexture, {2, 2});
  m.SetColor("_HaloOutlineColor", {1, 0, 0, 1});
  m.SetRenderQueue(3100);
  m.EnableKeyword("_RIM");
  // This shader is not registered and not added to the bundle, so its name is all that the loaded
  // material can know of it.
  Material lost("lost", std::make_shared<Shader>("Custom/NotShipped"));
  const std::filesystem::path path = root / "role.assetbundle";
  // The material goes in before the texture it uses; the link is the texture's name, so the order
  // of adding does not matter.
  ASSERT_TRUE(AssetBundleWriter().Add(m).Add(*texture).Add(lost).Add(Font("ui_font")).WriteFile(path));

  testing_support::LogCapture capture;
  auto bundle = AssetBundle::LoadFromFile(path);
  ASSERT_NE(bundle, nullptr);
  auto loaded = bundle->LoadAsset<Material>("role");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Encode(), m.Encode());
  EXPECT_EQ(loaded->GetShader(), Shader::Find("Custom/Outline"));
  // Equal pointers: the material and a direct LoadAsset give the same texture object, not two
  // decoded copies.
  EXPECT_EQ(loaded->GetTexture(), bundle->LoadAsset<Texture2D>("role_tex"));
  EXPECT_EQ(bundle->LoadAsset<Texture2D>("role_tex")->GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(loaded->GetTextureScale(), (Vector2{2, 2}));
  EXPECT_TRUE(loaded->IsKeywordEnabled("_RIM"));
  EXPECT_NE(bundle->LoadAsset<Font>("ui_font"), nullptr) << "fonts travel in bundles too";
  EXPECT_EQ(loaded->GetRenderQueue(), 3100);
  // An unknown shader stands by its name and declares nothing.
  auto stray = bundle->LoadAsset<Material>("lost");
  EXPECT_EQ(stray->GetShader()->GetName(), "Custom/NotShipped");
  EXPECT_FALSE(stray->HasProperty("_Color"));
  EXPECT_NE(capture.Text().find("\"Custom/NotShipped\" is not known"), std::string::npos);

  // Three ways to be broken: fields left out, a string where a float belongs, and text that is no
  // JSON at all. One bad asset makes the whole bundle fail to open, with a null result and a
  // filled error text.
  for (const char* data : {R"({"shader":"Standard"})", R"({"shader":"Standard","renderQueue":-1,"keywords":[],"floats":{"a":"x"},"vectors":{},"textures":{}})", "not json"}) {
    ASSERT_TRUE(AssetBundleWriter().AddRaw("x", std::string(Material::kBundleType), data).WriteFile(root / "bad.assetbundle"));
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile(root / "bad.assetbundle", &error), nullptr) << data;
    EXPECT_FALSE(error.empty()) << data;
  }
}

}  // namespace
}  // namespace engine
