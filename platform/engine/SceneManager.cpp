/*
 * Runs the life of scenes, from a registered builder to a record in scenes_ and back out again.
 * The static SceneManager calls check the request, then act at once, queue it for RunPendingLoads
 * or give the engine an operation to track; loads end in Activate and unloads in Unload. A Scene
 * is only a handle that is looked up for each question, so it turns invalid once its record is
 * erased. The persistent scene has a record but is left out of counts, name lookups and the choice
 * of active scene.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {

SceneSystem& Scenes() noexcept { return Engine::Current().Scenes(); }

class SceneLoadOperation final : public AsyncOperation {
 public:
  // At least one frame, which also keeps the division in Advance defined.
  SceneLoadOperation(std::string name, LoadSceneMode mode, int frames)
      : name_(std::move(name)), mode_(mode), frames_(std::max(frames, 1)) {}

 protected:
  void Advance() override {
    ++elapsed_;
    // Loading alone never reports more than 0.9: with 4 frames the steps are 0.225, 0.45, 0.675
    // and 0.9, and it stays there while activation is not allowed.
    SetProgress(std::min(0.9f, 0.9f * static_cast<float>(elapsed_) / static_cast<float>(frames_)));
    if (elapsed_ < frames_ || !AllowSceneActivation()) return;
    // Checked again because frames have passed since the request, and Activate throws for a name
    // that is not in the registry.
    if (SceneManager::IsRegistered(name_)) {
      Scenes().Activate(name_, mode_);
    } else {
      spdlog::error("scene \"{}\" was unregistered while loading", name_);
    }
    // Reached after the error as well, so the operation does not stay pending for ever.
    Complete();
  }

 private:
  std::string name_;
  LoadSceneMode mode_;
  int frames_;
  int elapsed_ = 0;
};

class SceneUnloadOperation final : public AsyncOperation {
 public:
  explicit SceneUnloadOperation(int handle) : handle_(handle) {}

 protected:
  void Advance() override {
    // Does nothing if the scene has gone in the meantime, for example through a Single load.
    Scenes().Unload(handle_);
    Complete();
  }

 private:
  int handle_;
};

}  // namespace

bool Scene::IsValid() const noexcept { return handle != 0 && Engine::Current().Scenes().Find(handle) != nullptr; }

// Still false while the scene's builder runs, although IsValid is already true.
bool Scene::IsLoaded() const noexcept {
  const auto* record = Engine::Current().Scenes().Find(handle);
  return record && record->loaded;
}

std::string Scene::Name() const {
  const auto* record = Engine::Current().Scenes().Find(handle);
  return record ? record->name : std::string{};
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  if (handle == 0) return roots;
  // Goes through the objects of all scenes, so the cost grows with everything loaded, not just
  // with this scene.
  for (GameObject* go : Engine::Current().AllGameObjects())
    if (!go->GetTransform()->Parent() && go->GetScene().handle == handle) roots.push_back(go);
  return roots;
}

SceneSystem::SceneSystem() {
  // The engine starts in an empty scene, as a fresh player would before its first load.
  scenes_.push_back({nextHandle_++, "Untitled", true});
  active_ = scenes_.back().handle;
}

const SceneSystem::Record* SceneSystem::Find(int handle) const noexcept {
  for (const Record& r : scenes_)
    if (r.handle == handle) return &r;
  return nullptr;
}

// Loaded scenes may share a name; the one loaded first is found.
const SceneSystem::Record* SceneSystem::FindByName(std::string_view name) const noexcept {
  for (const Record& r : scenes_)
    if (r.name == name && r.handle != persistent_) return &r;
  return nullptr;
}

// The record is made at the first request and its handle is reused from then on.
int SceneSystem::PersistentHandle() {
  if (persistent_ == 0) {
    persistent_ = nextHandle_++;
    scenes_.push_back({persistent_, std::string(kPersistentSceneName), true});
  }
  return persistent_;
}

void SceneSystem::Activate(const std::string& name, LoadSceneMode mode) {
  const Engine::HookScope scope(Engine::Current());
  if (mode == LoadSceneMode::Single) {
    // Handles are collected first because Unload erases from scenes_, which would break a loop
    // over it.
    std::vector<int> old;
    for (const Record& r : scenes_)
      if (r.handle != persistent_) old.push_back(r.handle);
    for (int handle : old) Unload(handle);
  }
  // A copy, so the builder may register its own name again without destroying the function that is
  // running.
  const Registration registration = registry_.at(name);
  const int handle = nextHandle_++;
  scenes_.push_back({handle, name, false});
  // Set before the builder runs, so after a Single load GetActiveScene already answers the new
  // scene there. An additive load becomes active only when no scene is.
  if (mode == LoadSceneMode::Single || active_ == 0) active_ = handle;
  const int outer = building_;
  building_ = handle;
  // A builder that throws does not undo the load: the scene keeps what was built, is marked loaded
  // and is announced.
  try {
    registration.builder(Scene{handle});
  } catch (const std::exception& e) {
    spdlog::error("building scene \"{}\" failed: {}", name, e.what());
  }
  // Hands building_ back to the enclosing build when activations are nested.
  building_ = outer;
  // Searched by handle again, because the builder may have changed scenes_ and moved the record.
  for (Record& r : scenes_)
    if (r.handle == handle) r.loaded = true;
  // The loop runs over a copy, so a listener can add or remove listeners. One added now first
  // hears of the next load.
  auto listeners = loaded_;
  for (auto& [id, listener] : listeners) {
    // The copy still holds listeners that an earlier one has just removed; looking up the id in
    // the live list skips them.
    const bool stillListening =
        std::any_of(loaded_.begin(), loaded_.end(), [id = id](const auto& l) { return l.first == id; });
    if (!stillListening) continue;
    try {
      listener(Scene{handle}, mode);
    } catch (const std::exception& e) {
      spdlog::error("scene-loaded listener failed for \"{}\": {}", name, e.what());
    }
  }
}

void SceneSystem::Unload(int handle) {
  if (!Find(handle)) return;
  Engine& engine = Engine::Current();
  const Engine::HookScope scope(engine);
  // The list was taken before any destruction, and destroying one root may take another with it,
  // so each is tested first.
  for (GameObject* root : Scene{handle}.GetRootGameObjects())
    if (Ref<GameObject>(root)) engine.DestroyNow(*root);
  // Erased after the objects, so code that runs during their destruction can still ask for the
  // scene's name.
  std::erase_if(scenes_, [handle](const Record& r) { return r.handle == handle; });
  if (active_ == handle) {
    active_ = 0;
    // There is no break, so the most recently added of the remaining scenes wins; with none left,
    // active_ stays 0.
    for (const Record& r : scenes_)
      if (r.handle != persistent_) active_ = r.handle;
  }
  auto listeners = unloaded_;
  for (auto& [id, listener] : listeners) {
    try {
      // The record is gone by now: listeners can compare the handle, but Name() is empty.
      listener(Scene{handle});
    } catch (const std::exception& e) {
      spdlog::error("scene-unloaded listener failed: {}", e.what());
    }
  }
}

void SceneSystem::RunPendingLoads() {
  // Taken out first, so a load queued while these run waits for the next call.
  auto pending = std::move(pending_);
  pending_.clear();
  for (const auto& [name, mode] : pending)
    if (registry_.contains(name)) Activate(name, mode);
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder, int loadFrames) {
  Scenes().registry_[std::move(name)] = {std::move(builder), std::max(loadFrames, 1)};
}

bool SceneManager::IsRegistered(std::string_view name) { return Scenes().registry_.contains(name); }

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (!IsRegistered(name)) {
    spdlog::error("scene \"{}\" cannot be loaded: it is not registered", name);
    return false;
  }
  // A Single load destroys objects that the running frame or hook may still use, so it waits. True
  // then means accepted, not yet loaded.
  if (Engine::Current().InFrame() || Engine::Current().InHook()) {
    Scenes().pending_.emplace_back(std::string(name), mode);
  } else {
    Scenes().Activate(std::string(name), mode);
  }
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  const auto it = Scenes().registry_.find(name);
  if (it == Scenes().registry_.end()) {
    spdlog::error("scene \"{}\" cannot be loaded: it is not registered", name);
    return nullptr;
  }
  // The frame count is fixed now, but the builder is looked up at activation, so registering the
  // name again in between changes only the builder.
  auto op = std::make_shared<SceneLoadOperation>(std::string(name), mode, it->second.loadFrames);
  Engine::Current().Track(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  const SceneSystem::Record* record = Scenes().FindByName(name);
  if (!record || SceneCount() <= 1) {
    spdlog::error("scene \"{}\" cannot be unloaded: {}", name, record ? "it is the only loaded scene" : "not loaded");
    return nullptr;
  }
  // Bound to the handle, so a later scene of the same name is not unloaded by mistake.
  auto op = std::make_shared<SceneUnloadOperation>(record->handle);
  Engine::Current().Track(op);
  return op;
}

Scene SceneManager::GetActiveScene() noexcept { return Scene{Scenes().active_}; }

bool SceneManager::SetActiveScene(Scene scene) noexcept {
  const auto* record = Scenes().Find(scene.handle);
  if (!record || !record->loaded || scene.handle == Scenes().persistent_) return false;
  Scenes().active_ = scene.handle;
  return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) noexcept {
  const auto* record = Scenes().FindByName(name);
  return Scene{record ? record->handle : 0};
}

int SceneManager::SceneCount() noexcept {
  const SceneSystem& s = Scenes();
  return static_cast<int>(std::count_if(s.scenes_.begin(), s.scenes_.end(),
                                        [&](const auto& r) { return r.handle != s.persistent_; }));
}

Scene SceneManager::GetSceneAt(int index) noexcept {
  const SceneSystem& s = Scenes();
  int i = 0;
  for (const auto& r : s.scenes_) {
    if (r.handle == s.persistent_) continue;
    // Counts in load order; a negative or too large index matches nothing and gives the invalid
    // Scene.
    if (i++ == index) return Scene{r.handle};
  }
  return {};
}

std::uint64_t SceneManager::AddSceneLoaded(SceneLoadedListener listener) {
  // One counter serves both listener lists, so an id passed to the wrong remove call matches
  // nothing.
  const std::uint64_t id = Scenes().nextListener_++;
  Scenes().loaded_.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneLoaded(std::uint64_t id) noexcept {
  std::erase_if(Scenes().loaded_, [id](const auto& l) { return l.first == id; });
}

std::uint64_t SceneManager::AddSceneUnloaded(SceneUnloadedListener listener) {
  const std::uint64_t id = Scenes().nextListener_++;
  Scenes().unloaded_.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneUnloaded(std::uint64_t id) noexcept {
  std::erase_if(Scenes().unloaded_, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
