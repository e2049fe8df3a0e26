#pragma once
// The lobby's script tests: a screen canvas with an event system, the script state with the
// framework's and the lobby's classes (FreshLobbyProcess hands both steps over before each test),
// a script journal (note(text) appends, seen() returns the notes joined by "," and clears them), and
// helpers that build the elements of a tile the way its template would.
#include <memory>
#include <string>
#include <type_traits>

#include "framework/tests/ScriptUiFixture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Lobby::testing_support {

class LobbyScriptFixture : public Corvane::testing_support::ScriptUiFixture {
 protected:
  LobbyScriptFixture() {
    Run("got = {} function note(s) got[#got + 1] = tostring(s) end "
        "function seen() local s = table.concat(got, ',') got = {} return s end");
  }

  // An element of type T (with a raycast image when T is a control) under `parent`.
  template <class T>
  static T* Part(const char* name, engine::GameObject* parent, engine::Vector2 position = {0, 0},
                 engine::Vector2 size = {100, 100}) {
    if constexpr (std::is_base_of_v<ui::Selectable, T>) {
      return Control<T>(name, parent->GetTransform(), position, size);
    } else {
      auto* rect = Element(name, dynamic_cast<ui::RectTransform*>(parent->GetTransform()), position, size);
      if constexpr (std::is_same_v<T, engine::GameObject>) {
        return rect->GetGameObject();
      } else {
        return rect->GetGameObject()->template AddComponent<T>();
      }
    }
  }
  // A tile object under the canvas, inactive so its fields can be set before it wakes.
  engine::GameObject* Tile(const char* name) {
    engine::GameObject* go = ui::CreateUIObject(name, root);
    go->SetActive(false);
    return go;
  }
  static std::string Seen() { return Run("return seen()"); }
  // A script function handle that has been released.
  static ::lua::LuaFunction ReleasedHandle() {
    ::lua::LuaFunction handle = Corvane::LuaManager::lua->GetFunction("seen");
    handle.Dispose();
    return handle;
  }
  // A global that scripts hold shared, as they hold loaded assets.
  template <class T>
  static void SetGlobalShared(const char* name, std::shared_ptr<T> value) {
    Corvane::LuaManager::lua->Globals().Set(name, ::lua::NativeObject::Share(std::move(value)));
  }
  static engine::Vector2 Screen(engine::Vector2 offset) { return {960 + offset.x, 540 + offset.y}; }
};

}  // namespace Lobby::testing_support
