/*
 * Mirrors the running game's roles into a small scene so that GameDebugManager can work without
 * the real battle scene. Each verified frame first goes through Follow, which drops models of
 * departed roles, adds new ones and refreshes positions and the local identity. Only then are the
 * due steps of the plan handed to the manager, which reads that same scene. Tell prints and stores
 * the join and leave lines along the way.
 */
#include "devtools/DummyRoleStage.h"

#include <cstdio>

#include <fmt/format.h>

#include "devtools/GameDebugManager.h"
#include "match/LocalDataManager.h"
#include "match/LocalModelManager.h"
#include "match/views/RoleManager.h"
#include "platform/simfw/frame/SimTransform.h"
#include "sim/match/DebugFlag.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"

namespace DevTools {

namespace {

engine::Vector3 ToVector(const simfw::SimVector3& v) { return {v.x.ToFloat(), v.y.ToFloat(), v.z.ToFloat()}; }

}  // namespace

DummyRoleStage::DummyRoleStage(int localSlot, DummyRolePlan plan) : localSlot_(localSlot), plan_(std::move(plan)) {
  root_ = engine::GameObject::Create("DebugDummies");
  // The identity is all this scene needs of the data manager: it does not bridge events to scripts.
  root_->AddComponent<Match::LocalDataManager>()->SetEnabled(false);
  root_->AddComponent<Match::LocalModelManager>();
  root_->AddComponent<GameDebugManager>();
}

DummyRoleStage::~DummyRoleStage() {
  // The models are created as objects of their own, not under root_, so they are destroyed one by
  // one.
  for (auto& [slot, model] : models_)
    if (model) engine::Object::Destroy(model.Get());
  if (root_) engine::Object::Destroy(root_.Get());
}

void DummyRoleStage::OnTickVerified(simfw::SimGame& /*game*/, const simfw::Frame& frame) {
  // The manager takes the local player, the model list and the positions from the scene, so these
  // must match this frame before a step runs.
  Follow(frame);
  GameDebugManager* manager = root_ ? root_->GetComponent<GameDebugManager>() : nullptr;
  // The <= catches up when ticks were passed over: steps at 90 and 95 both run on a frame at tick
  // 96. A step is used up even if the manager refuses it, and is not tried again.
  for (; next_ < plan_.steps.size() && plan_.steps[next_].tick <= frame.Tick(); ++next_) {
    if (manager == nullptr) continue;
    const DummyRoleStep::Action action = plan_.steps[next_].action;
    const bool queued = action == DummyRoleStep::Action::kDelete
                            ? manager->DeleteRole()
                            : manager->CreateRole(action == DummyRoleStep::Action::kTeam);
    if (queued) ++sent_;
  }
}

void DummyRoleStage::Follow(const simfw::Frame& frame) {
  auto* data = root_ ? root_->GetComponent<Match::LocalDataManager>() : nullptr;
  auto* registry = root_ ? root_->GetComponent<Match::LocalModelManager>() : nullptr;
  const auto* game = frame.GetSingleton<Sim::GameManager>();
  if (data == nullptr || registry == nullptr || game == nullptr) return;
  // Roles that left the match.
  for (auto it = models_.begin(); it != models_.end();) {
    auto* role = it->second ? it->second->GetComponent<Match::RoleManager>() : nullptr;
    // A slot taken over by another entity counts as a departure too; the second loop then adds the
    // newcomer in the same call, so the leave line precedes the join line.
    if (role != nullptr && game->GetPlayer(frame, it->first) == role->entityRef) {
      ++it;
      continue;
    }
    if (role != nullptr) {
      if (frame.HasComponent<Sim::DebugFlag>(role->entityRef))
        Tell(fmt::format("[tick {}] dummy {} leaves slot {}", frame.Tick(), role->playerId, it->first));
      // Unregistered before the object is destroyed, so that the registry does not keep an entry
      // for a model that is gone.
      registry->modelDic.erase(role->playerId);
    }
    if (it->second) engine::Object::Destroy(it->second.Get());
    it = models_.erase(it);
  }
  // Roles that joined, and where every role stands.
  for (int slot = 0; slot < frame.PlayerCount(); ++slot) {
    const simfw::EntityHandle entity = game->GetPlayer(frame, slot);
    const auto* base = frame.GetComponent<Sim::RoleBase>(entity);
    const auto* at = frame.GetComponent<simfw::SimTransform>(entity);
    if (base == nullptr || at == nullptr) continue;
    // Indexing the map creates an empty reference for a slot seen for the first time, which the
    // next test fills.
    engine::Ref<engine::GameObject>& model = models_[slot];
    if (!model) {
      model = engine::GameObject::Create("Role" + std::to_string(slot));
      model->SetActive(false);
      model->AddComponent<Match::RoleManager>()->Init(Sim::PlayerSlot::FromIndex(slot), entity, base->playerId,
                                                      base->roleTypeEnum, base->roleStandPositionEnum);
      registry->AddModel(base->playerId, model.Get());
      if (frame.HasComponent<Sim::DebugFlag>(entity))
        Tell(fmt::format("[tick {}] dummy {} joins {} in slot {}", frame.Tick(), base->playerId,
                         base->teamFlag == Sim::TeamFlag::RedTeam ? "red" : "blue", slot));
    }
    // GameDebugManager places new dummies at the local model and measures its delete distance
    // between models, so these positions matter although nothing is drawn.
    model->GetTransform()->SetPosition(ToVector(at->position));
    if (slot == localSlot_) {
      data->playerId = base->playerId;
      data->teamFlag = base->teamFlag;
      data->teamIndex = base->teamIndex;
    }
  }
}

void DummyRoleStage::Tell(std::string line) {
  // Printed before the move, which leaves line without its text.
  std::printf("%s\n", line.c_str());
  story_.push_back(std::move(line));
}

}  // namespace DevTools
