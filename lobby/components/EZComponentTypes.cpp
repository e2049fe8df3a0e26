/*
 * Registers component classes under plain text names, tying each C++ type to the string that
 * stands for it. The names leave out the namespace, so classes from EZComponent, its UI and
 * EZAnimation namespaces and the engine share one flat set, and a new entry needs a name not
 * already used here.
 */
#include "lobby/components/EZComponentTypes.h"

#include "lobby/components/Destroyers.h"
#include "lobby/components/EZCircleImage.h"
#include "lobby/components/EZGraphicColorAnimation.h"
#include "lobby/components/EZGridLayout2D.h"
#include "lobby/components/EZGridLayout3D.h"
#include "lobby/components/EZOutstand.h"
#include "lobby/components/EZPolygonImage.h"
#include "lobby/components/EZRectTransformAnimation.h"
#include "lobby/components/EZScrollRect.h"
#include "lobby/components/EZSizeDriver.h"
#include "lobby/components/EZTransformAnimation.h"
#include "lobby/components/EZTransition.h"
#include "lobby/components/EZTransition2.h"
#include "lobby/components/FaceToCamera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/ComponentTypes.h"

namespace EZComponent {

void RegisterComponentTypes() {
  using engine::ComponentTypes;
  ComponentTypes::Register<UI::EZGridLayout2D>("EZGridLayout2D");
  ComponentTypes::Register<EZGridLayout3D>("EZGridLayout3D");
  ComponentTypes::Register<UI::EZScrollRect>("EZScrollRect");
  ComponentTypes::Register<UI::EZOutstand>("EZOutstand");
  ComponentTypes::Register<UI::EZSizeDriver>("EZSizeDriver");
  ComponentTypes::Register<UI::EZTransition>("EZTransition");
  ComponentTypes::Register<UI::EZTransition2>("EZTransition2");
  // The EZAnimation template has no entry because it is abstract: OnPhaseUpdate and ReadValue are
  // pure virtual, so just concrete animators can be created.
  ComponentTypes::Register<EZAnimation::EZTransformAnimation>("EZTransformAnimation");
  ComponentTypes::Register<EZAnimation::EZRectTransformAnimation>("EZRectTransformAnimation");
  ComponentTypes::Register<EZAnimation::EZGraphicColorAnimation>("EZGraphicColorAnimation");
  ComponentTypes::Register<UI::EZCircleImage>("EZCircleImage");
  ComponentTypes::Register<UI::EZPolygonImage>("EZPolygonImage");
  ComponentTypes::Register<FaceToCamera>("FaceToCamera");
  ComponentTypes::Register<DestroyByTime>("DestroyByTime");
  ComponentTypes::Register<DestroyOnAwake>("DestroyOnAwake");
  // Engine types are registered here alongside the lobby's own; CircleCollider2D is the shape
  // EZCircleImage tests pointers against.
  ComponentTypes::Register<engine::CircleCollider2D>("CircleCollider2D");
  ComponentTypes::Register<engine::PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace EZComponent
