/*
 * Plays a coin effect in two stages that share the list m_CreateObjs. StartPlayEffect stores the
 * settings, clears the previous run and starts the Create coroutine, which adds coins to the list
 * and lets Appear animate them. After a pause Create calls Play, which walks the list backwards
 * and sends the coins to the target. Markers in m_objs are used up along the way and not refilled
 * here, so the list must be filled again before a later effect that needs them.
 */
#include "lobby/views/UICurrencyCollect.h"

#include "platform/engine/Random.h"
#include "platform/tween/PropertyTween.h"
#include "platform/ui/Graphic.h"

namespace Lobby {
namespace {

constexpr int kUiLayer = 5;
constexpr float kCreateInterval = 0.01f;
constexpr float kPauseBeforeFlight = 0.5f;

}  // namespace

void UICurrencyCollect::StartPlayEffect(std::shared_ptr<engine::Prefab> coin, engine::GameObject* parent,
                                        engine::GameObject* target, std::int32_t count, bool random,
                                        const std::string& sprite) {
  m_LoadObj = std::move(coin);
  m_Par = parent;
  m_TragetPos = target;
  m_CreateObjCount = count;
  m_IsRandom = random;
  m_S = sprite;
  // The old coroutine must stop before the list is cleared; otherwise it would go on adding its
  // coins to the new effect's list and call Play a second time.
  StopCoroutine(creating_);
  // A new effect flies only its own coins.
  for (const engine::Ref<engine::GameObject>& old : m_CreateObjs)
    if (old) engine::Object::Destroy(old.Get());
  m_CreateObjs.clear();
  creating_ = StartCoroutine(Create());
}

// With five markers left the call is Range(0, 4), which gives 0 to 3.
int UICurrencyCollect::Randoms() const { return engine::Random::Range(0, static_cast<int>(m_objs.size()) - 1); }

void UICurrencyCollect::SetPosAndEulers(engine::GameObject* coin) {
  if (coin == nullptr) return;
  engine::Transform* t = coin->GetTransform();
  t->SetLocalScale({0, 0, 0});
  t->SetLocalEulerAngles({0, 0, 0});
  coin->SetLayer(kUiLayer);
  t->SetLocalPosition({0, 0, 0});
}

void UICurrencyCollect::Appear(engine::GameObject& coin) {
  if (auto* image = coin.GetComponent<ui::Image>()) {
    if (!m_S.empty()) image->SetSprite(m_S);
    // The fade runs from the alpha the template's image has, so a template that is already opaque
    // shows no fade.
    tween::Fade(image, 1.0f, m_CreateFacdeTimer);
  }
  engine::Transform* t = coin.GetTransform();
  if (!m_objs.empty()) {
    // Without random choice the front marker is taken, and since it is then erased, the coins get
    // the markers in list order.
    const auto index = static_cast<std::size_t>(m_IsRandom ? Randoms() : 0);
    if (const engine::Ref<engine::GameObject>& marker = m_objs[index])
      tween::Move(t, marker->GetTransform()->Position(), m_CreateMoveTimer);
    // The erase follows the last use of marker, which refers into this vector. An empty entry is
    // used up as well, and its coin stays at the origin.
    m_objs.erase(m_objs.begin() + static_cast<std::ptrdiff_t>(index));
  }
  tween::ScaleLocal(t, {1, 1, 1}, m_CreateScaleTimer);
}

engine::Routine UICurrencyCollect::Create() {
  for (std::int32_t i = 0; i < m_CreateObjCount; ++i) {
    if (m_LoadObj) {
      engine::GameObject* coin = m_LoadObj->Instantiate(GetTransform());
      SetPosAndEulers(coin);
      m_CreateObjs.emplace_back(coin);
      Appear(*coin);
    }
    // The wait runs even when there is no template. With three coins they appear at about 0, 0.01
    // and 0.02 s, and Play follows at about 0.53 s.
    co_await engine::WaitForSeconds{kCreateInterval};
  }
  co_await engine::WaitForSeconds{kPauseBeforeFlight};
  Play();
}

void UICurrencyCollect::Play() {
  if (!m_TragetPos) return;
  // Read once, so the coins fly to where the target is now even if it moves during the flight.
  const engine::Vector3 target = m_TragetPos->GetTransform()->Position();
  float delay = m_DelayStartMoveTimer;
  for (auto it = m_CreateObjs.rbegin(); it != m_CreateObjs.rend(); ++it) {
    const engine::Ref<engine::GameObject> coin = *it;
    // A destroyed coin is skipped without adding to the delay, so it leaves no gap in the
    // sequence. With a start delay of 0.2 and a difference of 0.1, three live coins leave after
    // 0.2, 0.3 and 0.4 s.
    if (!coin) continue;
    // The end scale and time are copied so that the completion callback needs only the coin and
    // not this component.
    const engine::Vector3 endScale = m_EndScale;
    const float endTime = m_EndScaleTimer;
    tween::Move(coin->GetTransform(), target, m_MoveTargetTimer)
        .SetEase(e)
        .SetDelay(delay)
        .OnComplete([coin, endScale, endTime] {
          // A new effect may have destroyed the coin while it was in flight.
          if (!coin) return;
          tween::ScaleLocal(coin->GetTransform(), endScale, endTime).OnComplete([coin] {
            if (coin) coin->SetActive(false);
          });
        });
    delay += m_DelayStartMoveDifferenceTimer;
  }
}

}  // namespace Lobby
