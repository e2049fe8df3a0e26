/*
 * Checks that objects can be built from prefab data by component type name, with their properties
 * read from strings, and that graphics share one default material until they are given another.
 * Both tests call RegisterComponentTypes before they use type names, since lookups by name go
 * through that registration.
 */
#include <gtest/gtest.h>

#include "platform/engine/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTypes.h"

namespace ui {
namespace {

TEST(UiTypes, PrefabsBuildUiObjectsByTypeName) {
  // Must come before Instantiate, which finds "RectTransform", "Image" and the others by these
  // registered names.
  RegisterComponentTypes();
  engine::Engine engine;
  engine::PrefabNode button;
  button.name = "Console_Button";
  button.transformType = "RectTransform";
  // Properties are text, and the components parse them: "0,1" becomes the anchor (0, 1) and
  // "80,40" the size delta that is checked below.
  button.transformProperties = {{"anchorMin", "0,1"}, {"anchorMax", "0,1"}, {"sizeDelta", "80,40"}};
  button.components = {{"Image", {{"sprite", "console"}, {"color", "1,0,0,1"}}}, {"Button", {{"interactable", "false"}}}};
  engine::PrefabNode panel;
  panel.name = "StartLoadingPanel";
  panel.transformType = "RectTransform";
  // An unknown component name must not stop the prefab. The canvas beside it and the child below
  // are still made.
  panel.components = {{"Canvas", {{"sortingOrder", "3"}}}, {"NoSuchComponent", {}}};
  // The node is copied into the parent, so the button has to be filled in completely before this
  // line.
  panel.children.push_back(button);

  engine::GameObject* go = engine::Prefab("StartLoadingPanel", panel).Instantiate();
  EXPECT_NE(dynamic_cast<RectTransform*>(go->GetTransform()), nullptr);
  EXPECT_NE(go->GetComponent<Canvas>(), nullptr);
  engine::Transform* child = go->GetTransform()->Find("Console_Button");
  ASSERT_NE(child, nullptr);
  EXPECT_NE(dynamic_cast<RectTransform*>(child), nullptr);
  ASSERT_NE(child->GetComponent<Image>(), nullptr);
  EXPECT_EQ(child->GetComponent<Image>()->Sprite(), "console");
  EXPECT_EQ(child->GetComponent<Image>()->GetColor(), (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(child->GetComponent<Button>()->IsInteractable());
  EXPECT_EQ(dynamic_cast<RectTransform*>(child)->SizeDelta(), (Vector2{80, 40}));
  EXPECT_EQ(dynamic_cast<RectTransform*>(child)->AnchorMin(), (Vector2{0, 1}));
  EXPECT_EQ(go->GetComponent<Canvas>()->SortingOrder(), 3);
  EXPECT_EQ(child->GetGameObject()->GetComponent("Button"), child->GetComponent<Button>());
  // A lookup by name answers for the type that was registered under that name, so asking for
  // "Selectable" does not find the Button.
  EXPECT_EQ(child->GetGameObject()->GetComponent("Selectable"), nullptr);  // only registered names
}

// A graphic without a material of its own reports the shared default, not null, so code that draws
// it can rely on getting a material.
TEST(UiTypes, GraphicsDrawWithTheDefaultMaterialUntilGivenTheirOwn) {
  RegisterComponentTypes();
  engine::Engine engine;
  auto* go = engine::GameObject::Create("Item");
  auto* image = go->AddComponent<Image>();
  auto* text = go->AddComponent<Text>();
  EXPECT_EQ(image->GetMaterial(), Graphic::DefaultMaterial());
  EXPECT_EQ(image->GetMaterial(), text->GetMaterial()) << "one default for every graphic";
  EXPECT_EQ(Graphic::DefaultMaterial()->GetShader()->GetName(), "UI/Default");
  // Built on the default's shader, so the two materials differ as objects and not in how they
  // draw. The comparison below is one of identity.
  auto own = std::make_shared<engine::Material>("Own", Graphic::DefaultMaterial()->GetShader());
  image->SetMaterial(own);
  EXPECT_EQ(image->GetMaterial(), own);
  // Null means "back to the default", it does not leave the graphic without a material.
  image->SetMaterial(nullptr);
  EXPECT_EQ(image->GetMaterial(), Graphic::DefaultMaterial());
  go->AddComponent<Mask>();
  EXPECT_NE(dynamic_cast<Mask*>(go->GetComponent("Mask")), nullptr) << "registered by name";
}

}  // namespace
}  // namespace ui
