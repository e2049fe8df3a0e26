/*
 * Publishes the engine's services to Lua in four groups: screen and time, input, application and
 * render settings, and web requests. Screen, Time, Input, Application and RenderSettings are used
 * without an instance, through static properties and functions that forward to the engine. Touch
 * and WebRequest are the types scripts hold objects of. The options and form fields of a web
 * request are checked here before the engine is asked to start it; its outcome is then read from
 * properties or delivered through OnCompleted.
 */
#include "framework/bindings/SystemBinding.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "framework/bindings/ScriptArgs.h"
#include "platform/engine/Application.h"
#include "platform/engine/Device.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/rendering/RenderSettings.h"
#include "platform/lua/Class.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaState;

// A property given a getter alone is read-only to scripts. The ones here with a setter as well are
// fixedDeltaTime, timeScale and maximumDeltaTime, and writing them changes the engine's clock
// settings for everything that uses them.
void BindScreenAndTime(LuaState& state) {
  using engine::Screen;
  ::lua::RegisterEnum(
      state, "ScreenOrientation",
      {{"Portrait", 1}, {"PortraitUpsideDown", 2}, {"LandscapeLeft", 3}, {"LandscapeRight", 4}});
  // `orientation` comes from Device although scripts find it under Screen. SetResolution accepts a
  // third argument and ignores it: SetResolution(1280, 720, true) does the same as
  // SetResolution(1280, 720).
  Class<Screen>(state, "Screen")
      .StaticProperty("width", &Screen::Width)
      .StaticProperty("height", &Screen::Height)
      .StaticProperty("orientation", &engine::Device::Orientation)
      .Static("SetResolution",
              [](int width, int height, std::optional<bool> /*fullscreen: a headless screen has one mode*/) {
                Screen::SetResolution(width, height);
              });
  using engine::Time;
  Class<Time>(state, "Time")
      .StaticProperty("deltaTime", &Time::DeltaTime)
      .StaticProperty("unscaledDeltaTime", &Time::UnscaledDeltaTime)
      .StaticProperty("time", &Time::ElapsedTime)
      .StaticProperty("unscaledTime", &Time::UnscaledTime)
      .StaticProperty("realtimeSinceStartup", &Time::RealtimeSinceStartup)
      .StaticProperty("fixedDeltaTime", &Time::FixedDeltaTime, &Time::SetFixedDeltaTime)
      .StaticProperty("fixedTime", &Time::FixedTime)
      .StaticProperty("timeScale", &Time::TimeScale, &Time::SetTimeScale)
      .StaticProperty("maximumDeltaTime", &Time::MaximumDeltaTime, &Time::SetMaximumDeltaTime)
      .StaticProperty("frameCount", &Time::FrameCount)
      .StaticProperty("inFixedTimeStep", &Time::InFixedTimeStep);
}

// The key codes by their names, as the engine numbers them.
std::vector<std::pair<std::string, double>> KeyCodes() {
  using engine::KeyCode;
  // These numbers are written out by hand and must stay equal to the engine's own. The runs added
  // below are computed from the KeyCode enum instead, which works as long as the enum numbers each
  // run consecutively.
  std::vector<std::pair<std::string, double>> codes = {
      {"None", 0},         {"Backspace", 8},   {"Tab", 9},         {"Return", 13},
      {"Escape", 27},      {"Space", 32},      {"UpArrow", 273},   {"DownArrow", 274},
      {"RightArrow", 275}, {"LeftArrow", 276}, {"LeftShift", 304}, {"LeftControl", 306},
      {"LeftAlt", 308},    {"Mouse0", 323},    {"Mouse1", 324},    {"Mouse2", 325}};
  // For i = 9 this adds "Alpha9" with the value of KeyCode::Alpha0 plus 9.
  for (int i = 0; i < 10; ++i)
    codes.emplace_back(fmt::format("Alpha{}", i), static_cast<int>(KeyCode::Alpha0) + i);
  // For i = 2 this adds "C" with KeyCode::A plus 2. The name relies on the letters being
  // consecutive in the character set, as they are in ASCII.
  for (int i = 0; i < 26; ++i)
    codes.emplace_back(std::string(1, static_cast<char>('A' + i)), static_cast<int>(KeyCode::A) + i);
  // Names count from 1 and offsets from 0: i = 0 gives "F1" at KeyCode::F1 itself, i = 11 gives
  // "F12".
  for (int i = 0; i < 12; ++i)
    codes.emplace_back(fmt::format("F{}", i + 1), static_cast<int>(KeyCode::F1) + i);
  return codes;
}

