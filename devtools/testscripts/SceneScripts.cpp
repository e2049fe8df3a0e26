// ScaleTest, ForwardTest, TargetDis, TestCreate, TestRestartScene, LoadExamples and Test
// (SceneScripts.h).
#include "devtools/testscripts/SceneScripts.h"

#include <string>

#include <spdlog/spdlog.h>

#include "framework/util/Util.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/Collider.h"
#include "platform/physfix/PhysFixed.h"
#include "platform/timeline/ControlTrack.h"
#include "presentation/effects/EffectObjectBehaviours.h"

namespace DevTools {

void ScaleTest::Start() {
  const engine::Transform& self = *GetTransform();
  engine::GameObject* copy = engine::GameObject::Create(GetGameObject()->GetName());
  // The world scale is written as a local scale, so the two sizes match as long as the copy has no
  // scaled parent.
  copy->GetTransform()->SetLocalScale(Corvane::Util::GetTransformRealScale(&self));
  copy->GetTransform()->SetPosition(self.Position());
  copy->GetTransform()->SetRotation(self.Rotation());
  copy->AddComponent<engine::BoxCollider>();
}

void ForwardTest::Start() {
  const engine::Transform& self = *GetTransform();
  spdlog::info("{}", self.Rotation() * engine::Vector3::Forward() == self.Forward());
  const physfix::PhysFixed number = physfix::PhysFixed::FromFloat(1.51111f);
  // The last value is rebuilt from the raw integer alone, so it equals the first when raw carries
  // the whole number.
  spdlog::info("{} {} {} {}", number.AsDouble(), number.ToString(), number.raw,
               physfix::PhysFixed::FromRaw(number.raw).AsDouble());
}

void TargetDis::Update() {
  // The size is tested before indexing. One or three entries leave both pointers null, and dis
  // becomes 0, just as it does for an empty reference.
  const engine::Transform* a = target.size() == 2 ? target[0].Get() : nullptr;
  const engine::Transform* b = target.size() == 2 ? target[1].Get() : nullptr;
  dis = a != nullptr && b != nullptr ? engine::Vector3::Distance(a->Position(), b->Position()) : 0.0f;
}

void TargetDis::OnGUI() {
  engine::GUILayout::BeginArea({100, 0, 600, 600});
  engine::GUILayout::Label(std::to_string(dis), {});
  engine::GUILayout::EndArea();
}

void TestCreate::Start() {
  if (!createButton) return;
  // The listener keeps a Ref instead of a bare this and tests it at the click, because the button
  // may outlive this component. testObjPre is also read at the click, so a later change to it
  // counts.
  const engine::Ref<TestCreate> self(this);
  createButton->onClick.AddListener([self] {
    if (self && self->testObjPre) self->testObjPre->Instantiate();
  });
}

void TestRestartScene::SetAnimationEnabled(bool enabled) const {
  // An object without a MastAnimation is left as it is.
  if (auto* animation = GetGameObject()->GetComponent<Presentation::MastAnimation>()) animation->SetEnabled(enabled);
}

void LoadExamples::LoadExample(std::string_view level) { engine::SceneManager::LoadScene(level); }

void Test::Awake() {
  const timeline::TimelineDirector* director = timelineDirector.Get();
  const auto& asset = director != nullptr ? director->PlayableAsset() : nullptr;
  // With three tracks, trackIndex 0 to 2 passes; anything else, or a missing director or asset,
  // leaves the timeline untouched.
  if (asset == nullptr || trackIndex < 0 || trackIndex >= static_cast<int>(asset->Tracks().size())) return;
  for (const timeline::TimelineClip& clip : asset->Tracks()[static_cast<std::size_t>(trackIndex)]->Clips()) {
    // Clips holding another kind of asset give null here and are skipped.
    if (auto* control = clip.AssetAs<timeline::ControlPlayableAsset>()) {
      // The new object is stored as the default value, so the name is emptied to leave no other
      // binding in its place. Both writes go into the clip's asset, not into this component.
      control->sourceGameObject.exposedName.clear();
      control->sourceGameObject.defaultValue = sourceGameObject;
    }
  }
}

}  // namespace DevTools
