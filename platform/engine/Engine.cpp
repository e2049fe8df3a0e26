/*
 * Drives the main loop and the life of objects and behaviours. Step advances the clock, runs the
 * due fixed steps, then pumps, Update, routines, async operations, LateUpdate, the GUI pass and
 * last the queued destruction and scene loads. Behaviour hooks run through Call, which logs
 * exceptions and counts nesting in hookDepth_. While that count is above zero, freed objects and
 * behaviours only leave null slots, which Compact closes up later, so index loops stay valid.
 * Engines nest: the newest is current and has to be destroyed first.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>
#include <thread>

#include <spdlog/spdlog.h>

#include "platform/engine/AssetRegistry.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyVersion.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/SceneManager.h"

namespace engine {
namespace {

Engine* current = nullptr;

std::filesystem::path PrefsFileFor(const EngineConfig& config) {
  if (!config.prefsFile.empty()) return config.prefsFile;
  if (config.paths.persistentDataPath.empty()) return {};
  return config.paths.persistentDataPath / "prefs.json";
}

// Pre-order walk of a subtree (parent before children, children in sibling order).
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* child : go.GetTransform()->Children()) CollectSubtree(*child->GetGameObject(), out);
}

}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      targetFrameRate_(config_.targetFrameRate),
      reachability_(config_.reachability),
      previous_(current),
      routines_(std::make_unique<detail::RoutineRunner>()),
      input_(std::make_unique<InputState>()),
      prefs_(std::make_unique<PrefsStore>(PrefsFileFor(config_))),
      scenes_(std::make_unique<SceneSystem>()),
      gui_(std::make_unique<detail::GUIFrame>()),
      assets_(std::make_unique<AssetRegistry>()) {
  time_.fixedDeltaTime = config_.fixedDeltaTime;
  time_.maximumDeltaTime = config_.maximumDeltaTime;
  current = this;
}

Engine::~Engine() {
  assert(current == this && "engines must be destroyed in reverse order of creation");
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enableCalled_) Call(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
  }
  ++hookDepth_;  // keep destruction below from re-entering the queue processing
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    // Only roots are taken, since DestroyNow covers the subtree; objects that hooks create
    // meanwhile are appended and reached by this loop too.
    if (go && !go->GetTransform()->Parent()) DestroyNow(*go);
  }
  --hookDepth_;
  destroyQueue_.clear();
  pendingStart_.clear();
  operations_.clear();
  routines_.reset();
  if (prefs_->IsDirty()) static_cast<void>(prefs_->Save());
  // Restored last, so hooks and routine cleanup above still find this engine through Current().
  current = previous_;
}

Engine& Engine::Current() noexcept {
  assert(current && "no engine is running");
  return *current;
}

Engine* Engine::TryCurrent() noexcept { return current; }

// Runs f as a hook. Exceptions are logged and stop here, so LeaveHook is reached and hookDepth_
// stays balanced.
template <class F>
void Engine::Call(Behaviour& b, const char* hook, F&& f) {
  EnterHook();
  try {
    f();
  } catch (const std::exception& e) {
    spdlog::error("{} of {} on \"{}\" failed: {}", hook, b.TypeName(), b.GetGameObject()->GetName(), e.what());
  } catch (...) {
    spdlog::error("{} of {} on \"{}\" failed with an unknown exception", hook, b.TypeName(),
                  b.GetGameObject()->GetName());
  }
  LeaveHook();
}

void Engine::LeaveHook() {
  --hookDepth_;
  // Destroy called from a hook that ran outside any frame takes effect once that call returns.
  if (hookDepth_ != 0 || inFrame_) return;
  if (!destroyQueue_.empty()) ProcessDestroyQueue();
  scenes_->RunPendingLoads();
}

GameObject* Engine::Adopt(std::unique_ptr<GameObject> object) {
  object->engineIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  return objects_.back().get();
}

void Engine::Register(Behaviour& b) {
  b.engineIndex_ = behaviours_.size();
  behaviours_.push_back(&b);
}

void Engine::Unregister(Behaviour& b) {
  if (b.startedRoutines_) routines_->StopAll(b);
  // The slot is nulled, not erased, because loops and the engineIndex_ of other behaviours rely on
  // positions until Compact.
  behaviours_[b.engineIndex_] = nullptr;
  needsCompaction_ = true;
}

void Engine::Awaken(Behaviour& b) {
  if (b.awoken_) return;
  // Set before the hook, so a nested activation during Awake cannot run it twice.
  b.awoken_ = true;
  Call(b, "Awake", [&b] { b.Awake(); });
}

void Engine::Enable(Behaviour& b) {
  if (b.enableCalled_) return;
  b.enableCalled_ = true;
  // startQueued_ keeps a behaviour that is switched off and on before its Start from entering the
  // queue twice.
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    pendingStart_.emplace_back(&b);
  }
  Call(b, "OnEnable", [&b] { b.OnEnable(); });
}

void Engine::Disable(Behaviour& b) {
  if (!b.enableCalled_) return;
  // Cleared before the hook, so IsActiveAndEnabled is already false inside OnDisable and a nested
  // call does nothing.
  b.enableCalled_ = false;
  Call(b, "OnDisable", [&b] { b.OnDisable(); });
}

void Engine::OnHierarchyActiveChanged(GameObject& root) {
  const HookScope scope(*this);
  // Settle the flags of the whole subtree first, then run the hooks of the objects that changed,
  // parents first, so hooks see a consistent hierarchy.
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // Held as Ref because a hook may destroy objects that are still to come.
  std::vector<Ref<GameObject>> changed;
  for (GameObject* go : subtree) {
    const Transform* parent = go->GetTransform()->Parent();
    // The parent's flag is already settled because the walk lists parents first: under a root just
    // switched off, a child with activeSelf_ true gets true && false, so false.
    const bool now = go->activeSelf_ && (!parent || parent->GetGameObject()->activeInHierarchy_);
    if (now != go->activeInHierarchy_) {
      go->activeInHierarchy_ = now;
      changed.emplace_back(go);
    }
  }
  for (const Ref<GameObject>& ref : changed) {
    GameObject* go = ref.Get();
    if (!go) continue;
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
      if (!b) continue;
      if (go->activeInHierarchy_) {
        Awaken(*b);
        // Checked again because Awake may have disabled the behaviour or deactivated its object.
        if (b->enabled_ && go->activeInHierarchy_) Enable(*b);
      } else {
        Disable(*b);
        // Deactivating the object ends its routines; SetEnabled(false) alone leaves them running.
        if (b->startedRoutines_) routines_->StopAll(*b);
      }
    }
  }
}

void Engine::OnChildrenChanged(Transform& parent) {
  GameObject* go = parent.GetGameObject();
  if (go->destroyPending_) return;
  const HookScope scope(*this);
  for (std::size_t i = 0; i < go->components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
    if (b && b->enableCalled_) Call(*b, "OnTransformChildrenChanged", [b] { b->OnTransformChildrenChanged(); });
  }
}

void Engine::QueueDestroy(Object& object) {
  // The object is marked at once, but its destruction waits for the end of the frame or of the
  // outermost hook. An object queued twice is destroyed once, as the second Ref comes back null.
  object.destroyPending_ = true;
  destroyQueue_.emplace_back(&object);
  if (!inFrame_ && hookDepth_ == 0) ProcessDestroyQueue();
}

void Engine::DestroyImmediately(Object& object) {
  object.destroyPending_ = true;
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyNow(*go);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    DestroyNow(*component);
  }
  Compact();  // waits while hooks run
}

void Engine::ProcessDestroyQueue() {
  ++hookDepth_;
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    // Swapped out so that hooks can queue more objects; those form the next batch, and the loop
    // ends when none are left.
    batch.swap(destroyQueue_);
    for (const Ref<Object>& ref : batch) {
      Object* object = ref.Get();
      if (!object) continue;
      if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(*go);
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyNow(*component);
      }
    }
  }
  --hookDepth_;
  if (hookDepth_ == 0) Compact();
}

// Works in two stages: the end-of-life hooks run parents first while the subtree is still linked,
// then Free takes it apart.
void Engine::DestroyNow(GameObject& object) {
  const HookScope scope(*this);
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
  for (const Ref<GameObject>& ref : refs) {
    GameObject* go = ref.Get();
    if (!go) continue;
    go->destroyPending_ = true;
    for (std::size_t i = 0; i < go->components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) EndLife(*b);
  }
  // An OnDestroy hook may have destroyed this same object already, which leaves the Ref empty.
  if (Ref<GameObject>(&object)) Free(object);
}

// Order matters: routines stop first, then OnDisable, then OnDestroy, which a behaviour that never
// awoke does not get.
void Engine::EndLife(Behaviour& b) {
  if (b.startedRoutines_) routines_->StopAll(b);
  Disable(b);
  if (b.awoken_) Call(b, "OnDestroy", [&b] { b.OnDestroy(); });
}

void Engine::Free(GameObject& object) {
  // Objects created under the subtree by its own OnDestroy hooks go with it (without hooks).
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  Transform* parent = object.GetTransform()->Parent();
  // Unlinked before the old parent is notified, so its hooks see the children without this object.
  object.GetTransform()->Unlink();
  if (parent) OnChildrenChanged(*parent);
  // The whole subtree is cut loose before its objects are freed, so no Ref or transform leads to
  // one freed in the loop below.
  for (GameObject* go : subtree) {
    for (auto& c : go->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) Unregister(*b);
      c->link_->object = nullptr;
    }
    go->link_->object = nullptr;
    go->transform_->children_.clear();
    go->transform_->parent_ = nullptr;
  }
  for (GameObject* go : subtree) objects_[go->engineIndex_].reset();
  BumpHierarchyVersion();
  needsCompaction_ = true;
}

void Engine::DestroyNow(Component& component) {
  const HookScope scope(*this);
  GameObject* go = component.gameObject_;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    EndLife(*b);
    // OnDestroy may have destroyed the component itself; carrying on would unregister it twice.
    if (!Ref<Component>(&component)) return;
    Unregister(*b);
  }
  component.link_->object = nullptr;
  auto& list = go->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }),
             list.end());
  BumpHierarchyVersion();
}

void Engine::Compact() {
  if (!needsCompaction_ || hookDepth_ > 0) return;
  needsCompaction_ = false;
  std::erase(behaviours_, nullptr);
  std::erase_if(objects_, [](const auto& o) { return !o; });
  // Positions have moved: slots A, null, B become A, B, and B's index goes from 2 to 1.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->engineIndex_ = i;
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->engineIndex_ = i;
}

void Engine::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    // Behaviours enabled by a Start hook are queued anew and started in the next round of this
    // same call.
    batch.swap(pendingStart_);
    for (const Ref<Behaviour>& ref : batch) {
      Behaviour* b = ref.Get();
      if (!b) continue;
      b->startQueued_ = false;
      // A behaviour disabled before its turn is dropped here; its cleared startQueued_ lets the
      // next Enable queue it again.
      if (b->started_ || !b->enableCalled_) continue;
      b->started_ = true;
      Call(*b, "Start", [b] { b->Start(); });
    }
  }
}

template <void (Behaviour::*Hook)(), std::uint8_t Bit>
void Engine::RunPhase(const char* name) {
  // Behaviours added during the phase wait for the next frame (they are not started yet).
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    // A hook that is not overridden runs once, sets its bit in unusedHooks_ and is skipped from
    // then on.
    if (b && b->started_ && b->enableCalled_ && !(b->unusedHooks_ & Bit)) Call(*b, name, [b] { (b->*Hook)(); });
  }
}

void Engine::Step(float deltaSeconds) {
  assert(!inFrame_ && "Step called from inside a frame");
  inFrame_ = true;
  const float dt = std::max(0.0f, deltaSeconds);
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  t.realtime += dt;
  // The cap comes before the scale: a step of 1 s with maximumDeltaTime 0.25 and timeScale 2 gives
  // deltaTime 0.5, while unscaledDeltaTime stays 1.
  t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  const float frameDelta = t.deltaTime;
  const double frameTime = t.time;
  // A small slack keeps float steps such as 0.02 from losing a fixed step to rounding.
  while (t.fixedDeltaTime > 0.0f && t.fixedTime + t.fixedDeltaTime <= frameTime + 1e-6) {
    // With a fixed step of 0.02, fixedTime 0 and a frame time of 0.05, steps run at 0.02 and 0.04
    // and the other 0.01 carries over. A fixedDeltaTime of 0 turns fixed steps off, where the loop
    // would otherwise not end.
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedTimeStep = true;
    // Fixed-step hooks read the same time fields as Update, so these hold the fixed values until
    // the frame's own are put back after the loop.
    t.deltaTime = t.fixedDeltaTime;
    t.time = t.fixedTime;
    RunPendingStarts();
    RunPhase<&Behaviour::FixedUpdate, Behaviour::kFixedUpdateHook>("FixedUpdate");
    // By index: a step may make further extensions.
    for (std::size_t i = 0; i < extensions_.size(); ++i) extensions_[i].second->FixedStep();
    routines_->Advance(detail::RoutineRunner::Phase::FixedStep, t);
    t.inFixedTimeStep = false;
  }
  t.deltaTime = frameDelta;
  t.time = frameTime;

  input_->BeginFrame();
  RunPumps();
  RunPendingStarts();
  RunPhase<&Behaviour::Update, Behaviour::kUpdateHook>("Update");
  routines_->Advance(detail::RoutineRunner::Phase::Update, t);
  const std::size_t operationCount = operations_.size();
  for (std::size_t i = 0; i < operationCount; ++i) {
    std::shared_ptr<AsyncOperation> op = operations_[i];
    if (!op->IsDone()) op->Advance();
  }
  std::erase_if(operations_, [](const auto& op) { return op->IsDone(); });
  RunPhase<&Behaviour::LateUpdate, Behaviour::kLateUpdateHook>("LateUpdate");
  gui_->Begin();
  RunPhase<&Behaviour::OnGUI, Behaviour::kGUIHook>("OnGUI");
  routines_->Advance(detail::RoutineRunner::Phase::EndOfFrame, t);
  ProcessDestroyQueue();
  scenes_->RunPendingLoads();
  // A second pass takes what the loads queued, since QueueDestroy only queues while inFrame_ is
  // set.
  ProcessDestroyQueue();
  inFrame_ = false;
}

Engine::PumpId Engine::AddPump(std::string name, std::function<void()> pump) {
  pumps_.push_back({++lastPumpId_, std::move(name), std::move(pump)});
  return lastPumpId_;
}

void Engine::RemovePump(PumpId id) noexcept {
  for (Pump& pump : pumps_) {
    // Only marked, since a pump may remove itself while it runs; RunPumps erases it afterwards.
    if (pump.id == id) pump.removed = true;
  }
}

void Engine::RunPumps() {
  HookScope scope(*this);
  // By index up to the count at the start: a pump may add or remove pumps while it runs.
  const std::size_t count = pumps_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Pump& pump = pumps_[i];
    if (pump.removed) continue;
    try {
      pump.run();
    } catch (const std::exception& e) {
      spdlog::error("pump {}: {}", pump.name, e.what());
    } catch (...) {
      spdlog::error("pump {}: unknown exception", pump.name);
    }
  }
  std::erase_if(pumps_, [](const Pump& pump) { return pump.removed; });
}

std::int64_t Engine::Run(const RunLimits& limits) {
  using Clock = std::chrono::steady_clock;
  std::int64_t frames = 0;
  auto previous = Clock::now();
  auto deadline = previous;
  quitRequested_ = false;
  while (!quitRequested_) {
    if (limits.maxFrames >= 0 && frames >= limits.maxFrames) break;
    // Compared with the engine's total unscaled time, so frames from an earlier Run count too.
    if (limits.maxSeconds >= 0.0 && time_.unscaledTime >= limits.maxSeconds) break;
    const auto now = Clock::now();
    // The first frame has no predecessor to measure from and takes the nominal length, 0.02 s at a
    // target of 50.
    const float dt = frames == 0 && targetFrameRate_ > 0 ? 1.0f / static_cast<float>(targetFrameRate_)
                                                         : std::chrono::duration<float>(now - previous).count();
    previous = now;
    Step(dt);
    ++frames;
    if (targetFrameRate_ > 0) {
      // Pace to absolute deadlines so oversleeping in one frame does not drift the rate.
      deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate_));
      // After a slow frame the schedule restarts from now, so missed time is not caught up by a
      // burst of unpaced frames.
      if (deadline < Clock::now()) deadline = Clock::now();
      std::this_thread::sleep_until(deadline);
    }
  }
  return frames;
}

void Engine::Broadcast(void (Behaviour::*hook)(bool), const char* name, bool value) {
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->enableCalled_) Call(*b, name, [b, hook, value] { (b->*hook)(value); });
  }
}

void Engine::SetApplicationPaused(bool paused) { Broadcast(&Behaviour::OnApplicationPause, "OnApplicationPause", paused); }

void Engine::SetApplicationFocus(bool focused) {
  Broadcast(&Behaviour::OnApplicationFocus, "OnApplicationFocus", focused);
}

std::vector<GameObject*> Engine::AllGameObjects() const {
  std::vector<GameObject*> all;
  all.reserve(objects_.size());
  for (const auto& o : objects_)
    if (o) all.push_back(o.get());
  return all;
}

void Engine::Track(std::shared_ptr<AsyncOperation> operation) { operations_.push_back(std::move(operation)); }

void Engine::RunHook(Behaviour& b, const char* hook, const std::function<void()>& body) { Call(b, hook, body); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject* go = GetGameObject();
  // On an inactive or not yet awoken behaviour only the flag changes; OnHierarchyActiveChanged
  // reads it on activation.
  if (!go || !go->ActiveInHierarchy() || !awoken_) return;
  Engine& engine = Engine::Current();
  if (enabled) {
    engine.Enable(*this);
  } else {
    engine.Disable(*this);
  }
}

bool Behaviour::IsActiveAndEnabled() const noexcept { return enableCalled_; }

Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (!GetGameObject()->ActiveInHierarchy()) {
    spdlog::error("cannot start a routine on \"{}\": the object is inactive", GetGameObject()->GetName());
    return {};
  }
  Engine& engine = Engine::Current();
  startedRoutines_ = true;
  // Counted as a hook, so a queued destroy made by the routine's first stretch waits until Start
  // has returned.
  engine.EnterHook();
  Coroutine started = engine.routines_->Start(*this, std::move(routine));
  engine.LeaveHook();
  return started;
}

void Behaviour::StopCoroutine(const Coroutine& routine) { Engine::Current().routines_->Stop(routine); }

void Behaviour::StopAllCoroutines() { Engine::Current().routines_->StopAll(*this); }

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (!callback) return;
  if (done_) {
    callback(*this);
  } else {
    completed_.push_back(std::move(callback));
  }
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1.0f;
  // Moved out and run after done_ is set, so a callback that registers another has it called at
  // once instead of growing this list.
  auto callbacks = std::move(completed_);
  for (auto& callback : callbacks) {
    try {
      callback(*this);
    } catch (const std::exception& e) {
      spdlog::error("completion callback of an async operation failed: {}", e.what());
    }
  }
}

}  // namespace engine
