/*
 * Checks that an avatar's human flag and bone map come through an asset bundle unchanged, and that
 * faulty bones are refused both by the Avatar constructor, which throws, and by bundle loading,
 * which answers null with an error text.
 */
#include "platform/engine/animation/Avatar.h"

#include <gtest/gtest.h>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

class AvatarTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAnimationTypes(); }
  testing_support::ScratchFolder root{"avatar"};
  Engine engine;
};

TEST_F(AvatarTest, ABundleKeepsTheBodyAndItsBones) {
  const Avatar avatar("ShowAvatar", true, {{"Hips", "Bip001 Pelvis"}, {"Head", "Bip001 Head"}});
  EXPECT_EQ(avatar.BoneOf("Head"), "Bip001 Head");
  // A body part without an entry gives empty text, which cannot be mistaken for a bone because
  // empty bone names are refused.
  EXPECT_EQ(avatar.BoneOf("Tail"), "");
  const std::filesystem::path path = root / "role.assetbundle";
  ASSERT_TRUE(AssetBundleWriter().Add(avatar).Add(Avatar("Prop", false)).WriteFile(path));
  auto bundle = AssetBundle::LoadFromFile(path);
  ASSERT_NE(bundle, nullptr);
  auto loaded = bundle->LoadAsset<Avatar>("ShowAvatar");
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->IsHuman());
  EXPECT_EQ(loaded->Bones(), avatar.Bones());
  EXPECT_FALSE(bundle->LoadAsset<Avatar>("Prop")->IsHuman());
}

TEST_F(AvatarTest, UnnamedBonesAndMalformedDataAreRefused) {
  EXPECT_THROW(Avatar("Bad", true, {{"Hips", ""}}), std::invalid_argument);
  EXPECT_THROW(Avatar("Bad", true, {{"", "Bip001"}}), std::invalid_argument);
  // In turn: a bone without a name, human as text and not a bool, human missing, and text that is
  // not JSON. So human has no default.
  for (const char* data : {R"({"human":true,"bones":{"Hips":""}})", R"({"human":"yes","bones":{}})", R"({"bones":{}})",
                           "not json"}) {
    const std::filesystem::path path = root / "bad.assetbundle";
    ASSERT_TRUE(AssetBundleWriter().AddRaw("x", std::string(Avatar::kBundleType), data).WriteFile(path));
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile(path, &error), nullptr) << data;
    EXPECT_FALSE(error.empty()) << data;
  }
}

}  // namespace
}  // namespace engine
