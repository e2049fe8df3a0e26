#pragma once
// The fight panel on a screen of its own: the engine on 10 ms frames, the panel as its template lays
// it out, the local player's identity, pointers through the engine's input (finger 0) and a record
// of the controls' GameDispatcher events as texts ("10103 150,0", "10107 1", "10102 -").
#include <gtest/gtest.h>

#include <any>
#include <cstring>
#include <string>
#include <vector>

#include "match/LocalDataManager.h"
#include "match/controls/FightPanel.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/simfw/session/SimEventBus.h"

namespace Match::testing {

inline constexpr std::int32_t kLocalPlayerId = 1001;

class ControlsFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.01f;
  static constexpr std::uint16_t kIds[] = {
      Corvane::DisPatcherCommonClass::m_SendDataTeamRoleCheck,  Corvane::DisPatcherCommonClass::m_SendDataPassBallRoleTran,
      Corvane::DisPatcherCommonClass::m_SendDataShootDir,       Corvane::DisPatcherCommonClass::m_SendDataOpShootScale,
      Corvane::DisPatcherCommonClass::m_ShowOrHideShootBallTowardLine,
      Corvane::DisPatcherCommonClass::m_SetShootBallTowardLineToPassBallState,
      Corvane::DisPatcherCommonClass::m_VacuityByShootJoyOnOtherOpUI};

  ControlsFixture() {
    data = engine::GameObject::Create("LocalDataManager")->AddComponent<LocalDataManager>();
    data->playerId = kLocalPlayerId;
    data->teamFlag = Sim::TeamFlag::RedTeam;
    panel = BuildFightPanel(layout);
    for (std::uint16_t id : kIds) {
      Corvane::GameDispatcher::Instance().AddEventListener(
          id, Corvane::GameDispatcher::OnActionHander(this, &kIds[0], [this, id](const std::any& p) { Note(id, p); }));
    }
    Frame();
  }
  ~ControlsFixture() override {
    for (std::uint16_t id : kIds)
      Corvane::GameDispatcher::Instance().RemoveEventListener(id, Corvane::GameDispatcher::OnActionHander(this, &kIds[0], {}));
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }
  void Press(engine::Vector2 p) {
    engine.GetInput().TouchDown(0, p);
    Frame();
  }
  void Move(engine::Vector2 p) {
    engine.GetInput().TouchMove(0, p);
    Frame();
  }
  void Release(engine::Vector2 p) {
    engine.GetInput().TouchUp(0, p);
    Frame(2);  // the ended touch goes away
  }
  // Press at `from`, move in steps to `to` (a drag), and hold there.
  void DragTo(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
  }
  // A simulation event of the running match, filled by `fill`.
  template <simfw::SimEventType T, class F>
  static void Deliver(F&& fill) {
    T event{};
    fill(event);
    simfw::EventRecord record;
    record.type = &simfw::EventTypeOf<T>();
    std::memcpy(record.payload, &event, sizeof(T));
    simfw::SimEventBus::Running().Publish(record);
  }
  // The events since the last call.
  std::vector<std::string> Events() { return std::exchange(events_, {}); }

  engine::Engine engine;
  FightPanelLayout layout;
  LocalDataManager* data = nullptr;
  FightCtrl* panel = nullptr;

 private:
  void Note(std::uint16_t id, const std::any& p) {
    std::string text = std::to_string(id) + " ";
    if (const auto* v = std::any_cast<engine::Vector3>(&p)) {
      text += std::to_string(static_cast<int>(v->x)) + "," + std::to_string(static_cast<int>(v->y));
    } else if (const auto* f = std::any_cast<float>(&p)) {
      text += std::to_string(static_cast<int>(*f * 100.0f + 0.5f)) + "%";
    } else if (const auto* b = std::any_cast<bool>(&p)) {
      text += *b ? "1" : "0";
    } else if (const auto* t = std::any_cast<engine::Transform*>(&p)) {
      text += (*t)->GetGameObject()->GetName();
    } else {
      text += p.has_value() ? "?" : "-";
    }
    events_.push_back(text);
  }
  std::vector<std::string> events_;
};

}  // namespace Match::testing
