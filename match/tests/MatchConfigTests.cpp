/*
 * Tests how the match's configuration objects are filled: from asset bundles, from scene template
 * properties and from the scripts' data. Bundle tests write a file into a scratch folder, load it
 * back and compare, which covers defaults for absent keys and the refusal of malformed data. The
 * footballer tests with a script host replace the Lua data tables with small fakes and check the
 * lists and values built from them. Component tests pass property text straight to the component
 * and read the resulting fields.
 */
#include <gtest/gtest.h>

#include "match/config/BattleRolePosConfig.h"
#include "match/config/FootBallDoorFrameConfig.h"
#include "match/config/FootballSceneObjectManager.h"
#include "match/config/FootballerConfig.h"
#include "match/config/GameConfig.h"
#include "match/config/MatchConfigTypes.h"
#include "match/testing/MatchViewHarness.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"

namespace Match {
namespace {

using engine::testing_support::LogCapture;
using engine::testing_support::ScratchFolder;

class MatchConfigTest : public ::testing::Test {
 protected:
  // The types have to be registered before a bundle holding them is loaded. The constructor runs
  // for each test, so registration must stand being repeated within one process.
  MatchConfigTest() { RegisterMatchConfigTypes(); }
  engine::Engine engine;
  ScratchFolder folder{"match-config"};
};

TEST_F(MatchConfigTest, GameConfigKeepsItsDefaultsWhereTheFileIsSilentAndRoundTripsThroughABundle) {
  GameConfig written;
  // One field of each kind is changed: a number, a vector, a member of an array element and an
  // enumeration.
  written.m_GlobalMass = 12.5f;
  written.FootBallPosInGame = {1, 2, 3};
  written.npcs[2].CirTime_RunZ_AI = 0.5f;
  written.roles[1].Type = RoleyType::NPCKeeper;
  ASSERT_TRUE(engine::AssetBundleWriter()
                  .Add(written)
                  .AddRaw("Sparse", std::string(GameConfig::kBundleType), R"({"CameraHeight": 20, "Unknown": 1})")
                  .WriteFile(folder / "config"));
  const auto bundle = engine::AssetBundle::LoadFromFile(folder / "config");
  ASSERT_TRUE(bundle);

  const auto read = bundle->LoadAsset<GameConfig>("GameConfig");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->m_GlobalMass, 12.5f);
  EXPECT_EQ(read->FootBallPosInGame, (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(read->npcs[2].CirTime_RunZ_AI, 0.5f);
  EXPECT_EQ(read->roles[1].Type, RoleyType::NPCKeeper);
  // Comparing the encoded text also covers the fields that are not checked one by one above.
  EXPECT_EQ(read->Encode(), written.Encode());

  const auto sparse = bundle->LoadAsset<GameConfig>("Sparse");
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->CameraHeight, 20);
  // The defaults of the rest: a sample from each group.
  EXPECT_EQ(sparse->NPCEulerAngle2, (engine::Vector3{0, -158.305f, 0}));
  EXPECT_EQ(sparse->CameraLimitRightMaxZ, -142);
  EXPECT_TRUE(sparse->CameraLimitEnable);
  EXPECT_EQ(sparse->m_PickUpBallDis, 1.5f);
  EXPECT_EQ(sparse->m_GlobalMass, 30);
  // The ids count from 1 while the arrays count from 0, so element 0 must have the id 1.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sparse->roles[i].Id, i + 1);
    EXPECT_EQ(sparse->roles[i].Type, RoleyType::mainRole);
    EXPECT_EQ(sparse->npcs[i].Id, i + 1);
    EXPECT_EQ(sparse->npcs[i].Type, RoleyType::NPC);
    EXPECT_EQ(sparse->roles[i].Rotete_StiffnessFactor_AI, 0.15f);
  }
}

TEST_F(MatchConfigTest, GameConfigFieldsAreListedOnceEachInTheAssetOrder) {
  std::vector<std::string> names;
  GameConfig::VisitFields([&](std::string_view name, auto) { names.emplace_back(name); });
  // There are 45 common fields, then 19 for each of three roles and 23 for each of three NPCs: 45
  // + 57 + 69 = 171. A field added to one group shifts the positions checked below.
  ASSERT_EQ(names.size(), 45U + 3 * 19 + 3 * 23);
  EXPECT_EQ(names.front(), "FriendlyPostion1");
  EXPECT_EQ(names[44], "m_GlobalMass");
  EXPECT_EQ(names[45], "Role_RotateSpeed_HasBall_One");
  // Roles are listed whole, one after another, so index 45 + 19 = 64 is the first field of the
  // second role.
  EXPECT_EQ(names[45 + 19], "Role_RotateSpeed_HasBall_Two");
  // Index 45 + 57 + 22 = 124 is the last of the first NPC's 23 fields.
  EXPECT_EQ(names[45 + 3 * 19 + 22], "NPC_Rotete_StiffnessFactor_AI_One");
  EXPECT_EQ(names.back(), "NPC_Rotete_StiffnessFactor_AI_Three");
  // Sorting brings equal names together, so adjacent_find catches any duplicate. It destroys the
  // asset order and therefore comes after the checks by position.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST_F(MatchConfigTest, ABundleWithAMalformedConfigIsRefusedNamingTheAsset) {
  struct Case {
    const char* name;
    std::string_view type;
    const char* data;
  };
  // The four kinds of damage are text where a number belongs, JSON that breaks off, a vector with
  // two components instead of three, and a list where an object is expected.
  for (const Case& c : {Case{"Broken", GameConfig::kBundleType, R"({"CameraHeight": "high"})"},
                        Case{"Cut", FootballerConfig::kBundleType, R"({"roleIdList": [1, 2)"},
                        Case{"Short", FootBallDoorFrameConfig::kBundleType, R"({"leftDoorFrameLeft": [1, 2]})"},
                        Case{"List", GameConfig::kBundleType, "[]"}}) {
    const std::string file = std::string("config-") + c.name;
    // AddRaw writes the text unchecked, so the malformed data gets into the file and is refused
    // only on loading.
    ASSERT_TRUE(engine::AssetBundleWriter().AddRaw(c.name, std::string(c.type), c.data).WriteFile(folder / file));
    std::string error;
    // One bad asset makes the whole bundle fail to load, and the error must name that asset so the
    // author can find it.
    EXPECT_FALSE(engine::AssetBundle::LoadFromFile(folder / file, &error)) << c.name;
    EXPECT_NE(error.find(std::string("malformed asset \"") + c.name + "\""), std::string::npos) << error;
  }
  // A partial goal frame is fine: the rest stays at the origin.
  ASSERT_TRUE(engine::AssetBundleWriter()
                  .AddRaw("Frame", std::string(FootBallDoorFrameConfig::kBundleType), R"({"leftDoorFrameLeft": [1, 2, 3]})")
                  .WriteFile(folder / "frame"));
  const auto bundle = engine::AssetBundle::LoadFromFile(folder / "frame");
  ASSERT_TRUE(bundle);
  const auto frame = bundle->LoadAsset<FootBallDoorFrameConfig>("Frame");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->leftDoorFrameLeft, (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(frame->rightDoorFrameRight, engine::Vector3::Zero());
  LogCapture log;
  // A missing configuration gives an empty pointer and a log line with the name and the type, so
  // callers have to check the result.
  EXPECT_FALSE(LoadMatchConfig<GameConfig>("Nowhere"));
  EXPECT_NE(log.Text().find("match configuration \"Nowhere\" (gameconfig) not found"), std::string::npos);
}

TEST_F(MatchConfigTest, FootballerConfigRoundTripsItsRowsAndRecords) {
  FootballerConfig written;
  written.roleIdList = {3, 1};
  written.roleNameList = {"c", "a"};
  // Rows of four and three values must keep their own lengths: nothing pads or cuts them to a
  // common width.
  written.roleAttrList = {{1, 2, 0, 0}, {5, 0, 0}};
  written.siteScope->HalfGround = 18;
  written.shootBallForceVateFormPower->f3 = 0.25f;
  written.K = 1.5f;
  const auto read = FootballerConfig::Decode("FootballerConfig", written.Encode());
  EXPECT_EQ(read->roleIdList, written.roleIdList);
  EXPECT_EQ(read->roleAttrList, written.roleAttrList);
  EXPECT_EQ(read->siteScope->HalfGround, 18);
  EXPECT_EQ(read->shootBallForceVateFormPower->f3, 0.25f);
  EXPECT_EQ(read->K, 1.5f);
  // roleNum was not changed before encoding, so it must come back with its default of 17.
  EXPECT_EQ(read->roleNum, 17);
}

TEST_F(MatchConfigTest, GetRoleAttrAndGetRoleNameFindTheFirstEntryAndFallBackToTheLastName) {
  FootballerConfig config;
  // With empty lists there is no last name to fall back to, so the name is nullopt and the row is
  // null.
  EXPECT_EQ(config.GetRoleName(1), std::nullopt);
  EXPECT_EQ(config.GetRoleAttr(1), nullptr);
  // Id 4 appears twice and the first entry wins. The unknown id 9 gets the last name, "third", but
  // a null row, so a name alone does not prove that the id is known.
  config.roleIdList = {4, 7, 4};
  config.roleNameList = {"first", "second", "third"};
  config.roleAttrList = {{1}, {2}, {3}};
  struct Case {
    std::int32_t id;
    const char* name;
    const std::vector<float>* row;
  };
  for (const Case& c : {Case{4, "first", &config.roleAttrList[0]}, Case{7, "second", &config.roleAttrList[1]},
                        Case{9, "third", nullptr}}) {
    EXPECT_EQ(config.GetRoleName(c.id), c.name) << c.id;
    // Addresses are compared, not contents: the result must point into roleAttrList. Such a
    // pointer is valid only until the vector reallocates or is rebuilt.
    EXPECT_EQ(config.GetRoleAttr(c.id), c.row) << c.id;
  }
}

// The script host is declared in the derived class, so it is created after the engine and
// destroyed before it.
class FootballerConfigScriptTest : public MatchConfigTest {
 protected:
  Testing::ScriptHost scripts;
};

TEST_F(FootballerConfigScriptTest, UpdateInfoBuildsOneRowPerKnownHeroEachWithItsOwnTalents) {
  // Heroes 1, 3 and 17 are known; hero 3 has one talent fewer than the others.
  ASSERT_EQ(scripts.Run(R"(
    RoomMessageMgr = {GetRoleAttrList = function() return {} end}
    local heroes = {[1] = {"Ada", {0.5, 2}}, [3] = {"Cy", {7}}, [17] = {"Q", {1, 2}}}
    DataManager = {
      GetRoleInfo = function(id) local h = heroes[id] if h then return {rolePlayerId = id, roleName = h[1]} end end,
      GetRoleTalents = function(id)
        local t = {} for i, v in ipairs(heroes[id][2]) do t[i] = {Value = v} end return t
      end,
    })"),
            "");
  FootballerConfig config;
  config.UpdateInfo();
  EXPECT_EQ(config.roleIdList, (std::vector<std::int32_t>{1, 3, 17}));
  EXPECT_EQ(config.roleNameList, (std::vector<std::string>{"Ada", "Cy", "Q"}));
  // Each row is the hero's talents followed by two zeros: {0.5, 2} becomes {0.5, 2, 0, 0}, and {7}
  // becomes {7, 0, 0}. A row that reused the previous one's storage would show leftover values
  // here.
  EXPECT_EQ(config.roleAttrList, (std::vector<std::vector<float>>{{0.5f, 2, 0, 0}, {7, 0, 0}, {1, 2, 0, 0}}));

  // No hero known: empty lists. No attribute list: the rows stay.
  ASSERT_EQ(scripts.Run("DataManager.GetRoleInfo = function() return nil end"), "");
  FootballerConfig none;
  // The stale id must go: an update that finds no heroes clears the lists instead of keeping old
  // entries.
  none.roleIdList = {5};
  none.UpdateInfo();
  EXPECT_TRUE(none.roleIdList.empty() && none.roleNameList.empty() && none.roleAttrList.empty());
  // GetRoleInfo still returns nil here, so going on would empty the lists. That config keeps its
  // three rows shows that the missing attribute list is noticed before anything is cleared.
  ASSERT_EQ(scripts.Run("RoomMessageMgr.GetRoleAttrList = function() return nil end"), "");
  config.UpdateInfo();
  EXPECT_EQ(config.roleIdList.size(), 3U);
}

TEST_F(FootballerConfigScriptTest, AttributeLookupsParseTheScriptsTextAndReadGarbageAsZero) {
  ASSERT_EQ(scripts.Run(R"(
    DataManager = {
      GetRoleAttr = function(id, name)
        if name == "RunRotate" then return "12.5" elseif name == "ShootPower" then return id * 2 end
        return "fast"
      end,
      GetRoleName = function(id) return "hero" .. id end,
    })"),
            "");
  LogCapture log;
  EXPECT_EQ(FootballerConfig::GetRoleAttrFormLuaLayout(3, "RunRotate"), 12.5f);
  // A numeric reply works as well as text: 3 * 2 gives 6.
  EXPECT_EQ(FootballerConfig::GetRoleAttrFormLuaLayout(3, "ShootPower"), 6.0f);
  // "fast" cannot be parsed, so the result is 0 and the log names the call with its arguments. The
  // caller cannot tell this 0 from a real one.
  EXPECT_EQ(FootballerConfig::GetRoleAttrFormLuaLayout(3, "DaiQiuSpeed"), 0.0f);
  EXPECT_NE(log.Text().find("DataManager.GetRoleAttr(3, DaiQiuSpeed)"), std::string::npos);
  EXPECT_EQ(FootballerConfig::GetRoleNameFormLuaLayout(8, "unused"), "hero8");
}

TEST_F(MatchConfigTest, BattleRolePosConfigHasExactDefaultsAndReadsTemplateValues) {
  engine::GameObject* hub = engine::GameObject::Create("Hub");
  auto* config = hub->AddComponent<BattleRolePosConfig>();
  // Fixed-point values built from integer ratios can be compared exactly, with no tolerance: 346 /
  // 10 is 34.6.
  EXPECT_EQ(config->RedPostion1.x, physfix::PhysFixed::FromRatio(346, 10));
  EXPECT_EQ(config->DefBluePostion2.z, physfix::PhysFixed::FromInt(1));
  EXPECT_EQ(config->BlueEulerAngle3.y, physfix::PhysFixed::FromInt(180));
  EXPECT_EQ(config->LinkReconnectionPos.y, physfix::PhysFixed::FromRatio(-156, 100));
  LogCapture log;
  // The first value has blanks after its commas and must still parse. The second has only two
  // components, so the whole field keeps its default, with x still 32.4, and the log names the
  // field.
  config->ReadProperties({{"RedPostion2", "1.5, -2, 0.25"}, {"BluePostion2", "1,2"}});
  EXPECT_EQ(config->RedPostion2, (physfix::PhysVector3{physfix::PhysFixed::FromRatio(3, 2), physfix::PhysFixed::FromInt(-2),
                                                       physfix::PhysFixed::FromRatio(1, 4)}));
  EXPECT_EQ(config->BluePostion2.x, physfix::PhysFixed::FromRatio(324, 10));
  EXPECT_NE(log.Text().find("BattleRolePosConfig.BluePostion2"), std::string::npos);
}

TEST_F(MatchConfigTest, FootballSceneObjectManagerFindsTheObjectsItsTemplateNames) {
  engine::GameObject::Create("RedGoal");
  engine::GameObject* net = engine::GameObject::Create("Net");
  engine::GameObject::Create("Net2");
  engine::GameObject* holder = engine::GameObject::Create("Scene");
  // The holder is inactive while its component is added and given names, so the lookup does not
  // run before the properties are set.
  holder->SetActive(false);
  auto* objects = holder->AddComponent<FootballSceneObjectManager>();
  objects->ReadProperties({{"redGoal", "RedGoal"}, {"footballNet", "Net,Missing,Net2"}});
  // Logging is captured only after the properties were read. The message about "Missing" must
  // therefore come from activation, which is when names are turned into objects.
  LogCapture log;
  holder->SetActive(true);
  EXPECT_EQ(objects->redGoal.Get(), engine::GameObject::Find("RedGoal"));
  EXPECT_FALSE(objects->blueGoal);
  // A name that is not found is skipped and leaves no empty slot: of three names two objects
  // remain, and Net2 moves up to index 1.
  ASSERT_EQ(objects->footballNet.size(), 2U);
  EXPECT_EQ(objects->footballNet[0].Get(), net);
  EXPECT_NE(log.Text().find("no scene object \"Missing\""), std::string::npos);
}

}  // namespace
}  // namespace Match
