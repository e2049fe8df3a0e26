// What the scripts of the client see of the framework: every class, member and enumeration the
// framework exposes, checked by name against the client's own script state. The libraries above the
// framework keep their tables beside their own tests (the match client: LuaHelper.GetGameMainSystem
// and GetBattleMainSystem; the lobby: TweenUtil and the playback of AnimationManager and
// SkeletonAnimManager; presentation and the frame-sync path: theirs) and check the same state with
// Unreachable.
#include "framework/testing/ScriptSurface.h"

#include <gtest/gtest.h>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

using testing::ScriptClass;

// A row pairs a name that scripts look up with the members expected under it. Dots step into
// nested tables: Corvane.Util is Util inside Corvane, and RoleConfig.RoleName is the name table
// inside RoleConfig. An empty member list, as for Base or View, asks only that the name itself
// exists. Enumerations are listed like classes, with their values as members. Script keys are
// case-sensitive, so spellings count: GameManager has instance where DataManager has Instance, and
// FrameRateMeter is checked for both TargetFrameRate and TargetframeRate.
const std::vector<ScriptClass>& FrameworkSurface() {
  // Built on the first call and kept until the program ends. When a binding is renamed or dropped,
  // its entry here has to change with it, or the test fails with the old name. A newly exposed
  // name raises no failure if it is left out, because the check runs from this table to the script
  // state and not back. Some rows hold samples only: KeyCode has Alpha0 and Alpha9 but none of the
  // digits between. Members of a base are repeated under some derived kinds, such as isTrigger
  // under BoxCollider, so that they are looked up there as well.
  static const std::vector<ScriptClass> surface = {
      {"AnimationManager", {"animationHandlers"}},
      {"AppConst", {"DebugMode",     "ExampleMode",   "UpdateMode",  "LuaByteMode", "LuaBundleMode",
                    "TimerInterval", "GameFrameRate", "PackageList", "AppName",     "LuaTempDir",
                    "AppPrefix",     "ExtName",       "ExtManiName", "AssetDir",    "WebUrl",
                    "UserId",        "SocketPort",    "SocketAddress", "SyncInterval", "firstExtractResources",
                    "manifestName",  "buildRootPath", "bundlePath",  "manifestPath", "FrameworkRoot"}},
      {"ByteBuffer",
       {"New",       "WriteByte",  "WriteBool",   "WriteShort", "WriteInt",    "WriteLong",    "WriteFloat",
        "WriteDouble", "WriteString", "WriteBytes", "WriteBuffer", "ReadByte",  "ReadBool",     "ReadShort",
        "ReadInt",   "ReadLong",   "ReadFloat",   "ReadDouble", "ReadString",  "ReadBytes",    "ReadBuffer",
        "ToBytes",   "Flush",      "CopyToReader", "GetLength", "Close"}},
      {"NetworkManager", {"AddEvent", "OnInit", "Unload", "CallMethod", "SendConnect", "SendMessage"}},
      {"AssetBundleManager",
       {"Instance",         "ClearCacheDuration",     "CacheDataStayTime",      "pushCache",
        "RemoveCache",      "InitMode",               "LoadObj",                "LoadTexture",
        "LoadFont",         "LoadShader",             "LoadMaterial",           "LoadMesh",
        "LoadAssetObj",     "LoadAssetTexture",       "LoadAssetFont",          "LoadAssetShader",
        "LoadAssetMaterial", "LoadAssetMesh",         "LoadAtlas",              "LoadAssetDepObj",
        "LoadAssetMaterialDepObj", "LoadAssetAsyncObj", "LoadAssetAsyncTexture", "LoadAssetAsyncFont",
        "LoadAssetAsyncShader", "LoadAssetAsyncMaterial", "LoadAssetAsyncMesh", "LoadAssetAsyncDepObj"}},
      {"Corvane.GameManager",
       {"CallDoShow", "SendMessageView", "OnResourceInited", "OnInitialize", "instance", "init", "m_FPS", "m_LogViewer"}},
      {"InputManager", {"AddEvent", "RemoveEvent", "ClearEvents", "Remove"}},
      {"InvokeManager", {"Instance", "InvokeFunction", "m_CallBackAction"}},
      {"LoadSceneManager", {"ChangeScene", "LoadSceneAsync", "LoadSceneAsyncOnCall"}},
      {"LuaBehaviour",
       {"AddClick", "AddToggleClick", "AddDropDownChange", "AddSliderClick", "AddFieldEvent", "RemoveClick", "ClearClick"}},
      {"LuaHelper",
       {"GetType", "GetPanelManager", "GetGameManager", "GetNetManager", "GetNetWorkHttpManager", "GetSoundManager",
        "GetInputManager", "GetAssetBundleManager", "GetAnimationManager", "GetLoadSceneManager", "GetDataManager",
        "GetSkeletonMgr", "GetUCharacterMgr", "GetInvokeMgr", "GetUIFrameWork", "GetRealNameAuthentication",
        "OnCallLuaFunc", "OnJsonCallFunc"}},
      {"LuaManager", {"InitStart", "DoFile", "CallFunction", "LuaGC", "Close", "lua"}},
      {"PanelManager", {"CreatePanel", "ClosePanel", "SetPanelState", "CloseAllUI", "m_LayerDic", "m_AllUI", "uiLayerDic"}},
      {"SoundManager", {"LoadClip", "LoadClipAsset", "LoadClipAssetAsync", "UnLoadClipAsset"}},
      {"ThreadManager", {"Instance", "AddEvent", "Close"}},
      {"Corvane.TimerManager",
       {"StartTimer", "StopTimer", "AddTimerEvent", "RemoveTimerEvent", "StopTimerEvent", "ResumeTimerEvent", "Interval"}},
      {"UIFrameWork", {"Instance", "m_Main", "SetGUICameraProjection"}},
      {"UIProperty", {"Get", "Set", "Add", "propertys"}},
      {"Corvane.Util",
       {"CallMethod",  "Int",          "Long",           "Float",          "FloatToFP",
        "IntToFP",     "LongToFP",     "FPToFloat",      "Vector3ToPhysVector", "QuaternionToPhysQuaternion",
        "GreaterByFP", "GreaterOrEqualByFP", "LessByFP", "LessOrEqualByFP", "EqualByFP",
        "Fixed3",      "Random",       "Uid",            "GetTime",        "GetTim",
        "GetTimer",    "GetStrTimer",  "FormatTimer",    "Get",            "Child",
        "Peer",        "ClearChild",   "SetLayer",       "GetChildImgText", "GetTransformRealScale",
        "NewVector",   "md5",          "md5file",        "DataPath",       "GetRelativePath",
        "AppContentPath", "GetFileText", "NetAvailable", "IsWifi",         "Log",
        "LogWarning",  "LogError",     "CheckEnvironment", "CheckRuntimeFile", "ClearMemory",
        "RotateRound", "GetV3ToV3Angle", "GetV3ToV3AngleByFP", "Raycast",  "RaycastByFP",
        "FindShader",  "SetAllMaterial", "SetLightIntensity", "GetLightIntensity", "DOIntensity",
        "SetParticleSystemRendererMaterialShader", "SetParticleSystemRendererTrailMaterialShader",
        "GetTimelinePlayableBinding", "GetRoleList", "GetHerosList", "GetTalentList",
        "GetQualifyingLevelList", "GetShopList", "GetShopRoleNameList", "CalculatePlaces"}},
      {"SkeletonAnimManager", {}},
      {"Base", {}},
      {"Manager", {}},
      {"View", {}},
      {"LoadMode", {"AssetBundle", "Resources"}},
      {"ViewLayer", {"BackgroundLayer", "NormalLayer", "PopupLayer"}},
      {"SceneName", {"StartScene", "LoadingScene", "MainGame", "Court01", "Court02", "Court03"}},
      {"DataManager",
       {"Instance", "SetID", "GetID", "SaveIntDate", "GetIntData", "SaveFloatDate", "GetFloatData", "SaveBoolDate",
        "GetBoolData", "SaveStrDate", "GetStrData", "CallDataManager"}},
      {"GameDataConfig", {"instance", "gameDataAsset", "gameTime", "realGameTime", "UpdateAssetData"}},
      {"AbstractEntity", {"Id"}},
      {"HerosEntity",
       {"Id", "name", "quality", "skin", "coinPrice", "discountPrice", "diamondPrice", "preformName", "headImg", "desc"}},
      {"RoleEntity",
       {"Id", "name", "quality", "skin", "coinPrice", "discountPrice", "diamondPrice", "preformName", "headImg", "desc"}},
      {"ShopEntity",
       {"Id", "Name", "Icon", "ModelPath", "Desc", "Quality", "PriceType", "Price", "IsShelf", "IsSell", "TagType",
        "TagDesc", "TagSt", "MaxTagIcon", "MinTagIcon", "IsActive"}},
      {"ShopRpleResEntity", {"Id", "ResName"}},
      {"QualifyingLevelEntity",
       {"Id", "rank_name", "star", "relegationIntegral", "upgradeIntegral", "relegationFlag", "smallPromotionFlag",
        "demotionFlag", "promotionFlag"}},
      {"TalentExcEntity",
       {"Id", "Name", "Icon", "Desc", "TagType", "TagDesc", "TagSt", "NowLevel", "MaxLevel", "ResId", "ResNum",
        "MaxTagIcon", "MinTagIcon", "IsActive", "ModelPath"}},
      {"RoleConfig", {"RoleName"}},
      {"RoleConfig.RoleName", {"Dorrath", "Velmund", "Issary", "Kestrovan"}},
      {"PerformanceFrameUpdate", {"frame"}},
      {"FrameRateMeter", {"updateInterval", "TargetFrameRate", "m_Color", "TargetframeRate"}},
      {"CopyHelper", {"CopyString", "CopyStringEditor", "PasteString"}},
      {"IsPhycastHit", {"isRaycast", "hit"}},
      {"IsPhycastHitByFP", {"isRaycast", "hit"}},
      {"Init", {"ClickJump", "GetCurrentUser", "read", "button", "m_objectId"}},
      {"RealNameAuthentication", {"Instance", "Authentication"}},
      {"RealNameData", {"result"}},
      {"RealNameRoot", {"code", "message", "data", "seqNo"}},
      // The engine's media, physics and services, and the class library's general types.
      {"Color32", {"New", "r", "g", "b", "a"}},
      {"Texture", {"name", "width", "height"}},
      {"Texture2D",
       {"New", "width", "height", "mipChain", "GetPixel32", "SetPixel32", "GetPixels32", "SetPixels32", "EncodeToPNG",
        "LoadImage", "PackTextures"}},
      {"FilterMode", {"Point", "Bilinear", "Trilinear"}},
      {"RenderTexture", {"New", "GetTemporary", "ReleaseTemporary", "depth", "filterMode", "width", "height"}},
      {"SpriteAtlas", {"name", "spriteCount", "GetSprite", "GetSprites"}},
      {"AudioDataLoadState", {"Unloaded", "Loaded"}},
      {"AudioClip", {"name", "length", "frequency", "channels", "samples", "loadState", "LoadAudioData", "UnloadAudioData"}},
      {"AudioSource", {"clip", "volume", "loop", "isPlaying", "time", "Play", "Stop", "enabled", "gameObject"}},
      {"AudioListener", {"volume", "pause", "enabled"}},
      {"VideoClip", {"name", "width", "height", "length"}},
      {"VideoPlayer", {"clip", "isLooping", "isPlaying", "time", "texture", "Play", "Pause", "Stop", "enabled"}},
      {"Collider", {"isTrigger", "center", "attachedRigidbody", "enabled", "gameObject", "transform"}},
      {"BoxCollider", {"size", "isTrigger", "center"}},
      {"SphereCollider", {"radius", "isTrigger"}},
      {"CapsuleCollider", {"radius", "height", "direction", "isTrigger"}},
      {"Collider2D", {"offset", "enabled"}},
      {"CircleCollider2D", {"radius", "offset"}},
      {"PolygonCollider2D", {"points", "offset"}},
      {"RigidbodyConstraints",
       {"None", "FreezePositionX", "FreezePositionY", "FreezePositionZ", "FreezeRotationX", "FreezeRotationY",
        "FreezeRotationZ", "FreezePosition", "FreezeRotation", "FreezeAll"}},
      {"RigidbodyInterpolation", {"None", "Interpolate", "Extrapolate"}},
      {"CollisionDetectionMode", {"Discrete", "Continuous", "ContinuousDynamic", "ContinuousSpeculative"}},
      {"ForceMode", {"Force", "Acceleration", "Impulse", "VelocityChange"}},
      {"Rigidbody",
       {"mass", "drag", "angularDrag", "maxAngularVelocity", "useGravity", "isKinematic", "interpolation",
        "collisionDetectionMode", "constraints", "velocity", "angularVelocity", "AddForce", "gameObject"}},
      {"QueryTriggerInteraction", {"UseGlobal", "Ignore", "Collide"}},
      {"RaycastHit", {"point", "normal", "distance", "collider", "rigidbody", "transform"}},
      {"Physics",
       {"IgnoreRaycastLayer", "DefaultRaycastLayers", "AllLayers", "Raycast", "RaycastAll", "gravity", "autoSimulation",
        "queriesHitTriggers", "Simulate"}},
      {"LayerMask", {"NameToLayer", "LayerToName", "GetMask"}},
      {"ScreenOrientation", {"Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight"}},
      {"Screen", {"width", "height", "orientation", "SetResolution"}},
      {"Time",
       {"deltaTime", "unscaledDeltaTime", "time", "unscaledTime", "realtimeSinceStartup", "fixedDeltaTime", "fixedTime",
        "timeScale", "maximumDeltaTime", "frameCount", "inFixedTimeStep"}},
      {"KeyCode", {"None", "Backspace", "Return", "Escape", "Space", "Alpha0", "Alpha9", "A", "Z", "UpArrow",
                   "LeftArrow", "F1", "F12", "LeftShift", "Mouse0", "Mouse2"}},
      {"TouchPhase", {"Began", "Moved", "Stationary", "Ended", "Canceled"}},
      {"Touch", {"fingerId", "position", "deltaPosition", "phase"}},
      {"Input",
       {"GetKey", "GetKeyDown", "GetKeyUp", "GetMouseButton", "GetMouseButtonDown", "GetMouseButtonUp", "mousePosition",
        "GetAxis", "touchCount", "GetTouch"}},
      {"RuntimePlatform",
       {"LinuxPlayer", "WindowsPlayer", "LinuxEditor", "WindowsEditor", "OSXEditor", "Android", "IPhonePlayer"}},
      {"NetworkReachability", {"NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"}},
      {"Application",
       {"platform", "isEditor", "isMobilePlatform", "dataPath", "persistentDataPath", "temporaryCachePath",
        "streamingAssetsPath", "targetFrameRate", "internetReachability", "Quit"}},
      {"RenderSettings", {"fog", "fogColor"}},
      {"WebRequest",
       {"Get", "Post", "PostForm", "url", "responseCode", "text", "error", "succeeded", "isDone", "progress", "Wait",
        "OnCompleted"}},
      {"System.Object", {"Equals", "ReferenceEquals", "ToString"}},
      {"System.String",
       {"Empty", "IsNullOrEmpty", "IsNullOrWhiteSpace", "Format", "Join", "Split", "Contains", "StartsWith", "EndsWith",
        "Trim"}},
      {"System.Type", {"GetType", "NameOf"}},
      {"System.Enum", {"GetNames", "GetValues", "GetName", "IsDefined", "Parse", "ToInt"}},
      {"System.Delegate", {"Combine"}},
      {"System.Array", {"CreateInstance", "Length", "IndexOf", "Reverse", "Sort"}},
      {"System.DateTime",
       {"New", "Now", "UtcNow", "FromUnixMilliseconds", "Year", "Month", "Day", "Hour", "Minute", "Second",
        "Millisecond", "DayOfWeek", "DayOfYear", "Ticks", "UnixMilliseconds", "AddMilliseconds", "AddSeconds",
        "AddMinutes", "AddHours", "AddDays", "SecondsSince", "ToString"}},
      {"System.List",
       {"New", "Add", "AddRange", "Get", "Set", "Insert", "RemoveAt", "IndexOf", "Contains", "Remove", "Clear", "ToArray",
        "ForEach"}},
      {"System.Dictionary",
       {"New", "ContainsKey", "Add", "Set", "Get", "TryGetValue", "Remove", "Clear", "Keys", "Values", "Pairs"}},
      {"System.KeyValuePair", {"New"}},
      // The engine's kinds: cameras, renderers, the UI toolkit, tweens.
      {"Camera",
       {"main", "orthographic", "fieldOfView", "orthographicSize", "nearClipPlane", "farClipPlane", "aspect",
        "clearFlags", "backgroundColor", "cullingMask", "depthTextureMode", "WorldToScreenPoint",
        "WorldToViewportPoint", "enabled", "gameObject", "transform"}},
      {"CameraClearFlags", {"Skybox", "SolidColor", "Depth", "Nothing"}},
      {"Renderer", {"enabled", "sharedMaterial", "sharedMaterials", "material", "materials", "reflectionProbeUsage"}},
      {"MeshRenderer", {"sharedMaterial"}},
      {"SkinnedMeshRenderer", {"sharedMesh", "bones", "rootBone", "materials"}},
      {"ParticleSystemRenderer", {"trailMaterial", "sharedMaterial"}},
      {"TrailRenderer", {"time", "positionCount", "GetPositions", "AddPosition", "Clear"}},
      {"Vector2", {"New", "x", "y"}},
      {"Rect", {"New", "x", "y", "width", "height", "min", "max", "size", "center", "Contains"}},
      {"RectOffset", {"New", "left", "right", "top", "bottom"}},
      {"RectTransform",
       {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition", "offsetMin", "offsetMax", "rect",
        "SetSizeWithCurrentAnchors", "GetWorldCorners", "position", "Axis"}},
      {"Canvas", {"renderMode", "sortingOrder", "worldCamera", "scaleFactor", "isRootCanvas", "ForceUpdateCanvases"}},
      {"CanvasScaler", {"uiScaleMode", "referenceResolution", "matchWidthOrHeight", "scaleFactor", "ScaleMode"}},
      {"EventSystem", {"current", "pixelDragThreshold", "currentSelectedGameObject", "SetSelectedGameObject"}},
      {"Graphic", {"color", "raycastTarget", "material", "canvas", "rectTransform"}},
      {"Image", {"sprite", "type", "fillAmount", "color", "Type"}},
      {"RawImage", {"texture", "uvRect", "color"}},
      {"Text", {"text", "fontSize", "alignment", "font", "color"}},
      {"Outline", {"effectColor", "effectDistance", "useGraphicAlpha"}},
      {"Mask", {"showMaskGraphic"}},
      {"Selectable", {"interactable"}},
      {"Button", {"onClick", "interactable"}},
      {"ButtonClickedEvent", {"AddListener", "RemoveListener", "RemoveAllListeners", "GetListenerCount", "Invoke"}},
      {"Toggle", {"isOn", "group", "SetIsOnWithoutNotify", "onValueChanged"}},
      {"ToggleGroup", {"allowSwitchOff", "AnyTogglesOn", "SetAllTogglesOff"}},
      {"Slider",
       {"value", "minValue", "maxValue", "SetRange", "wholeNumbers", "direction", "normalizedValue",
        "SetValueWithoutNotify", "onValueChanged", "Direction"}},
      {"InputField",
       {"text", "isFocused", "textComponent", "SetTextWithoutNotify", "ActivateInputField", "DeactivateInputField",
        "onValueChanged"}},
      {"Dropdown",
       {"value", "options", "captionText", "AddOption", "SetValueWithoutNotify", "Show", "Hide",
        "onValueChanged"}},
      {"ScrollRect",
       {"content", "viewport", "horizontal", "vertical", "movementType", "elasticity", "inertia", "decelerationRate",
        "velocity", "normalizedPosition", "horizontalNormalizedPosition", "verticalNormalizedPosition", "StopMovement",
        "onValueChanged", "MovementType"}},
      {"LayoutGroup", {"padding", "childAlignment"}},
      {"HorizontalLayoutGroup", {"spacing", "SetChildControl", "SetChildForceExpand", "padding"}},
      {"VerticalLayoutGroup", {"spacing", "SetChildControl", "SetChildForceExpand", "padding"}},
      {"GridLayoutGroup", {"cellSize", "spacing", "SetConstraint", "Constraint"}},
      {"LayoutElement",
       {"ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight", "flexibleWidth", "flexibleHeight",
        "layoutPriority", "SetMinSize", "SetPreferredSize", "SetFlexibleSize"}},
      {"Tween",
       {"isActive", "isPlaying", "isComplete", "elapsed", "Play", "Pause", "Restart", "Complete", "Kill", "SetDelay",
        "SetLoops", "SetEase", "SetAutoKill", "OnComplete", "Move", "MoveLocal", "MoveLocalY", "Scale", "ScaleLocal",
        "Rotate", "RotateLocal", "AnchorPos", "Color", "Fade", "Value", "TweensOf", "KillTweensOf"}},
      {"Sequence", {"New", "Append", "Join", "Insert", "AppendInterval", "AppendCallback", "SetLoops", "OnComplete"}},
      {"Ease", {"Linear", "OutQuad", "InOutSine", "OutBack"}},
      {"LoopType", {"Restart", "Yoyo"}},
      {"TweenAnimation", {"duration", "delay", "loops", "autoPlay", "isPlaying", "Play", "Pause", "Restart", "Kill"}},
      {"TweenPath", {"wps", "duration", "delay", "loops", "autoPlay", "isPlaying", "Play", "Pause", "Restart", "Kill"}},
      {"Animator",
       {"runtimeAnimatorController", "speed", "layerCount", "GetBool", "SetBool", "GetFloat", "SetFloat", "GetInteger",
        "SetInteger", "SetTrigger", "ResetTrigger", "GetLayerIndex", "GetLayerName", "GetLayerWeight", "SetLayerWeight",
        "GetCurrentAnimatorStateInfo", "GetNextAnimatorStateInfo", "IsInTransition", "Play"}},
      {"AnimatorStateInfo", {"normalizedTime", "length", "speed", "loop", "IsName"}},
      {"AnimationClip", {"name", "length"}},
      {"TweenUtil",
       {"AddOnComplete", "SeqAppend", "SeqSetLoops", "SeqPlay", "SeqDelay", "SeqComplete", "SetPathOnComplete",
        "SetDoScaleYanChiPlay"}},
  };
  // The table is static, so the reference stays valid for the whole run and no caller needs a
  // copy.
  return surface;
}

