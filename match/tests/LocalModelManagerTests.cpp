// The role models of the match by player id: registration (also of a whole dictionary by the
// scripts), lookups by id and by slot, lookups that miss, and removal.
#include "match/LocalModelManager.h"

#include "match/testing/MatchFixture.h"
#include "match/views/RoleManager.h"

namespace Match::testing {
namespace {

// The tests use what MatchFixture provides: the engine, the shared models manager and Run, which
// executes Lua and returns its result as text.
class LocalModelManagerTest : public MatchFixture {};

TEST_F(LocalModelManagerTest, ScriptsRegisterLookUpAndRemoveModels) {
  auto* first = engine::GameObject::Create("first");
  engine::GameObject::Create("second");
  models->AddModel(1001, first);
  // The script replaces the entry made from C++, so both sides must work on one dictionary. From
  // here "first" is registered nowhere until it is added again under 1002.
  EXPECT_EQ(Run("local m = LocalModelManager.instance m:AddModel(1001, GameObject.Find('second')) "
                "return m:GetModel(1001).name"),
            "second")
      << "a second model under one id replaces the first";
  EXPECT_EQ(Run("return LocalModelManager.instance:GetModel(7) == nil"), "true");
  EXPECT_EQ(models->GetModel(simfw::PlayerSlot::FromIndex(0)), nullptr) << "no model bound to the slot";
  models->AddModel(1002, first);
  // Summing the keys checks the contents without relying on the order of pairs: 1001 + 1002 =
  // 2003.
  EXPECT_EQ(Run("local n = 0 for id, model in pairs(LocalModelManager.instance:GetAllModel()) do n = n + id end "
                "return n"),
            "2003");

  models->RemoveAllModel();
  // The objects are looked up by name only after a frame step, which gives the destruction of both
  // models time to finish.
  engine.Step(kFrame);
  EXPECT_TRUE(models->modelDic.empty());
  EXPECT_EQ(engine::GameObject::Find("first"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("second"), nullptr);
  EXPECT_EQ(Run("return next(LocalModelManager.instance.modelDic) == nil"), "true");
}

TEST_F(LocalModelManagerTest, ScriptsWriteTheDictionaryAndASlotFindsTheModelBoundToIt) {
  auto* a = engine::GameObject::Create("a");
  auto* b = engine::GameObject::Create("b");
  // Only b carries a RoleManager, so the search by slot has to pass over a, which has none,
  // without failing.
  b->AddComponent<RoleManager>()->playerRef = simfw::PlayerSlot::FromIndex(3);
  // The entry under 1 is there to disappear: a merge with the scripts' table would leave three
  // entries, not two.
  models->AddModel(1, engine::GameObject::Create("replaced"));
  EXPECT_EQ(
      Run("LocalModelManager.instance.modelDic = {[7] = GameObject.Find('a'), [9] = GameObject.Find('b')} "
          "return LocalModelManager.instance:GetModel(9).name"),
      "b");
  ASSERT_EQ(models->modelDic.size(), 2U) << "the scripts' table replaces the dictionary";
  EXPECT_EQ(models->GetModel(7), a);
  EXPECT_EQ(models->GetModel(simfw::PlayerSlot::FromIndex(3)), b);
  EXPECT_EQ(models->GetModel(simfw::PlayerSlot::FromIndex(4)), nullptr);
  EXPECT_NE(Run("LocalModelManager.instance.modelDic = {x = GameObject.Find('a')}").find("error"),
            std::string::npos);
  EXPECT_EQ(models->modelDic.size(), 2U) << "a table of other keys is refused whole";
}

TEST_F(LocalModelManagerTest, AModelDestroyedElsewhereReadsAsMissing) {
  auto* model = engine::GameObject::Create("role");
  models->AddModel(5, model);
  // The manager is not told of this destruction. The entry under 5 was never removed, yet it must
  // read as null in C++ and as nil in Lua.
  engine::Object::Destroy(model);
  engine.Step(kFrame);
  EXPECT_EQ(models->GetModel(5), nullptr);
  EXPECT_EQ(Run("return LocalModelManager.instance:GetModel(5) == nil"), "true");
}

}  // namespace
}  // namespace Match::testing
