/*
 * Registers the UI toolkit as Lua classes: layout values, canvas and rect transforms, graphics,
 * controls, and scrolling with layout groups. Properties and methods mainly forward to the
 * toolkit's own members, with lambdas where a signature has to be adapted for Lua. Events take a
 * different path: a property returns a handle (ControlEvent or TriggerCallback) whose Get() finds
 * the event anew for each operation, and BindEventClass gives both handle types the same listener
 * methods. Base classes are bound ahead of the classes that derive from them, which fixes the
 * order of the Bind functions and of the statements inside them.
 */
#include "framework/bindings/UiToolkitBinding.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/bindings/ScriptArgs.h"
#include "platform/engine/Camera.h"
#include "platform/lua/Class.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrivenRectTransformTracker.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaFunction;
using ::lua::LuaState;
using engine::Vector2;

// An event of a control, reached through the control so that a destroyed control's event is never
// touched: every operation on it is then a no-op.
template <class Owner, class... Args>
struct ControlEvent {
  // The control that holds the event. The reference is tested on each use, so a script can keep
  // the handle past the control's life.
  engine::Ref<Owner> owner;
  // Says which of the owner's events is meant. BindEvent fills it in together with the owner;
  // Get() tests the owner alone, so a handle built with an owner needs a member too.
  ui::Event<Args...> Owner::*member = nullptr;

  // The address is worked out per call and is meant to be used at once, not stored.
  [[nodiscard]] ui::Event<Args...>* Get() const { return owner ? &((*owner).*member) : nullptr; }
};

// Binds under `name` an event handle E: anything whose Get() finds the event, or null once what holds
// it is gone.
template <class E, class... Args>
void BindEventClass(LuaState& state, const char* name) {
  // Args can't be deduced from E and are given by the caller. They must match the event that
  // E::Get() returns, since they shape both the listener wrapper and the parameters of Invoke.
  Class<E>(state, name)
      .Method("AddListener",
              [](const E& e, const LuaFunction& listener) {
                // No id is returned, unlike with the skeletal events: a listener is taken off
                // again by passing the same script function to RemoveListener.
                if (auto* event = e.Get()) event->AddListener(binding::Callback<Args...>(listener));
              })
      // Every registration of that script function.
      .Method("RemoveListener",
              [](const E& e, const LuaFunction& listener) {
                auto* event = e.Get();
                if (event == nullptr) return;
                // Taken once, ahead of the loop, and compared with the identity of the function
                // behind each stored listener. The wrappers themselves can't be compared, because
                // AddListener makes a new one on each call.
                const auto id = listener.ValueIdentity();
                event->RemoveListeners([&id](const typename ui::Event<Args...>::Listener& l) {
                  const LuaFunction f = binding::ScriptOf(l);
                  // IsAlive comes first so that a listener with no live script function behind it
                  // is left alone and its identity is not asked for. With f added twice and g
                  // once, RemoveListener(f) leaves one listener, g.
                  return f.IsAlive() && f.ValueIdentity() == id;
                });
              })
      .Method("RemoveAllListeners",
              [](const E& e) {
                if (auto* event = e.Get()) event->RemoveAllListeners();
              })
      .Method("GetListenerCount",
              [](const E& e) {
                auto* event = e.Get();
                // The event's full count, so listeners added from C++ are included; a gone owner
                // gives 0.
                return event != nullptr ? static_cast<int>(event->ListenerCount()) : 0;
              })
      .Method("Invoke", [](const E& e, Args... args) {
        // Raises the event itself, so it reaches whatever listeners the event holds, not just
        // those added by scripts.
        if (auto* event = e.Get()) event->Invoke(args...);
      });
}