// Sets up the least that a script state needs: an engine, the manager object and the LuaManager.
// No other manager is added, so a row such as InputManager is about the name in the script state
// and not about a live instance; calls on live managers are the business of the fixture that adds
// them. GoogleTest builds a new fixture for each test, so what one test's script does to the
// engine is not carried over through this object.
class ScriptSurfaceTest : public ::testing::Test {
 protected:
  // The engine is a member, so it is fully built before this body runs and creates objects in it.
  // Fatal assertions cannot be used in a constructor; the check that the script state exists is
  // therefore in a test body.
  ScriptSurfaceTest() {
    // Comes before AddManager, which takes no object as an argument. ScriptBindingTest keeps the
    // same order.
    engine::GameObject::Create(Facade::kManagerObjectName);
    // The tests use LuaManager::lua without stepping a frame, so the state with its bindings must
    // be ready as soon as this call returns.
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
  }
  // Has no configuration or folder of its own, unlike the engine in ScriptBindingTest, because
  // these tests store no files.
  engine::Engine engine;
};

TEST_F(ScriptSurfaceTest, ScriptsReachEveryFrameworkName) {
  // Fatal on purpose of order: the next line dereferences the pointer, so the test has to end here
  // if it is null.
  ASSERT_NE(LuaManager::lua, nullptr);
  // Compared with an empty list instead of asking for emptiness, so that a failure prints the
  // missing names. One run reports all of them together, and a name that is missing does not hide
  // the ones after it.
  EXPECT_EQ(testing::Unreachable(*LuaManager::lua, FrameworkSurface()), std::vector<std::string>{});
}

