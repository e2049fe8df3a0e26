#pragma once
// The framework's facade message names: used by its commands, the resource update and loading
// view and the gesture relay; the scripts can read every one of them.
#include <array>
#include <string_view>
#include <utility>

namespace Corvane {

// name, value
#define CORVANE_NOTI_CONST(X)                      \
  X(CONFIG_SETTING, "ConfigSetting")               \
  X(START_UP, "StartUp")                           \
  X(DISPATCH_MESSAGE, "DispatchMessage")           \
  X(Check_MESSAGE, "CheckMessage")                 \
  X(UPDATE_MESSAGE, "UpdateMessage")               \
  X(UPDATE_EXTRACT, "UpdateExtract")               \
  X(EXTRACT_PROGRESS, "ExtractProgress")           \
  X(UPDATE_DOWNLOAD, "UpdateDownload")             \
  X(UPDATE_PROGRESS, "UpdateProgress")             \
  X(UPDATE_DOWNLOAD_GROUP, "UpdateDownloadGroup")  \
  X(UPDATE_DONE_GROUP, "UpdateDoneGroup")          \
  X(TOUCH_START, "TouchStart")                     \
  X(TOUCH_UP, "TouchUp")                           \
  X(TOUCH_SWIPE_START, "TouchSwipeStart")          \
  X(TOUCH_SWIPE, "TouchSwipe")                     \
  X(TOUCH_SWIPE_END, "TouchSwipeEnd")              \
  X(TOUCH_CLICK, "TouchSimpleTap")                 \
  X(TOUCH_DOUBLE_CLICK, "TouchDoubleTap")          \
  X(TOUCH_LONG_TAP_START, "TouchLongTapStart")     \
  X(TOUCH_LONG_TAP, "TouchLongTap")                \
  X(TOUCH_LONG_TAP_END, "TouchLongTapEnd")         \
  X(TOUCH_DRAG_START, "TouchDragStart")            \
  X(TOUCH_DRAG, "TouchDrag")                       \
  X(TOUCH_DRAG_END, "TouchDragEnd")                \
  X(TOUCH_START_2_FINGERS, "TouchStart2Fingers")   \
  X(TOUCH_PINCH_IN, "TouchPinchIn")                \
  X(TOUCH_PINCH_OUT, "TouchPinchOut")              \
  X(TOUCH_PINCH_END, "TouchPinchEnd")              \
  X(TOUCH_TWIST, "TouchTwist")                     \
  X(TOUCH_TWIST_END, "TouchTwistEnd")              \
  X(TOUCH_CANCEL_2_FINGERS, "TouchCancel2Fingers")

struct NotiConst {
#define CORVANE_NOTI_CONST_MEMBER(name, value) static constexpr std::string_view name = value;
  CORVANE_NOTI_CONST(CORVANE_NOTI_CONST_MEMBER)
#undef CORVANE_NOTI_CONST_MEMBER

  // Every constant as (name, value), in the order above: what the script binding exposes.
  static constexpr auto kAll = std::to_array<std::pair<std::string_view, std::string_view>>({
#define CORVANE_NOTI_CONST_ENTRY(name, value) {#name, value},
      CORVANE_NOTI_CONST(CORVANE_NOTI_CONST_ENTRY)
#undef CORVANE_NOTI_CONST_ENTRY
  });
};

#undef CORVANE_NOTI_CONST

}  // namespace Corvane