// Binds the event type under `name` and the owner's property `property` that hands it out.
template <class Owner, class... Args>
void BindEvent(LuaState& state, Class<Owner>& owner, const char* name, const char* property,
               ui::Event<Args...> Owner::*member) {
  using E = ControlEvent<Owner, Args...>;
  // The handle type is made of the owner and the argument types, so ToggleEvent and SliderEvent
  // are separate classes even if their arguments agree. The member is not part of the type: a
  // second event of the same owner with the same arguments would have the same E and must not be
  // registered under another name.
  BindEventClass<E, Args...>(state, name);
  // Reading the property builds a new handle around the control; the event itself is not copied,
  // so listeners added through one handle are seen through the next.
  owner.Property(property, [member](Owner& o) { return E{engine::Ref<Owner>(&o), member}; });
}

// An entry of an event trigger as scripts hold it: one of its own, made by the script (to be given
// to a trigger, which copies it), or the trigger's entry at an index, reached through the trigger
// (null once the trigger is gone or the index is past its list).
struct TriggerEntry {
  // Set for an entry made by a script. Copies of this handle share the one Entry, so a change
  // through one copy shows in the others.
  std::shared_ptr<ui::EventTrigger::Entry> own;
  // Used when `own` is empty, together with `index`.
  engine::Ref<ui::EventTrigger> trigger;
  // A position, not an identity. After the trigger's list is replaced, a handle for index 1 shows
  // whatever entry now stands at 1.
  std::size_t index = 0;

  [[nodiscard]] ui::EventTrigger::Entry* Get() const {
    // A script's own entry wins, and the trigger and index are then not looked at.
    if (own) return own.get();
    // The trigger is tested before its list is read, and the index against the current size,
    // because the list may have become shorter since the handle was made.
    return trigger && index < (*trigger).triggers.size() ? &(*trigger).triggers[index] : nullptr;
  }
};
struct TriggerCallback {
  // Holds a copy of the entry handle and not a pointer to the callback. The trigger keeps its
  // entries in a vector, and replacing that vector would leave such a pointer dangling.
  TriggerEntry entry;
  [[nodiscard]] ui::Event<ui::PointerEventData&>* Get() const {
    // Both ways of holding an entry go through TriggerEntry::Get, so the callback disappears
    // exactly when the entry does.
    auto* e = entry.Get();
    return e != nullptr ? &e->callback : nullptr;
  }
};