// Looks names up from inside a chunk, the way client scripts do, and so does not depend on the
// helper used in the test above. The paths are a selection from FrameworkSurface, with managers,
// helper functions, enumeration values and one name three levels deep. If this test passes and the
// one above fails on the same name, look at the helper first; if both fail, look at the binding.
TEST_F(ScriptSurfaceTest, AProbeScriptReadsTheManagersMembersAndTheNameTables) {
  // Each path is cut at the dots and followed from the global table: Corvane.Util.md5file goes
  // from _G to Corvane, then to Util, then to the function. Once a step gives nil, the value stays
  // nil for the remaining parts, so a missing class is noted under its full path instead of
  // raising an error for indexing nil. An enumeration value of 0 is not taken for missing, since
  // only nil and false count as false in Lua; a member holding false would be listed, however. The
  // chunk returns the missing paths joined by commas.
  const ::lua::CallResult r = LuaManager::lua->DoString(R"lua(
    local missing = {}
    for _, path in ipairs({
        "InputManager.AddEvent", "InputManager.RemoveEvent", "DataManager.SaveIntDate", "LoadSceneManager.LoadSceneAsync",
        "LoadSceneManager.ChangeScene", "InvokeManager.InvokeFunction", "AssetBundleManager.LoadObj",
        "Corvane.GameManager.OnInitialize", "Corvane.GameManager.CallDoShow", "Corvane.Util.DataPath",
        "Corvane.Util.Int", "Corvane.Util.md5file", "Corvane.Util.FloatToFP", "Corvane.Util.RaycastByFP",
        "Corvane.Util.SetAllMaterial", "LuaHelper.GetUIFrameWork", "LuaHelper.GetRealNameAuthentication",
        "SceneName.MainGame", "ViewLayer.PopupLayer", "LoadMode.AssetBundle", "CopyHelper.CopyString",
        "RealNameAuthentication.Authentication", "Init.ClickJump", "Corvane.TimerManager.StartTimer",
        "GameDataConfig.UpdateAssetData", "RoleConfig.RoleName.Kestrovan"}) do
      local value = _G
      for part in path:gmatch("[^.]+") do value = type(value) ~= "nil" and value[part] or nil end
      if value == nil then missing[#missing + 1] = path end
    end
    return table.concat(missing, ",")
  )lua");
  // Checked before the result is read: a chunk that failed may have returned no value, and then
  // at(0) would throw and hide the script's own error.
  ASSERT_TRUE(r.ok) << r.error;
  // With nothing missing, the joined list is still one returned value, an empty text, so there is
  // an element to read. Otherwise the failure shows the paths themselves.
  EXPECT_EQ(r.values.at(0).ToText(), "");
}

// Tests the check itself. If Unreachable returned an empty list whatever it was given, the first
// test would pass without proving anything, so here it gets names that are known to be absent.
TEST_F(ScriptSurfaceTest, TheCheckNamesWhatIsMissing) {
  // Three kinds of gap are mixed with names that do exist: a missing function beside md5, a class
  // that is absent altogether, and a missing enumeration value beside MainGame. The table above
  // ends the courts at Court03, so adding a Court04 scene name would break this test and call for
  // another absent name.
  const std::vector<ScriptClass> wanted = {{"Corvane.Util", {"md5", "NoSuchHelper"}},
                                           {"NoSuchClass", {"Anything"}},
                                           {"SceneName", {"MainGame", "Court04"}}};
  // The result must match in content and order. A missing member is given as its full path, while
  // a missing class appears once by its own name and its member Anything is not listed. The names
  // found, md5 and MainGame, do not appear, and neither do other members of those classes that
  // were not asked for. The parentheses around the expected list are needed, because the
  // preprocessor would otherwise split the macro's arguments at the commas between the braces.
  EXPECT_EQ(testing::Unreachable(*LuaManager::lua, wanted),
            (std::vector<std::string>{"Corvane.Util.NoSuchHelper", "NoSuchClass", "SceneName.Court04"}));
}

}  // namespace
}  // namespace Corvane
