#pragma once
// A screen-sized overlay canvas with an event system, and helpers to make UI objects and drive
// pointers through the engine's input.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace ui::testing_support {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine::GameObject* go = CreateUIObject("Canvas");
    canvas = go->AddComponent<Canvas>();
    root = dynamic_cast<RectTransform*>(go->GetTransform());
    engine::GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }

  // A centred element of `size` at `position` (pixels from the parent's centre).
  static RectTransform* Element(const char* name, RectTransform* parent, Vector2 position, Vector2 size) {
    auto* rect = dynamic_cast<RectTransform*>(CreateUIObject(name, parent)->GetTransform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }

  void Frame() { engine.Step(0.02f); }
  void Press(Vector2 p, int finger = 0) {
    engine.GetInput().TouchDown(finger, p);
    Frame();
  }
  void Move(Vector2 p, int finger = 0) {
    engine.GetInput().TouchMove(finger, p);
    Frame();
  }
  void Release(Vector2 p, int finger = 0) {
    engine.GetInput().TouchUp(finger, p);
    Frame();
    Frame();  // the ended touch goes away
  }
  void Tap(Vector2 p) {
    Press(p);
    Release(p);
  }

  engine::Engine engine;
  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
};

}  // namespace ui::testing_support
