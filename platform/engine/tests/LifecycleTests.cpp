/*
 * Runs small object trees through Engine::Step and compares the order of behaviour hooks with
 * expected lists. Recorder behaviours, the extension probe and several lambdas append to the
 * vector that the global journal points to, which the Lifecycle fixture sets to its own log for
 * the length of a test. Static calls such as GameObject::Create name no engine and act on the
 * current one, which in the table test is the engine built for that case. Further tests cover
 * exceptions, pumps, weak handles and lookups.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

// Null outside SetUp and TearDown, so writers that can run at other times test it first. The
// fixture's engine is destroyed after TearDown, and any hook fired then writes nothing.
std::vector<std::string>* journal = nullptr;

// Writes "<object>:<hook>" for every hook; `onUpdate` lets a case act in the middle of a frame.
class Recorder : public Behaviour {
 public:
  // Gets the recorder itself, so that a callback can clear onUpdate and thus act in one frame
  // only.
  std::function<void(Recorder&)> onUpdate;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(GetGameObject()->GetName() + ":" + hook);
  }
};

// Destroys its own object as soon as it wakes.
class SelfDestroying : public Recorder {
 protected:
  void Awake() override {
    // Noted before the destroy, so that Awake leads the expected list.
    Recorder::Awake();
    Object::Destroy(GetGameObject());
  }
};

// log is declared before engine and therefore outlives it.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> log;
  Engine engine;
};

using Script = std::function<void(Engine&)>;

// One table row: script acts on a fresh engine, after which the log must equal expected exactly,
// with no extra entries.
struct LifecycleCase {
  const char* name;
  Script script;
  std::vector<std::string> expected;
};

TEST_F(Lifecycle, HookSequences) {
  constexpr float kDt = 0.02f;  // one fixed step per frame
  const LifecycleCase cases[] = {
      {"create then two frames",
       [](Engine& e) {
         GameObject::Create("A")->AddComponent<Recorder>();
         e.Step(kDt);
         e.Step(kDt);
       },
       {"A:Awake", "A:OnEnable", "A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate", "A:FixedUpdate", "A:Update",
        "A:LateUpdate"}},
      {"added to an inactive object waits for activation",
       [](Engine& e) {
         GameObject* go = GameObject::Create("A");
         go->SetActive(false);
         go->AddComponent<Recorder>();
         e.Step(kDt);
         // Marks the moment before activation: the frame already run must have logged nothing
         // ahead of it.
         journal->push_back("--");
         // Awake and OnEnable run inside this call. No step follows, so Start is not expected.
         go->SetActive(true);
       },
       {"--", "A:Awake", "A:OnEnable"}},
      {"disabled by another component in the middle of a frame",
       [](Engine& e) {
         auto* a = GameObject::Create("A")->AddComponent<Recorder>();
         auto* b = GameObject::Create("B")->AddComponent<Recorder>();
         e.Step(kDt);
         journal->clear();
         // A has had its Update by the time B's runs, so OnDisable follows at once and A is
         // missing from this frame's LateUpdate on.
         b->onUpdate = [a](Recorder&) { a->SetEnabled(false); };
         e.Step(kDt);
         e.Step(kDt);
       },
       {"A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:OnDisable", "B:LateUpdate", "B:FixedUpdate",
        "B:Update", "B:LateUpdate"}},
      {"destroyed in the middle of a frame: still there until its end",
       [](Engine& e) {
         auto* a = GameObject::Create("A")->AddComponent<Recorder>();
         auto* b = GameObject::Create("B")->AddComponent<Recorder>();
         e.Step(kDt);
         journal->clear();
         b->onUpdate = [a](Recorder& self) {
           Object::Destroy(a->GetGameObject());
           // Cleared last, since this drops the running lambda together with its captured pointer.
           self.onUpdate = nullptr;
         };
         e.Step(kDt);
         e.Step(kDt);
       },
       {"A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate", "A:OnDisable",
        "A:OnDestroy", "B:FixedUpdate", "B:Update", "B:LateUpdate"}},
      {"destroying a parent takes its children, parent first",
       [](Engine& e) {
         GameObject* parent = GameObject::Create("P");
         parent->AddComponent<Recorder>();
         GameObject::Create("C", parent->GetTransform())->AddComponent<Recorder>();
         // Drops the Awake and OnEnable entries, leaving just the teardown to compare.
         journal->clear();
         Object::Destroy(parent);
         // The hooks have already run, as destruction outside a frame is immediate. The step shows
         // that neither object gets another call.
         e.Step(kDt);
       },
       {"P:OnDisable", "P:OnDestroy", "C:OnDisable", "C:OnDestroy"}},
      {"a component added during Update starts next frame",
       [](Engine& e) {
         auto* a = GameObject::Create("A")->AddComponent<Recorder>();
         e.Step(kDt);
         journal->clear();
         a->onUpdate = [](Recorder& self) {
           self.onUpdate = nullptr;
           // N wakes and is enabled inside AddComponent but misses this frame's LateUpdate. Its
           // Start comes at the beginning of the next frame, ahead of all fixed updates.
           GameObject::Create("N")->AddComponent<Recorder>();
         };
         e.Step(kDt);
         e.Step(kDt);
       },
       {"A:FixedUpdate", "A:Update", "N:Awake", "N:OnEnable", "A:LateUpdate", "N:Start", "A:FixedUpdate",
        "N:FixedUpdate", "A:Update", "N:Update", "A:LateUpdate", "N:LateUpdate"}},
      {"destroyed in its own Awake: the add completes, then the object goes",
       [](Engine& e) {
         GameObject::Create("S")->AddComponent<SelfDestroying>();
         // The destroy requested in Awake waits for OnEnable but is carried out before
         // AddComponent returns, so the lookup already fails here without a step.
         journal->push_back(GameObject::Find("S") ? "S:alive" : "S:gone");
         e.Step(kDt);
       },
       {"S:Awake", "S:OnEnable", "S:OnDisable", "S:OnDestroy", "S:gone"}},
      {"deactivating a parent disables the children; pause reaches only enabled ones",
       [](Engine& e) {
         GameObject* parent = GameObject::Create("P");
         GameObject* child = GameObject::Create("C", parent->GetTransform());
         child->AddComponent<Recorder>();
         journal->clear();
         parent->SetActive(false);
         // C is inactive at this point and gets no Pause. It is active again before the second
         // call, so Resume does arrive.
         e.SetApplicationPaused(true);
         parent->SetActive(true);
         e.SetApplicationPaused(false);
       },
       {"C:OnDisable", "C:OnEnable", "C:Resume"}},
  };
  for (const LifecycleCase& c : cases) {
    // Also wipes whatever hooks logged while the previous case's engine was being destroyed.
    log.clear();
    Engine local;  // each case in a fresh engine
    c.script(local);
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

class Bomb : public Behaviour {
 protected:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, ExceptionInOneHookIsLoggedWithTheObjectNameAndOthersRun) {
  testing_support::LogCapture capture;
  // Created first, so that its Update throws before the Recorder's turn comes. The Recorder's
  // entries then prove that the frame went on.
  GameObject::Create("Bomb")->AddComponent<Bomb>();
  GameObject::Create("After")->AddComponent<Recorder>();
  engine.Step(0.02f);
  EXPECT_NE(std::find(log.begin(), log.end(), "After:Update"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "After:LateUpdate"), log.end());
  const std::string text = capture.Text();
  EXPECT_NE(text.find("Update"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Bomb\""), std::string::npos) << text;
  EXPECT_NE(text.find("boom"), std::string::npos) << text;
}

class StepProbe : public EngineExtension {
 public:
  void FixedStep() override {
    if (journal) journal->push_back("extension:FixedStep");
  }
};

TEST_F(Lifecycle, ExtensionsStepAfterFixedUpdateAndTheHooksTheyRunAreIsolated) {
  auto* a = GameObject::Create("A")->AddComponent<Recorder>();
  // The first request creates the probe and makes it part of every step; nothing else registers
  // it.
  StepProbe& probe = engine.Extension<StepProbe>();
  EXPECT_EQ(&probe, &engine.Extension<StepProbe>());  // one per engine
  // Removes Awake and OnEnable. Start is still pending and so appears in the next list.
  log.clear();
  engine.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "A:FixedUpdate", "extension:FixedStep", "A:Update",
                                           "A:LateUpdate"}));

  log.clear();
  testing_support::LogCapture capture;
  // RunHook gives the lambda the treatment of a real hook: the destroy waits until the lambda has
  // ended, even outside Step, and the exception is logged under the given name without stopping
  // that destroy.
  engine.RunHook(*a, "OnProbe", [&] {
    Object::Destroy(a->GetGameObject());
    log.push_back(GameObject::Find("A") ? "A:still there" : "A:gone");
    throw std::runtime_error("probe failed");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"A:still there", "A:OnDisable", "A:OnDestroy"}));
  const std::string text = capture.Text();
  EXPECT_NE(text.find("OnProbe"), std::string::npos) << text;
  EXPECT_NE(text.find("probe failed"), std::string::npos) << text;
}

TEST_F(Lifecycle, PumpsRunEveryFrameBeforeUpdateInTheOrderAdded) {
  testing_support::LogCapture capture;
  GameObject::Create("A")->AddComponent<Recorder>();
  // Captured by reference because the id is known only once AddPump has returned; the pump first
  // runs later, inside Step.
  Engine::PumpId self = 0;
  Engine::PumpId later = 0;
  engine.AddPump("first", [] { journal->push_back("first"); });
  // Throws in every frame. The pumps added after it must still run, as the "once" entry shows.
  engine.AddPump("bomb", [] { throw std::runtime_error("pump boom"); });
  self = engine.AddPump("once", [&] {
    journal->push_back("once");
    engine.RemovePump(self);  // a pump may remove itself
    // Added while the pumps are running, so it waits for the next frame. The pump entries are
    // first and once in frame one, first and later in frame two, and first alone after the
    // removal.
    later = engine.AddPump("later", [] { journal->push_back("later"); });
  });
  engine.Step(0.02f);
  engine.Step(0.02f);
  engine.RemovePump(later);
  engine.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Awake", "A:OnEnable", "A:Start", "A:FixedUpdate", "first",
                                           "once", "A:Update", "A:LateUpdate", "A:FixedUpdate", "first",
                                           "later", "A:Update", "A:LateUpdate", "A:FixedUpdate", "first",
                                           "A:Update", "A:LateUpdate"}));
  EXPECT_NE(capture.Text().find("pump bomb: pump boom"), std::string::npos) << capture.Text();
}

TEST_F(Lifecycle, WeakHandlesReadNullOnceDestroyed) {
  GameObject* go = GameObject::Create("A");
  auto* recorder = go->AddComponent<Recorder>();
  Ref<GameObject> object = go;
  Ref<Recorder> component = recorder;
  Ref<Recorder> none;
  EXPECT_FALSE(none);

  recorder->onUpdate = [](Recorder& self) {
    Object::Destroy(self.GetGameObject());
    // Inside a frame the object is only marked, so it can still be used here. The handles turn
    // false by the end of the step.
    EXPECT_TRUE(self.GetGameObject()->IsDestroyPending());
  };
  engine.Step(0.02f);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_EQ(GameObject::Find("A"), nullptr);

  // Outside a frame destruction is immediate; destroying twice or null is harmless.
  GameObject* other = GameObject::Create("B");
  auto* removed = other->AddComponent<Recorder>();
  Ref<Recorder> removedRef = removed;
  // Destroying a component takes it off its object and leaves the object alive.
  Object::Destroy(removed);
  Object::Destroy(nullptr);
  EXPECT_FALSE(removedRef);
  EXPECT_EQ(other->GetComponent<Recorder>(), nullptr);
  Object::Destroy(other->GetTransform());  // refused: the object stays
  EXPECT_TRUE(Ref<GameObject>(other));
}

TEST_F(Lifecycle, FindByNamePathAndTagSkipsInactive) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", root->GetTransform());
  GameObject* leaf = GameObject::Create("Leaf", mid->GetTransform());
  leaf->SetTag("Player");
  auto* recorder = leaf->AddComponent<Recorder>();

  EXPECT_EQ(GameObject::Find("Leaf"), leaf);
  // Without a leading slash a path may begin at any level; Mid is itself a child of Root.
  EXPECT_EQ(GameObject::Find("Mid/Leaf"), leaf);
  EXPECT_EQ(GameObject::Find("/Root/Mid/Leaf"), leaf);
  EXPECT_EQ(GameObject::Find("/Mid/Leaf"), nullptr);  // anchored at a root
  // Each part must be a direct child of the one before, and Leaf sits under Mid.
  EXPECT_EQ(GameObject::Find("Root/Leaf"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), recorder);
  // The search starts at the component's own object, so it finds Leaf's Transform and not Mid's.
  EXPECT_EQ(recorder->GetComponentInParent<Transform>(), leaf->GetTransform());
  EXPECT_EQ(root->GetTransform()->Find("Mid/Leaf"), leaf->GetTransform());

  root->SetActive(false);
  // Deactivating Root leaves Leaf's own flag set. The scene-wide lookups go by the state of the
  // whole chain, so they stop finding Leaf.
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), recorder);
  EXPECT_EQ(root->GetTransform()->Find("Mid/Leaf"), leaf->GetTransform());  // inactive included
}

}  // namespace
}  // namespace engine
