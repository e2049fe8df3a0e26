/*
 * Turns pointer and selection events into a control state. Each handler changes one flag through
 * SetFlag, which runs UpdateSelectionState; that derives the state from the flags and the
 * selectable and hands it to the subclass's DoStateTransition. Nothing polls here, so a selectable
 * that stops being interactable shows as Disabled only at the next event.
 */
#include "lobby/components/PointerTransition.h"

#include <spdlog/spdlog.h>

namespace EZComponent::UI {

ui::Selectable* PointerTransition::selectable() {
  if (!m_Selectable) m_Selectable = GetComponent<ui::Selectable>();
  return m_Selectable.Get();
}

void PointerTransition::OnPointerEnter(ui::PointerEventData&) { SetFlag(isPointerInside, true); }

void PointerTransition::OnPointerExit(ui::PointerEventData&) { SetFlag(isPointerInside, false); }

void PointerTransition::OnPointerDown(ui::PointerEventData& data) {
  if (data.button == ui::PointerButton::Left) SetFlag(isPointerDown, true);
}

void PointerTransition::OnPointerUp(ui::PointerEventData& data) {
  if (data.button == ui::PointerButton::Left) SetFlag(isPointerDown, false);
}

void PointerTransition::OnSelect(ui::PointerEventData&) { SetFlag(hasSelection, true); }

void PointerTransition::OnDeselect(ui::PointerEventData&) { SetFlag(hasSelection, false); }

void PointerTransition::UpdateSelectionState() {
  const ui::Selectable* control = selectable();
  if (!control && !missingReported_) {
    missingReported_ = true;
    spdlog::error("{} on \"{}\" has no Selectable on its object; it acts as if interactable", TypeName(),
                  GetGameObject()->GetName());
  }
  const bool usable = !control || (control->IsActiveAndEnabled() && control->IsInteractable());
  // Tested first, so Disabled wins over the flags, which are still kept up to date. A press
  // dragged outside shows Normal and, because the down flag stays set until release, Pressed again
  // on return.
  if (!usable) {
    m_CurrentSelectionState = SelectionState::Disabled;
  } else if (isPointerInside && isPointerDown) {
    m_CurrentSelectionState = SelectionState::Pressed;
  } else if (isPointerInside) {
    m_CurrentSelectionState = SelectionState::Highlighted;
  } else {
    m_CurrentSelectionState = SelectionState::Normal;
  }
  DoStateTransition(m_CurrentSelectionState);
}

}  // namespace EZComponent::UI
