#include "framework/scenes/LoadSceneManager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Corvane {
namespace {

using engine::SceneManager;

class LoadSceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    SceneManager::RegisterScene("MainGame", [](engine::Scene) { engine::GameObject::Create("MainGameRoot"); }, 4);
    SceneManager::RegisterScene("Court01_CD", [](engine::Scene) {}, 1);
    // Kept across loads, since the managers live on this object and a scene change would otherwise
    // destroy them halfway through a test.
    engine::Object::DontDestroyOnLoad(engine::GameObject::Create(Facade::kManagerObjectName));
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    scenes = AppFacade::Instance().AddManager<LoadSceneManager>(ManagerName::Scene);
    // The Lua manager has to be added first, as it provides the state that this panel table is
    // defined in.
    ASSERT_TRUE(LuaManager::lua->DoString("shown = {}\n"
                                          "LoadingPanel = { UpdateLoading = function(text, value)\n"
                                          "  shown[#shown + 1] = text .. '=' .. string.format('%.2f', value) end }")
                    .ok);
  }
  void TearDown() override { engine.reset(); }
  // The percent texts the script panel was given, in order.
  std::vector<std::string> Shown() const {
    // Each record has the form text=value and records are joined by blanks, so an item such as
    // "50%=..." yields "50%". The last item has no blank after it: find returns npos, min turns
    // that into the full length, and the loop then ends.
    std::vector<std::string> texts;
    const auto r = LuaManager::lua->DoString("return table.concat(shown, ' ')");
    std::string all = r.values.at(0).ToText();
    for (std::size_t start = 0; start < all.size();) {
      const auto end = std::min(all.find(' ', start), all.size());
      const std::string item = all.substr(start, end - start);
      texts.push_back(item.substr(0, item.find('=')));
      start = end + 1;
    }
    return texts;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Step(0.1f);
  }
  std::unique_ptr<engine::Engine> engine;
  LoadSceneManager* scenes = nullptr;
};

TEST_F(LoadSceneManagerTest, AsyncLoadsReportProgressThenCallBack) {
  std::vector<float> progress;
  int done = 0;
  // Both loads share the counter, so done == 1 shows that the unknown scene did not call back.
  scenes->LoadSceneAsync("MainGame", [&] { ++done; }, [&](float p) { progress.push_back(p); });
  scenes->LoadSceneAsyncOnCall("Nowhere", [&] { ++done; });  // unknown: logged, never called
  Frames(8);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "MainGame");
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.back(), 1.0f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
  // The report before the final 1.0 must be above 0, which rules out a jump straight from nothing
  // to finished.
  EXPECT_GT(progress[progress.size() - 2], 0.0f);

  scenes->LoadSceneAsyncOnCall("Court01_CD", nullptr);  // no action: loads, calls nothing
  Frames(3);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Court01_CD");

  int changed = 0;
  scenes->ChangeScene("MainGame", [&] { ++changed; });
  Frames(1);
  // Another scene change after the handler has fired: if it were still subscribed, changed would
  // reach 2.
  scenes->LoadSceneAsyncOnCall("Court01_CD", nullptr);
  Frames(3);
  EXPECT_EQ(changed, 1);  // the handler goes after its first notification
}

TEST_F(LoadSceneManagerTest, HeldBackLoadShowsHundredPercentOnceAndCallsInThatStep) {
  int called = 0;
  std::size_t shownWhenCalled = 0;
  scenes->LoadSceneAsync("Court01_CD", [&] {
    ++called;
    // Remembers how many texts had been shown at the moment of the call, so that entry
    // shownWhenCalled - 1 is the latest text the player had seen by then.
    shownWhenCalled = Shown().size();
  });
  // The limit of 400 frames keeps a load that never finishes from hanging the run; the two extra
  // frames would expose a second callback or a repeated "100%".
  for (int i = 0; i < 400 && SceneManager::GetActiveScene().Name() != "Court01_CD"; ++i) Frames(1);
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Court01_CD");
  ASSERT_EQ(called, 1);
  const std::vector<std::string> shown = Shown();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "100%"), 1);
  EXPECT_EQ(shown[shownWhenCalled - 1], "100%");
  // The engine jumps to 0.9 at once; the display still moves through intermediate values.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "50%"), shown.end());
  EXPECT_EQ(scenes->CurrentProgress(), 1.0f);
}

}  // namespace
}  // namespace Corvane
