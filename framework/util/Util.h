#pragma once
// The client's static utility library, used by native code and (through the binding) by scripts.
// Stateless; main thread unless a group says otherwise. Failures that a script could cause come back
// as a failed Result carrying the message the script sees.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/util/IsPhycastHit.h"
#include "framework/util/PlatformFacts.h"
#include "framework/util/Result.h"
#include "framework/util/ScriptValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/lua/LuaValue.h"
#include "platform/physfix/PhysQuaternion.h"
#include "platform/physfix/PhysVector3.h"
#include "platform/tween/Tween.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine
namespace timeline {
class TimelineDirector;
}

namespace Corvane {

struct RoleEntity;
struct HerosEntity;
struct TalentExcEntity;
struct QualifyingLevelEntity;
struct ShopEntity;
struct ShopRpleResEntity;

class Util {
 public:
  Util() = delete;

  // --- Script value conversions (any thread) ---
  // Numbers round to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); texts are
  // parsed as whole decimal numbers; true is 1. Out-of-range values and bad texts fail.
  [[nodiscard]] static Result<std::int32_t> Int(const ScriptValue& o);
  [[nodiscard]] static Result<std::int64_t> Long(const ScriptValue& o);
  // Converted to float, then rounded to 2 decimal places in double precision (halves to even).
  [[nodiscard]] static Result<float> Float(const ScriptValue& o);

  // The raw value of the frame-sync path's 16.16 fixed-point number made from num: num x 65536
  // truncated toward zero; saturates outside the 64-bit range, 0 for NaN.
  [[nodiscard]] static std::int64_t Fixed3(float num) noexcept;

  // --- Fixed-point conversions for the fixed-point physics package (any thread) ---
  // Float(o) (already rounded to 2 places) x 2^32, truncated toward zero: 0.129 and 0.13 are equal.
  [[nodiscard]] static Result<physfix::PhysFixed> FloatToFP(const ScriptValue& o);
  // Int(o) << 32.
  [[nodiscard]] static Result<physfix::PhysFixed> IntToFP(const ScriptValue& o);
  // Long(o) << 32; its upper 32 bits are lost.
  [[nodiscard]] static Result<physfix::PhysFixed> LongToFP(const ScriptValue& o);
  // raw x 2^-32 as a float, through its shortest 7-significant-digit text (FloatToFP(0.13) gives
  // back 0.13).
  [[nodiscard]] static float FPToFloat(physfix::PhysFixed o);
  // Each component x 2^32, truncated toward zero.
  [[nodiscard]] static physfix::PhysVector3 Vector3ToPhysVector(engine::Vector3 v) noexcept;
  [[nodiscard]] static physfix::PhysQuaternion QuaternionToPhysQuaternion(engine::Quaternion q) noexcept;
  // Comparisons of the raw values.
  [[nodiscard]] static bool GreaterByFP(physfix::PhysFixed a, physfix::PhysFixed b) noexcept { return a > b; }
  [[nodiscard]] static bool GreaterOrEqualByFP(physfix::PhysFixed a, physfix::PhysFixed b) noexcept { return a >= b; }
  [[nodiscard]] static bool LessByFP(physfix::PhysFixed a, physfix::PhysFixed b) noexcept { return a < b; }
  [[nodiscard]] static bool LessOrEqualByFP(physfix::PhysFixed a, physfix::PhysFixed b) noexcept { return a <= b; }
  [[nodiscard]] static bool EqualByFP(physfix::PhysFixed a, physfix::PhysFixed b) noexcept { return a == b; }

  // --- Random numbers: the engine's generator (main thread) ---
  // From min up to but not including max.
  [[nodiscard]] static int Random(int min, int max) noexcept;
  // From min to max, both included.
  [[nodiscard]] static float Random(float min, float max) noexcept;

  // --- Ids and clock (any thread) ---
  // The part after the last "_"; the whole text when there is none.
  [[nodiscard]] static std::string Uid(std::string_view uid);
  [[nodiscard]] static std::int64_t GetTime() noexcept;  // milliseconds since 1970-01-01 00:00 UTC
  [[nodiscard]] static std::int64_t GetTim() noexcept;   // seconds since the same epoch

  // --- Time texts (any thread) ---
  // How long ago `timer` (decimal milliseconds since the epoch) was: "刚刚" under a minute (and for
  // moments in the future), else whole minutes, hours or days with "分钟以前", "小时以前", "天以前".
  // Fails for a text that is not a whole number.
  [[nodiscard]] static Result<std::string> GetTimer(std::string_view timer);
  [[nodiscard]] static Result<std::string> GetTimer(std::string_view timer, std::int64_t nowMs);
  // "MM:SS" of `timer` seconds (minutes keep growing past 99) when typ is exactly "00:00", else "".
  // Negative seconds read as 0.
  [[nodiscard]] static std::string GetStrTimer(std::int64_t timer, std::string_view typ);
  // "MM:SS" of float seconds truncated toward zero (65.9 -> "01:05"); negative or NaN read as 0.
  [[nodiscard]] static std::string FormatTimer(float timer);