void BindInput(LuaState& state) {
  using engine::Input;
  ::lua::RegisterEnum(state, "KeyCode", KeyCodes());
  ::lua::RegisterEnum(state, "TouchPhase",
                      {{"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}});
  Class<engine::Touch>(state, "Touch")
      .Property("fingerId", &engine::Touch::fingerId)
      .Property("position", &engine::Touch::position)
      .Property("deltaPosition", &engine::Touch::deltaPosition)
      .Property("phase", &engine::Touch::phase);
  // No setter is bound, so scripts can query input but not feed it.
  Class<Input>(state, "Input")
      .Static("GetKey", &Input::GetKey)
      .Static("GetKeyDown", &Input::GetKeyDown)
      .Static("GetKeyUp", &Input::GetKeyUp)
      .Static("GetMouseButton", &Input::GetMouseButton)
      .Static("GetMouseButtonDown", &Input::GetMouseButtonDown)
      .Static("GetMouseButtonUp", &Input::GetMouseButtonUp)
      .StaticProperty("mousePosition", &Input::MousePosition)
      .Static("GetAxis", &Input::GetAxis)
      .StaticProperty("touchCount", &Input::TouchCount)
      .Static("GetTouch", &Input::GetTouch);
}

// The enum numbers are repeated here by hand. They have to agree with the values that Platform and
// InternetReachability hand out, or a script comparing against the names takes the wrong branch.
void BindApplication(LuaState& state) {
  using engine::Application;
  ::lua::RegisterEnum(state, "RuntimePlatform",
                      {{"LinuxPlayer", 0},
                       {"WindowsPlayer", 1},
                       {"LinuxEditor", 2},
                       {"WindowsEditor", 3},
                       {"OSXEditor", 4},
                       {"Android", 5},
                       {"IPhonePlayer", 6}});
  ::lua::RegisterEnum(
      state, "NetworkReachability",
      {{"NotReachable", 0}, {"ReachableViaCarrierDataNetwork", 1}, {"ReachableViaLocalAreaNetwork", 2}});
  // targetFrameRate is the one property here that scripts can write.
  Class<Application>(state, "Application")
      .StaticProperty("platform", &Application::Platform)
      .StaticProperty("isEditor", &Application::IsEditor)
      .StaticProperty("isMobilePlatform", &Application::IsMobilePlatform)
      .StaticProperty("dataPath", &Application::DataPath)
      .StaticProperty("persistentDataPath", &Application::PersistentDataPath)
      .StaticProperty("temporaryCachePath", &Application::TemporaryCachePath)
      .StaticProperty("streamingAssetsPath", &Application::StreamingAssetsPath)
      .StaticProperty("targetFrameRate", &Application::TargetFrameRate, &Application::SetTargetFrameRate)
      .StaticProperty("internetReachability", &Application::InternetReachability)
      .Static("Quit", &Application::Quit);
  using engine::RenderSettings;
  Class<RenderSettings>(state, "RenderSettings")
      .StaticProperty("fog", &RenderSettings::fog, &RenderSettings::SetFog)
      .StaticProperty("fogColor", &RenderSettings::fogColor, &RenderSettings::SetFogColor);
}

// The request's options: the default timeout, or the script's (seconds, finite and positive).
engine::WebRequest::Options RequestOptions(std::optional<double> timeoutSeconds) {
  // Starts from the engine's defaults, so a nil timeout leaves timeoutSeconds as the engine set
  // it.
  engine::WebRequest::Options options;
  if (timeoutSeconds) {
    // The isfinite test is needed beside the comparison: NaN <= 0 is false, so NaN would otherwise
    // pass, as would infinity. 2.5 is accepted; 0 and -1 throw.
    if (!std::isfinite(*timeoutSeconds) || *timeoutSeconds <= 0.0)
      throw std::invalid_argument("the timeout must be a positive number of seconds");
    options.timeoutSeconds = *timeoutSeconds;
  }
  return options;
}

void BindWebRequest(LuaState& state) {
  using engine::WebRequest;
  Class<WebRequest>(state, "WebRequest")
      .Base<engine::AsyncOperation>()
      .Static("Get",
              [](std::string url, std::optional<double> timeout) {
                // RequestOptions is evaluated as an argument, before Get is entered, so a bad
                // timeout throws without a request having been started.
                return WebRequest::Get(std::move(url), RequestOptions(timeout));
              })
      .Static("Post",
              [](std::string url, std::string body, std::string contentType, std::optional<double> timeout) {
                // The body and the content type are required; the timeout alone may be left out.
                return WebRequest::Post(std::move(url), std::move(body), std::move(contentType),
                                        RequestOptions(timeout));
              })
      // Fields as a list of {name, value} pairs, sent in that order.
      .Static("PostForm",
              [](std::string url, const std::vector<std::vector<std::string>>& pairs,
                 std::optional<double> timeout) {
                // The list is checked and converted in full before PostForm is called, so one
                // malformed pair means nothing is sent. Repeated names are kept as separate
                // fields.
                WebRequest::Fields fields;
                for (const auto& pair : pairs) {
                  // {"name", "value"} passes; {"name"} and a list of three strings throw.
                  if (pair.size() != 2)
                    throw std::invalid_argument("each form field is a {name, value} pair");
                  fields.emplace_back(pair[0], pair[1]);
                }
                return WebRequest::PostForm(std::move(url), std::move(fields), RequestOptions(timeout));
              })
      .Property("url", &WebRequest::Url)
      .Property("responseCode", &WebRequest::ResponseCode)
      .Property("text", &WebRequest::Text)
      .Property("error", &WebRequest::Error)
      .Property("succeeded", &WebRequest::Succeeded)
      .Method("Wait", &WebRequest::Wait)
      // Calls the function with the request once it completes (in the frame after the reply, or in
      // Wait; at once when it has already); nil sets nothing.
      .Method("OnCompleted", [](WebRequest& request, ::lua::LuaFunction function) {
        // Nil gives a callback that tests false, and the request is left without a handler.
        auto callback = binding::Callback<WebRequest*>(std::move(function));
        if (!callback) return;
        // The callback is moved into the handler, which then owns it until the request completes,
        // after this method has returned.
        request.OnCompleted([callback = std::move(callback)](engine::AsyncOperation& done) {
          // static_cast makes no check at run time. It holds because the handler is registered on
          // a WebRequest and relies on the operation passing itself.
          callback(static_cast<WebRequest*>(&done));
        });
      });
}

}  // namespace

void BindSystemKinds(LuaState& state) {
  // Order among the four calls follows no dependency visible in them: each registers its own enums
  // before the classes that go with them.
  BindScreenAndTime(state);
  BindInput(state);
  BindApplication(state);
  BindWebRequest(state);
}

}  // namespace Corvane
