#pragma once
// The host device's facilities the client asks for beside the screen: its orientation, the system
// copy buffer, and static calls into the host platform's own classes (the Android side). Headless:
// the orientation and the copy buffer are plain values that tests set, and the host has no classes
// unless a test registers one. Process-wide; main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class Device {
 public:
  [[nodiscard]] static ScreenOrientation Orientation() noexcept;
  static void SetOrientation(ScreenOrientation orientation) noexcept;

  [[nodiscard]] static const std::string& SystemCopyBuffer() noexcept;
  static void SetSystemCopyBuffer(std::string text);

  // A static boolean method of a host class: its answer, or the host's error text when the class or
  // the method does not exist there.
  struct BoolCall {
    std::optional<bool> value;
    std::string error;
  };
  [[nodiscard]] static BoolCall CallStaticBool(std::string_view className, std::string_view method);
  // A static field of a host class holding an object: the object's name, or nothing.
  [[nodiscard]] static std::optional<std::string> GetStaticObject(std::string_view className, std::string_view field);

  // Host classes of a test: methods and object fields by "class.member".
  static void RegisterStaticBool(std::string className, std::string method, std::function<bool()> answer);
  static void RegisterStaticObject(std::string className, std::string field, std::string objectName);
  // Forgets every host class and resets orientation (landscape left) and copy buffer (empty).
  static void Reset();
};

}  // namespace engine
