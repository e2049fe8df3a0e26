/*
 * Shows a control's state through one property, picked by the transition type. PointerTransition
 * calls DoStateTransition after each event, and SetTransitionType calls it directly; the rectangle
 * and outline it writes to are found on first use and then kept.
 */
#include "lobby/components/EZTransition2.h"

#include <string>

namespace EZComponent::UI {
namespace {

// T is deduced from the record's StateValues base, and get must be the PropertyMap reader for that
// type. Each key stands alone: giving only "scaleState.pressed" leaves the other three values as
// they were.
template <class T, class Get>
void ReadStates(const engine::PropertyMap& p, const std::string& prefix, StateValues<T>& values, Get get) {
  values.normal = (p.*get)(prefix + ".normal", values.normal);
  values.highlighted = (p.*get)(prefix + ".highlighted", values.highlighted);
  values.pressed = (p.*get)(prefix + ".pressed", values.pressed);
  values.disabled = (p.*get)(prefix + ".disabled", values.disabled);
}

}  // namespace

const ScaleState ScaleState::standard{{{1, 1}, {1.05f, 1.05f}, {0.95f, 0.95f}, {1, 1}}};
const ScaleState ScaleState::visibility{{{1, 1}, {1.05f, 1.05f}, {0.95f, 0.95f}, {0, 0}}};
const SizeState SizeState::standard{{{100, 100}, {105, 105}, {95, 95}, {100, 100}}};
const OutlineDistanceState OutlineDistanceState::standard{{{1, 1}, {3, 3}, {0, 0}, {0, 0}}};
const OutlineColorState OutlineColorState::standard{
    {{0, 1, 0, 1}, {1, 1, 1, 1}, {1, 0.9215686f, 0.0156863f, 1}, {1, 0, 0, 1}}};

void EZTransition2::SetTransitionType(TransitionType type) {
  if (type == m_TransitionType) return;
  m_TransitionType = type;
  // Uses the state computed at the last event, or Normal before the first one; the flags are not
  // evaluated again. The property of the former type keeps the value it last had.
  DoStateTransition(currentSelectionState());
}

// A rectangle given through SetRectTransform takes precedence, since the lookup runs only while
// none is held.
ui::RectTransform* EZTransition2::rectTransform() {
  if (!m_RectTransform) m_RectTransform = dynamic_cast<ui::RectTransform*>(GetTransform());
  return m_RectTransform.Get();
}

ui::Outline* EZTransition2::outline() {
  if (!m_Outline) m_Outline = GetComponent<ui::Outline>();
  return m_Outline.Get();
}

void EZTransition2::DoStateTransition(SelectionState state) {
  switch (m_TransitionType) {
    case TransitionType::Scale:
      if (ui::RectTransform* rect = rectTransform()) {
        const Vector2 s = m_ScaleState.Of(state);
        rect->SetLocalScale({s.x, s.y, rect->LocalScale().z});
      }
      break;
    case TransitionType::Size:
      if (ui::RectTransform* rect = rectTransform()) rect->SetSizeDelta(m_SizeState.Of(state));
      break;
    case TransitionType::OutlineDistance:
      if (ui::Outline* o = outline()) o->SetEffectDistance(m_OutlineDistanceState.Of(state));
      break;
    case TransitionType::OutlineColor:
      if (ui::Outline* o = outline()) o->SetEffectColor(m_OutlineColorState.Of(state));
      break;
    case TransitionType::None:
      break;
  }
}

void EZTransition2::ReadProperties(const engine::PropertyMap& p) {
  // Stored directly, so reading applies nothing. A number outside 0..4 matches no case in
  // DoStateTransition and acts like None.
  m_TransitionType = static_cast<TransitionType>(p.GetInt("transitionType", static_cast<int>(m_TransitionType)));
  ReadStates(p, "scaleState", m_ScaleState, &engine::PropertyMap::GetVector2);
  ReadStates(p, "sizeState", m_SizeState, &engine::PropertyMap::GetVector2);
  ReadStates(p, "outlineDistanceState", m_OutlineDistanceState, &engine::PropertyMap::GetVector2);
  ReadStates(p, "outlineColorState", m_OutlineColorState, &engine::PropertyMap::GetColor);
}

}  // namespace EZComponent::UI