  // --- Hashing (any thread) ---
  // 32 lower-case hexadecimal digits of the MD5 of the text's bytes.
  [[nodiscard]] static std::string md5(std::string_view text);
  // The same for a file's whole content; fails with "md5file() fail, error:" and the reason.
  [[nodiscard]] static Result<std::string> md5file(const std::string& path);

  // --- Files and paths ---
  // The whole file as text; fails when it cannot be opened or read.
  [[nodiscard]] static Result<std::string> GetFileText(const std::string& path);
  // The writable root of every downloaded and extracted file, ending in "/": on devices the
  // persistent path + lower-case app name; with debugMode the packaged folder inside the project; in
  // the macOS editor a folder beside the project's assets; "c:/<app>/" on Windows; elsewhere the
  // persistent path + lower-case app name.
  [[nodiscard]] static std::string DataPath(const PlatformFacts& facts, std::string_view appName, bool debugMode,
                                            std::string_view assetDir);
  // The data root as a URL.
  [[nodiscard]] static std::string GetRelativePath(const PlatformFacts& facts, std::string_view dataPath,
                                                   std::string_view assetDir);
  // Where the packaged files are read from, ending in "/".
  [[nodiscard]] static std::string AppContentPath(const PlatformFacts& facts, std::string_view assetDir);
  // 0 outside the editor; in it -1 when dataPath + "/StreamingAssets/" holds no file, else -2 when
  // the generated script bindings below frameworkRoot hold no file, else 0.
  [[nodiscard]] static int CheckRuntimeFile(const PlatformFacts& facts, std::string_view frameworkRoot);

  // The same for the current engine and AppConst settings; computed on every call.
  [[nodiscard]] static std::string DataPath();
  [[nodiscard]] static std::string GetRelativePath();
  [[nodiscard]] static std::string AppContentPath();
  [[nodiscard]] static int CheckRuntimeFile();

  // --- Network state of the device ---
  [[nodiscard]] static bool NetAvailable() noexcept;  // anything but "not reachable"
  [[nodiscard]] static bool IsWifi() noexcept;        // the local-area network (Wi-Fi or cable)

  // --- Scene-tree look-ups (main thread) ---
  // `obj` is a scene object, a transform or any component of one; `subnode` a path of child names
  // separated by "/" below it ("" is obj itself). Missing objects, children or components give null.
  // The component on the child whose registered type name (or class name) is `component`.
  [[nodiscard]] static engine::Component* Get(engine::Object* obj, std::string_view subnode, std::string_view component);
  template <class T>
  [[nodiscard]] static T* Get(engine::Object* obj, std::string_view subnode) {
    engine::GameObject* child = Child(obj, subnode);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
  }
  [[nodiscard]] static engine::GameObject* Child(engine::Object* obj, std::string_view subnode);
  // The object at `subnode` below obj's parent (a sibling path).
  [[nodiscard]] static engine::GameObject* Peer(engine::Object* obj, std::string_view subnode);
  // Destroys every T on obj (at the end of the frame: they still exist until then) and adds a new T.
  template <class T>
  static T* Add(engine::Object* obj) {
    engine::GameObject* host = Child(obj, "");
    if (host == nullptr) return nullptr;
    for (T* old : host->GetComponents<T>()) engine::Object::Destroy(old);
    return host->AddComponent<T>();
  }
  // Destroys every direct child's object, last child first.
  static void ClearChild(engine::Transform* transform);
  // Sets the layer of obj and of every descendant, inactive ones included.
  static void SetLayer(engine::Object* obj, int layer);
  // The object of every image element in obj and its active descendants (tree order), then of every
  // text element; an object with both is listed twice.
  [[nodiscard]] static std::vector<engine::GameObject*> GetChildImgText(engine::Object* obj);
  // The product of t's local scale and the local scales of all its ancestors.
  [[nodiscard]] static engine::Vector3 GetTransformRealScale(const engine::Transform* t);
  // `length` zero vectors; fails for a negative length.
  [[nodiscard]] static Result<std::vector<engine::Vector3>> NewVector(int length);

