// The role models of the match by player id: registration, lookups that miss, and removal.
#include "match/LocalModelManager.h"

#include "match/testing/MatchFixture.h"

namespace Match::testing {
namespace {

class LocalModelManagerTest : public MatchFixture {};

TEST_F(LocalModelManagerTest, ScriptsRegisterLookUpAndRemoveModels) {
  auto* first = engine::GameObject::Create("first");
  engine::GameObject::Create("second");
  models->AddModel(1001, first);
  EXPECT_EQ(Run("local m = LocalModelManager.instance m:AddModel(1001, GameObject.Find('second')) "
                "return m:GetModel(1001).name"),
            "second")
      << "a second model under one id replaces the first";
  EXPECT_EQ(Run("return LocalModelManager.instance:GetModel(7) == nil"), "true");
  EXPECT_EQ(models->GetModel(simfw::PlayerSlot::FromIndex(0)), nullptr) << "no running game: no slot's model";
  models->AddModel(1002, first);
  EXPECT_EQ(Run("local n = 0 for id, model in pairs(LocalModelManager.instance:GetAllModel()) do n = n + id end "
                "return n"),
            "2003");

  models->RemoveAllModel();
  engine.Step(kFrame);
  EXPECT_TRUE(models->modelDic.empty());
  EXPECT_EQ(engine::GameObject::Find("first"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("second"), nullptr);
  EXPECT_EQ(Run("return next(LocalModelManager.instance.modelDic) == nil"), "true");
}

TEST_F(LocalModelManagerTest, AModelDestroyedElsewhereReadsAsMissing) {
  auto* model = engine::GameObject::Create("role");
  models->AddModel(5, model);
  engine::Object::Destroy(model);
  engine.Step(kFrame);
  EXPECT_EQ(models->GetModel(5), nullptr);
  EXPECT_EQ(Run("return LocalModelManager.instance:GetModel(5) == nil"), "true");
}

}  // namespace
}  // namespace Match::testing