void BindLayoutValues(LuaState& state) {
  // `New` fills the struct in the order x, y, width, height. min, max, size and center are worked
  // out from those four fields and have no setter here.
  Class<ui::Rect>(state, "Rect")
      .Static("New", [](float x, float y, float width, float height) { return ui::Rect{x, y, width, height}; })
      .Property("x", &ui::Rect::x)
      .Property("y", &ui::Rect::y)
      .Property("width", &ui::Rect::width)
      .Property("height", &ui::Rect::height)
      .Property("min", &ui::Rect::Min)
      .Property("max", &ui::Rect::Max)
      .Property("size", &ui::Rect::Size)
      .Property("center", &ui::Rect::Center)
      .Method("Contains", &ui::Rect::Contains);
  // The argument order of `New` is left, right, top, bottom, the order in which the values go into
  // the struct.
  Class<ui::Padding>(state, "RectOffset")
      .Static("New", [](float left, float right, float top, float bottom) { return ui::Padding{left, right, top, bottom}; })
      .Property("left", &ui::Padding::left)
      .Property("right", &ui::Padding::right)
      .Property("top", &ui::Padding::top)
      .Property("bottom", &ui::Padding::bottom);
  ::lua::RegisterEnum(state, "RectTransform.Axis", {{"Horizontal", 0}, {"Vertical", 1}});
  ::lua::RegisterEnum(state, "TextAnchor",
                      {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
                       {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
}

void BindCanvas(LuaState& state) {
  using ui::RectTransform;
  // The axis of SetSizeWithCurrentAnchors arrives as a plain number and is cast without a range
  // check, so scripts should pass a RectTransform.Axis value, 0 or 1. drivenProperties and
  // drivenByObject are read-only here; what drives a rect is declared through the tracker below.
  Class<RectTransform>(state, "RectTransform")
      .Base<engine::Transform>()
      .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
      .Property("rect", &RectTransform::GetRect)
      .Method("SetSizeWithCurrentAnchors",
              [](RectTransform& r, int axis, float size) { r.SetSizeWithCurrentAnchors(static_cast<ui::Axis>(axis), size); })
      .Method("GetWorldCorners",
              [](const RectTransform& r) {
                // The corners are copied into a vector, the form that reaches the script as a
                // list, so later movement of the rect does not change them.
                const auto corners = r.GetWorldCorners();
                return std::vector<engine::Vector3>(corners.begin(), corners.end());
              })
      .Property("drivenProperties", &RectTransform::DrivenProperties)
      .Property("drivenByObject", &RectTransform::DrivenBy);
  ::lua::RegisterEnum(state, "DrivenTransformProperties",
                      {{"None", 0}, {"AnchoredPositionX", 1 << 0}, {"AnchoredPositionY", 1 << 1},
                       {"AnchoredPositionZ", 1 << 2}, {"Rotation", 1 << 3}, {"ScaleX", 1 << 4}, {"ScaleY", 1 << 5},
                       {"ScaleZ", 1 << 6}, {"AnchorMinX", 1 << 7}, {"AnchorMinY", 1 << 8}, {"AnchorMaxX", 1 << 9},
                       {"AnchorMaxY", 1 << 10}, {"SizeDeltaX", 1 << 11}, {"SizeDeltaY", 1 << 12}, {"PivotX", 1 << 13},
                       {"PivotY", 1 << 14}, {"AnchoredPosition", 3}, {"Scale", 7 << 4}, {"SizeDelta", 3 << 11}});
  using ui::DrivenRectTransformTracker;
  // `properties` is a bit mask of the DrivenTransformProperties values above. The combined names
  // are sums of single ones: Scale is 7 << 4 = 112 = 16 + 32 + 64, SizeDelta is 3 << 11 = 6144 =
  // 2048 + 4096, and AnchoredPosition is 3, the X and Y bits without Z. The script constructs the
  // tracker and so keeps it for as long as it needs to call Clear.
  Class<DrivenRectTransformTracker>(state, "DrivenRectTransformTracker")
      .Constructor<>()
      .Method("Add",
              [](DrivenRectTransformTracker& t, const engine::Object* driver, RectTransform* rect,
                 ui::DrivenTransformProperties properties) { t.Add(driver, rect, properties); })
      .Method("Clear", &DrivenRectTransformTracker::Clear)
      .Property("count", [](const DrivenRectTransformTracker& t) { return static_cast<int>(t.Count()); });

  ::lua::RegisterEnum(state, "RenderMode", {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
  using ui::Canvas;
  // worldCamera is a Camera object, whereas the render mode crosses as one of the RenderMode
  // numbers registered above.
  Class<Canvas>(state, "Canvas")
      .Base<engine::Behaviour>()
      .Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode)
      .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder)
      .Property("worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera)
      .Property("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor)
      .Property("isRootCanvas", &Canvas::IsRootCanvas)
      .Static("ForceUpdateCanvases", &Canvas::ForceUpdateCanvases);
  ::lua::RegisterEnum(state, "CanvasScaler.ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
  using ui::CanvasScaler;
  // scaleFactor here reads and writes the scaler's constant factor. It is a different value from
  // Canvas.scaleFactor, although the script name is the same.
  Class<CanvasScaler>(state, "CanvasScaler")
      .Base<engine::Behaviour>()
      .Property("uiScaleMode", &CanvasScaler::GetScaleMode, &CanvasScaler::SetScaleMode)
      .Property("referenceResolution", &CanvasScaler::ReferenceResolution, &CanvasScaler::SetReferenceResolution)
      .Property("matchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight)
      .Property("scaleFactor", &CanvasScaler::ConstantScaleFactor, &CanvasScaler::SetConstantScaleFactor);
  using ui::EventSystem;
  // currentSelectedGameObject has no setter; the selection is changed through
  // SetSelectedGameObject, whose lambda gives scripts a form with one argument, the game object.
  Class<EventSystem>(state, "EventSystem")
      .Base<engine::Behaviour>()
      .StaticProperty("current", [] { return EventSystem::Current(); })
      .Property("pixelDragThreshold", &EventSystem::DragThreshold, &EventSystem::SetDragThreshold)
      .Property("currentSelectedGameObject", &EventSystem::CurrentSelectedGameObject)
      .Method("SetSelectedGameObject",
              [](EventSystem& e, engine::GameObject* go) { e.SetSelectedGameObject(go); });
}

void BindGraphics(LuaState& state) {
  using ui::Graphic;
  // Bound ahead of Image, RawImage and Text, which inherit these properties. The material is held
  // by shared pointer, so the script and the graphic can own the same one.
  Class<Graphic>(state, "Graphic")
      .Base<engine::Behaviour>()
      .Property("color", &Graphic::GetColor, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget)
      .Property("material", [](const Graphic& g) { return g.GetMaterial(); },
                [](Graphic& g, std::shared_ptr<engine::Material> m) { g.SetMaterial(std::move(m)); })
      .Property("canvas", &Graphic::GetCanvas)
      .Property("rectTransform", &Graphic::GetRectTransform);
  ::lua::RegisterEnum(state, "Image.Type", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
  Class<ui::Image>(state, "Image")
      .Base<Graphic>()
      .Property("sprite", &ui::Image::Sprite, &ui::Image::SetSprite)
      .Property("type", &ui::Image::Type, &ui::Image::SetType)
      .Property("fillAmount", &ui::Image::FillAmount, &ui::Image::SetFillAmount);
  // The texture is shared in the same way as a material. uvRect uses the Rect class bound in
  // BindLayoutValues.
  Class<ui::RawImage>(state, "RawImage")
      .Base<Graphic>()
      .Property("texture", [](const ui::RawImage& r) { return r.GetTexture(); },
                [](ui::RawImage& r, std::shared_ptr<engine::Texture> t) { r.SetTexture(std::move(t)); })
      .Property("uvRect", &ui::RawImage::UvRect, &ui::RawImage::SetUvRect);
  Class<ui::Text>(state, "Text")
      .Base<Graphic>()
      .Property("text", &ui::Text::GetText, &ui::Text::SetText)
      .Property("fontSize", &ui::Text::FontSize, &ui::Text::SetFontSize)
      .Property("alignment", &ui::Text::Alignment, &ui::Text::SetAlignment)
      .Property("font", &ui::Text::Font, &ui::Text::SetFont);
  // Derives from Behaviour and not from Graphic, so an Outline has its own effectColor and no
  // `color` or `raycastTarget`. The same holds for Mask below.
  Class<ui::Outline>(state, "Outline")
      .Base<engine::Behaviour>()
      .Property("effectColor", &ui::Outline::EffectColor, &ui::Outline::SetEffectColor)
      .Property("effectDistance", &ui::Outline::EffectDistance, &ui::Outline::SetEffectDistance)
      .Property("useGraphicAlpha", &ui::Outline::UseGraphicAlpha, &ui::Outline::SetUseGraphicAlpha);
  Class<ui::Mask>(state, "Mask")
      .Base<engine::Behaviour>()
      .Property("showMaskGraphic", &ui::Mask::ShowMaskGraphic, &ui::Mask::SetShowMaskGraphic);
}

void BindControls(LuaState& state) {
  // `interactable` is bound once here and reaches Button, Toggle, Slider, InputField and Dropdown
  // through Base.
  Class<ui::Selectable>(state, "Selectable")
      .Base<engine::Behaviour>()
      .Property("interactable", &ui::Selectable::IsInteractable, &ui::Selectable::SetInteractable);
  // Kept in a named variable, as are the other controls with an event, because BindEvent takes the
  // class by reference to add the event's property to it.
  Class<ui::Button> button(state, "Button");
  button.Base<ui::Selectable>();
  // The event's argument types are deduced from the member pointer, so a change to the type of
  // onClick carries over without an edit here.
  BindEvent(state, button, "ButtonClickedEvent", "onClick", &ui::Button::onClick);

  using ui::Toggle;
  Class<Toggle> toggle(state, "Toggle");
  toggle.Base<ui::Selectable>()
      .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
      .Property("group", &Toggle::Group, &Toggle::SetGroup)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
  // The property name onValueChanged recurs on the other controls, but the handle class needs a
  // name of its own for each owner.
  BindEvent(state, toggle, "ToggleEvent", "onValueChanged", &Toggle::onValueChanged);
  Class<ui::ToggleGroup>(state, "ToggleGroup")
      .Base<engine::Behaviour>()
      .Property("allowSwitchOff", &ui::ToggleGroup::AllowSwitchOff, &ui::ToggleGroup::SetAllowSwitchOff)
      .Method("AnyTogglesOn", &ui::ToggleGroup::AnyTogglesOn)
      .Method("SetAllTogglesOff", &ui::ToggleGroup::SetAllTogglesOff);

  using ui::Slider;
  ::lua::RegisterEnum(state, "Slider.Direction",
                      {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
  // normalizedValue and value each have a getter and a setter and go to the slider separately; any
  // conversion between them is the slider's work, not the binding's.
  Class<Slider> slider(state, "Slider");
  slider.Base<ui::Selectable>()
      .Property("value", &Slider::Value, &Slider::SetValue)
      .Property("minValue", &Slider::MinValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
      .Method("SetRange", &Slider::SetRange)
      .Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
      .Property("direction", &Slider::Direction, &Slider::SetDirection)
      .Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  BindEvent(state, slider, "SliderEvent", "onValueChanged", &Slider::onValueChanged);

  using ui::InputField;
  Class<InputField> input(state, "InputField");
  input.Base<ui::Selectable>()
      .Property("text", &InputField::GetText, &InputField::SetText)
      .Property("isFocused", &InputField::IsFocused)
      .Property("textComponent", &InputField::TextComponent, &InputField::SetTextComponent)
      .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField);
  BindEvent(state, input, "InputFieldEvent", "onValueChanged", &InputField::onValueChanged);

  using ui::Dropdown;
  Class<Dropdown> dropdown(state, "Dropdown");
  // The options are read and written as a whole through `options`, while AddOption extends the
  // list the dropdown already has.
  dropdown.Base<ui::Selectable>()
      .Property("value", &Dropdown::Value, &Dropdown::SetValue)
      .Property("options", &Dropdown::Options, &Dropdown::SetOptions)
      .Property("captionText", &Dropdown::CaptionText, &Dropdown::SetCaptionText)
      .Method("AddOption", &Dropdown::AddOption)
      .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide);
  BindEvent(state, dropdown, "DropdownEvent", "onValueChanged", &Dropdown::onValueChanged);

  using ui::EventTrigger;
  ::lua::RegisterEnum(state, "EventTriggerType",
                      {{"PointerEnter", 0}, {"PointerExit", 1}, {"PointerDown", 2}, {"PointerUp", 3},
                       {"PointerClick", 4}, {"BeginDrag", 5}, {"Drag", 6}, {"EndDrag", 7}});
  // Bound directly and not through BindEvent, because the event lies in an entry of the trigger's
  // list: there is no engine object with an event member to point at, just a TriggerCallback that
  // finds the entry. Listeners receive the pointer event data by reference.
  BindEventClass<TriggerCallback, ui::PointerEventData&>(state, "EventTrigger.TriggerEvent");
  // `New` makes an entry with `own` set, an empty trigger reference and an index that is never
  // consulted.
  Class<TriggerEntry>(state, "EventTrigger.Entry")
      .Static("New", [] { return TriggerEntry{std::make_shared<EventTrigger::Entry>(), {}, 0}; })
      .Property(
          "eventID",
          [](const TriggerEntry& t) {
            auto* e = t.Get();
            // A gone entry reads as PointerClick, so this value does not show that the entry still
            // exists.
            return e != nullptr ? e->eventID : ui::EventTriggerType::PointerClick;
          },
          [](const TriggerEntry& t, ui::EventTriggerType type) {
            // Writes go to the entry itself. For a handle read from a trigger this changes the
            // trigger at once; for a script's own entry it changes that entry and not the copies
            // triggers have made of it.
            if (auto* e = t.Get()) e->eventID = type;
          })
      .Property("callback", [](const TriggerEntry& t) { return TriggerCallback{t}; });
  Class<EventTrigger>(state, "EventTrigger")
      .Base<engine::Behaviour>()
      // Read: the trigger's own entries, in order. Written: copies of the given entries replace them.
      .Property(
          "triggers",
          [](EventTrigger& t) {
            // A list of handles built on each read. Adding to or removing from that list does not
            // change the trigger until the script assigns it back to `triggers`.
            std::vector<TriggerEntry> entries;
            // Three entries give handles for the indices 0, 1 and 2. If the list is then replaced
            // by a single entry, handle 0 shows the new entry and the other two resolve to null.
            for (std::size_t k = 0; k < t.triggers.size(); ++k)
              entries.push_back(TriggerEntry{nullptr, engine::Ref<EventTrigger>(&t), k});
            return entries;
          },
          [](EventTrigger& t, const std::vector<TriggerEntry*>& entries) {
            // The copies go into a separate vector because the given handles may point into
            // t.triggers itself, as when a script reads the list, appends an entry and writes it
            // back. Clearing or overwriting the old list first would leave those handles with
            // nothing to copy.
            std::vector<EventTrigger::Entry> copies;
            // Nil elements and handles whose entry is gone are skipped, so the new list can be
            // shorter than the one given: two live entries and a dead one make two. An empty list
            // removes the trigger's entries.
            for (const TriggerEntry* entry : entries)
              if (const auto* e = entry != nullptr ? entry->Get() : nullptr) copies.push_back(*e);
            t.triggers = std::move(copies);
          });
}

void BindScrollAndLayout(LuaState& state) {
  using ui::ScrollRect;
  ::lua::RegisterEnum(state, "ScrollRect.MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
  Class<ScrollRect> scroll(state, "ScrollRect");
  // The horizontal and vertical positions are read as x and y of the normalized pair but written
  // through setters of their own, so a script can move one axis without first reading the other.
  scroll.Base<engine::Behaviour>()
      .Property("content", &ScrollRect::Content, &ScrollRect::SetContent)
      .Property("viewport", &ScrollRect::Viewport, &ScrollRect::SetViewport)
      .Property("horizontal", &ScrollRect::Horizontal, &ScrollRect::SetHorizontal)
      .Property("vertical", &ScrollRect::Vertical, &ScrollRect::SetVertical)
      .Property("movementType", &ScrollRect::Movement, &ScrollRect::SetMovement)
      .Property("elasticity", &ScrollRect::Elasticity, &ScrollRect::SetElasticity)
      .Property("inertia", &ScrollRect::Inertia, &ScrollRect::SetInertia)
      .Property("decelerationRate", &ScrollRect::DecelerationRate, &ScrollRect::SetDecelerationRate)
      .Property("velocity", &ScrollRect::Velocity, &ScrollRect::SetVelocity)
      .Property("normalizedPosition", &ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition)
      .Property("horizontalNormalizedPosition", [](const ScrollRect& s) { return s.NormalizedPosition().x; },
                &ScrollRect::SetHorizontalNormalizedPosition)
      .Property("verticalNormalizedPosition", [](const ScrollRect& s) { return s.NormalizedPosition().y; },
                &ScrollRect::SetVerticalNormalizedPosition)
      .Method("StopMovement", &ScrollRect::StopMovement);
  BindEvent(state, scroll, "ScrollRectEvent", "onValueChanged", &ScrollRect::onValueChanged);

  using ui::LayoutGroup;
  // The base of the layout groups bound below. padding is a RectOffset and childAlignment one of
  // the TextAnchor numbers, both registered in BindLayoutValues.
  Class<LayoutGroup>(state, "LayoutGroup")
      .Base<engine::Behaviour>()
      .Property("padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding)
      .Property("childAlignment", &LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment);
  using ui::HorizontalOrVerticalLayoutGroup;
  // Carries the shared members of the horizontal and the vertical group, which add none of their
  // own and differ to a script just by class name.
  Class<HorizontalOrVerticalLayoutGroup>(state, "HorizontalOrVerticalLayoutGroup")
      .Base<LayoutGroup>()
      .Property("spacing", &HorizontalOrVerticalLayoutGroup::Spacing, &HorizontalOrVerticalLayoutGroup::SetSpacing)
      .Method("SetChildControl", &HorizontalOrVerticalLayoutGroup::SetChildControl)
      .Method("SetChildForceExpand", &HorizontalOrVerticalLayoutGroup::SetChildForceExpand);
  Class<ui::HorizontalLayoutGroup>(state, "HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
  Class<ui::VerticalLayoutGroup>(state, "VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
  ::lua::RegisterEnum(state, "GridLayoutGroup.Constraint", {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
  using ui::GridLayoutGroup;
  // SetConstraint is called with a count by the method and without one by the `constraint`
  // property. A member function pointer can't express the shorter call, hence the lambdas.
  // constraintCount goes through its own setter.
  Class<GridLayoutGroup>(state, "GridLayoutGroup")
      .Base<LayoutGroup>()
      .Property("cellSize", &GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize)
      .Property("spacing", &GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing)
      .Method("SetConstraint",
              [](GridLayoutGroup& g, ui::GridConstraint constraint, int count) { g.SetConstraint(constraint, count); })
      .Property("constraint", &GridLayoutGroup::Constraint,
                [](GridLayoutGroup& g, ui::GridConstraint constraint) { g.SetConstraint(constraint); })
      .Property("constraintCount", &GridLayoutGroup::ConstraintCount, &GridLayoutGroup::SetConstraintCount);
  using ui::LayoutElement;
  // The six sizes are read-only properties and are written through SetMinSize, SetPreferredSize
  // and SetFlexibleSize. ignoreLayout and layoutPriority can be assigned directly.
  Class<LayoutElement>(state, "LayoutElement")
      .Base<engine::Behaviour>()
      .Property("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout)
      .Property("minWidth", &LayoutElement::MinWidth)
      .Property("minHeight", &LayoutElement::MinHeight)
      .Property("preferredWidth", &LayoutElement::PreferredWidth)
      .Property("preferredHeight", &LayoutElement::PreferredHeight)
      .Property("flexibleWidth", &LayoutElement::FlexibleWidth)
      .Property("flexibleHeight", &LayoutElement::FlexibleHeight)
      .Property("layoutPriority", &LayoutElement::LayoutPriority, &LayoutElement::SetLayoutPriority)
      .Method("SetMinSize", &LayoutElement::SetMinSize)
      .Method("SetPreferredSize", &LayoutElement::SetPreferredSize)
      .Method("SetFlexibleSize", &LayoutElement::SetFlexibleSize);
}

}  // namespace

void BindUiToolkitClasses(LuaState& state) {
  // First, since later classes use Rect and RectOffset as property values and the TextAnchor
  // numbers for alignment.
  BindLayoutValues(state);
  BindCanvas(state);
  // Binds Text ahead of BindControls, where InputField and Dropdown have properties for their text
  // components.
  BindGraphics(state);
  BindControls(state);
  BindScrollAndLayout(state);
}

}  // namespace Corvane
