/*
 * Owns the script state and the call cache over it, from creation to closing. Awake builds the
 * state, runs the binding steps and then creates the cache; InitStart registers bundles, starts
 * the state and attaches the pump. Dotted function names go through the cache, names without a dot
 * straight to the state. Once the state is gone, file and function calls return a logged failure.
 */
#include "framework/lua/LuaManager.h"

#include <filesystem>

#include <spdlog/spdlog.h>

#include "framework/config/AppConst.h"
#include "framework/lua/LuaLoop.h"
#include "framework/util/RelativePath.h"
#include "framework/util/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/NativeLibraries.h"

namespace Corvane {
namespace {

::lua::CallResult Closed() {
  spdlog::error("the script state is closed");
  return ::lua::CallResult{false, {}, "the script state is closed"};
}

// "lua_logic.unity3d" -> "lua_logic"
std::string SearchName(const std::string& file) {
  // Only the last dot counts: "a.b.unity3d" gives "a.b".
  const std::size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

void LuaManager::Awake() {
  // The loader takes the bundle mode as it stands now; the configuration has been read already.
  state_ = std::make_unique<::lua::LuaState>(::lua::StateOptions{.bundleMode = AppConst::LuaBundleMode});
  lua = state_.get();
  // Outside bundle mode scripts are loose files of the development tree.
  if (!AppConst::LuaBundleMode) state_->Loader().AddSearchPath(AppConst::FrameworkRoot() + "/Lua");
  ::lua::OpenNativeLibraries(*state_);
  // The binding steps begin with an empty stack, whatever opening the libraries left on it.
  state_->ClearStack();
  for (const ScriptBindingStep step : bindingSteps) step(*state_);
  calls_ = std::make_unique<ScriptCallCache>(*state_);
}

void LuaManager::OnDestroy() { Close(); }

std::size_t LuaManager::SetupSearchBundles(const std::string& dataPath) {
  if (!state_ || !state_->Loader().BundleMode() || AppConst::DebugMode) return 0;
  // The path is joined by plain concatenation, so dataPath must end with a separator.
  const std::filesystem::path manifestFile = dataPath + "lua/lua";
  if (!std::filesystem::exists(manifestFile)) return 0;
  std::string error;
  const std::optional<::lua::ScriptBundle> manifest = ::lua::ScriptBundle::Load(manifestFile, &error);
  const std::optional<std::vector<std::string>> names = manifest ? manifest->ListedBundles() : std::nullopt;
  // No names can mean that the file did not load or that it loaded without a bundle list; the log
  // tells the two apart.
  if (!names) {
    spdlog::error("script manifest {} unusable: {}", manifestFile.string(), manifest ? "no bundle list" : error);
    return 0;
  }
  std::size_t registered = 0;
  for (const std::string& name : *names) {
    // A refused or unreadable entry is skipped and the loop goes on: three names with one bad
    // bundle return 2.
    if (!IsSafeRelativePath(name)) {
      spdlog::error("script bundle name refused: {}", name);
      continue;
    }
    std::optional<::lua::ScriptBundle> bundle = ::lua::ScriptBundle::Load(dataPath + "lua/" + name, &error);
    if (!bundle) {
      spdlog::error("script bundle skipped: {}", error);
      continue;
    }
    state_->Loader().AddSearchBundle(SearchName(name), std::move(*bundle));
    ++registered;
  }
  return registered;
}

bool LuaManager::InitStart() {
  // A second call after a successful start also returns false, so no second pump is added.
  if (!state_ || state_->Started()) return false;
  // The bundles go in before Start, so that the base scripts it runs can be found in them. The
  // returned count is not checked: zero does not stop the start.
  SetupSearchBundles(Util::DataPath());
  if (!state_->Start().ok) return false;
  loop = GetGameObject()->AddComponent<LuaLoop>();
  loop->Bind(*state_);
  return true;
}

::lua::CallResult LuaManager::DoFile(std::string_view filename) {
  return state_ ? state_->DoFile(filename) : Closed();
}

::lua::LuaState::PathResult LuaManager::CallFunction(std::string_view funcName, std::span<const ::lua::LuaValue> args) {
  if (!state_) return {true, Closed()};
  const std::size_t dot = funcName.rfind('.');
  if (dot == std::string_view::npos) return state_->CallFunction(funcName, args);
  // "A.B.run" is split into "A.B" and "run"; the cache matches the pair against the same full
  // path.
  return calls_->Call(funcName.substr(0, dot), funcName.substr(dot + 1), args);
}

::lua::LuaState::PathResult LuaManager::CallFunction(std::string_view module, std::string_view func,
                                                     std::span<const ::lua::LuaValue> args) {
  if (!state_) return {true, Closed()};
  return calls_->Call(module, func, args);
}

void LuaManager::LuaGC() {
  if (state_) state_->Collect();
}

void LuaManager::Close() {
  if (loop != nullptr) {
    // The looper must go now, because the destroyed component lasts until the end of the frame
    // while the state is released below.
    loop->Unbind();
    engine::Object::Destroy(loop);
    loop = nullptr;
  }
  // The pointer is shared by all managers, so it is cleared only while it refers to this manager's
  // state.
  if (lua == state_.get()) lua = nullptr;
  // Destroying the cache gives its registry references back through the state, which must still
  // exist then.
  calls_.reset();
  state_.reset();
}

}  // namespace Corvane