  // --- Geometry ---
  // position turned by `angle` degrees about `axis` through `center`.
  [[nodiscard]] static engine::Vector3 RotateRound(engine::Vector3 position, engine::Vector3 center,
                                                   engine::Vector3 axis, float angle) noexcept;
  // Unsigned angle from `from` to `to` in degrees (0..180), negative when up . (from x to) < 0.
  [[nodiscard]] static float GetV3ToV3Angle(engine::Vector3 from, engine::Vector3 to, engine::Vector3 up) noexcept;
  // The same in the fixed-point package, times the sign of up . (from x to) as -1, 0 or 1 (so 0 when
  // up lies in the plane of from and to).
  [[nodiscard]] static physfix::PhysFixed GetV3ToV3AngleByFP(const physfix::PhysVector3& from, const physfix::PhysVector3& to,
                                                              const physfix::PhysVector3& up) noexcept;
  // A ray of the engine's physics from start along dir, at most dis long, against the layer mask.
  [[nodiscard]] static IsPhycastHit Raycast(engine::Vector3 start, engine::Vector3 dir, float dis, int layer);
  // The same in the fixed-point world of the current physics manager (nothing hit without one); a
  // mask of -100 is taken as -5 (every layer but layer 2).
  [[nodiscard]] static IsPhycastHitByFP RaycastByFP(const physfix::PhysVector3& start, const physfix::PhysVector3& dir,
                                                     physfix::PhysFixed dis, int layer);

  // --- Rendering (main thread) ---
  // The known shader of that name, or null.
  [[nodiscard]] static std::shared_ptr<engine::Shader> FindShader(std::string_view name);
  // Gives the active images and texts in obj and its descendants `material` (images only while they
  // draw with the default UI material and carry no mask) and then the shader "Custom/UIDefault",
  // when it is known, on the material each draws with (shared ones included).
  static void SetAllMaterial(engine::Object* obj, const std::shared_ptr<engine::Material>& material);
  // The intensity of obj's light; fails when obj has no light.
  [[nodiscard]] static Result<float> GetLightIntensity(engine::Object* obj);
  [[nodiscard]] static Result<bool> SetLightIntensity(engine::Object* obj, float value);
  // A tween of obj's light intensity to `value` over `dt` seconds; fails when obj has no light.
  [[nodiscard]] static Result<tween::Tween> DOIntensity(engine::Object* obj, float value, float dt);
  // Sets the shader of the material (or trail material) of obj's particle renderer; fails when obj
  // has no particle renderer or that material is missing.
  [[nodiscard]] static Result<bool> SetParticleSystemRendererMaterialShader(engine::Object* obj,
                                                                           const std::shared_ptr<engine::Shader>& shader);
  [[nodiscard]] static Result<bool> SetParticleSystemRendererTrailMaterialShader(
      engine::Object* obj, const std::shared_ptr<engine::Shader>& shader);
  // Each output stream name of the director's timeline -> that output's binding (null when unbound);
  // fails when two outputs share a stream name.
  [[nodiscard]] static Result<std::map<std::string, engine::Object*>> GetTimelinePlayableBinding(
      const timeline::TimelineDirector* director);

  // --- Config tables (main thread) ---
  // Each table's rows in file order, owned by its model (changing a row changes the model). The
  // first call loads the table; a failed load fails the call and is tried again on the next one.
  [[nodiscard]] static Result<std::vector<RoleEntity*>> GetRoleList();
  [[nodiscard]] static Result<std::vector<HerosEntity*>> GetHerosList();
  [[nodiscard]] static Result<std::vector<TalentExcEntity*>> GetTalentList();
  [[nodiscard]] static Result<std::vector<QualifyingLevelEntity*>> GetQualifyingLevelList();
  [[nodiscard]] static Result<std::vector<ShopEntity*>> GetShopList();
  [[nodiscard]] static Result<std::vector<ShopRpleResEntity*>> GetShopRoleNameList();

  // --- Script calls (main thread) ---
  // Calls the script function module.func with `args` through the LuaManager: every value it
  // returned, in order (empty when it returned nothing). nullopt when there is no LuaManager (logged
  // "lua模块“module”未被找到"), no such function (logged by the state) or the script failed (logged
  // with its traceback).
  [[nodiscard]] static std::optional<std::vector<::lua::LuaValue>> CallMethod(std::string_view module, std::string_view func,
                                                                              std::span<const ::lua::LuaValue> args = {});

  // --- Logging and checks ---
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  [[nodiscard]] static bool CheckEnvironment() noexcept { return true; }
  // Frees what can be freed now: a full collection of the facade's script state when it has a
  // LuaManager. Native memory and unreferenced engine assets need no pass here: both are released
  // as soon as their last reference goes.
  static void ClearMemory();

  // --- Text width (any thread) ---
  // Display width of UTF-8 text: 2 per common CJK ideograph (U+4E00..U+9FA5), 1 per code point below
  // U+0100, 0 for everything else (invalid bytes included).
  [[nodiscard]] static int CalculatePlaces(std::string_view text) noexcept;
};

}  // namespace Corvane
