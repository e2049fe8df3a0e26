/*
 * Registers engine, camera, effect and character classes with a Lua state, so that scripts can
 * read and write their properties and call their methods under fixed names. One public function
 * runs four helpers, one per group of classes. Weak object fields go through a shared pair of
 * getter and setter templates, and lambdas stand in where a C++ member cannot be bound directly or
 * where a script sees a different shape than C++ does. The quoted names are the contract with the
 * scripts, so renaming one breaks the scripts that use it.
 */
#include "presentation/bindings/PresentationBinding.h"

#include "framework/character/UCharacterManager.h"
#include "platform/camrig/VirtualCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/SkinnedMeshRenderer.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/lua/Class.h"
#include "presentation/cameras/CMvcamManager.h"
#include "presentation/cameras/CameraSmoothFollow.h"
#include "presentation/cameras/CelebrateCamera.h"
#include "presentation/cameras/TargetGroupModeChangeCMvcam.h"
#include "presentation/character/UCharacterAssembly.h"
#include "presentation/effects/EffectBase.h"
#include "presentation/effects/EffectObjectBehaviours.h"
#include "presentation/effects/RongJie.h"
#include "presentation/timeline/CallLuaFunctionEffect.h"

namespace Presentation {
namespace {

using engine::Transform;
using engine::Vector3;
using ::lua::Class;
using ::lua::LuaState;

// A weak field as a script property: reads the object (nil once destroyed), writes any object.
template <class C, class T>
auto RefGetter(engine::Ref<T> C::*field) {
  // The lambda holds the pointer to member, not an object, so one getter serves all instances of
  // C. It hands out a plain pointer and takes no ownership, so a script holding the result does
  // not keep the object alive.
  return [field](const C& c) { return (c.*field).Get(); };
}
// Counterpart of RefGetter. The two are passed together to Property, which makes a weak field
// writable as well as readable.
template <class C, class T>
auto RefSetter(engine::Ref<T> C::*field) {
  // Assignment to the weak reference stores a link and not ownership, so the object that a script
  // puts here must be kept alive by something else.
  return [field](C& c, T* value) { c.*field = value; };
}

void BindEngineParts(LuaState& state) {
  // The texture's properties are given as getters without a setter, so scripts can look at name
  // and size but not change them.
  Class<engine::Texture>(state, "Texture")
      .Property("name", &engine::Texture::GetName)
      .Property("width", &engine::Texture::Width)
      .Property("height", &engine::Texture::Height);
  // Adds no members of its own. Naming Texture as the base gives scripts name, width and height on
  // a Texture2D as well.
  Class<engine::Texture2D>(state, "Texture2D").Base<engine::Texture>();
  // The lambdas pin down one signature for each call, with the property name as a string view and
  // the value as a float. That is the form in which scripts use them, whatever overloads the
  // engine class may have.
  Class<engine::Material>(state, "Material")
      .Property("name", &engine::Material::GetName)
      .Method("GetFloat", [](const engine::Material& m, std::string_view name) { return m.GetFloat(name); })
      .Method("SetFloat", [](engine::Material& m, std::string_view name, float v) { m.SetFloat(name, v); })
      .Method("GetTexture",
              [](const engine::Material& m, std::string_view name) { return m.GetTexture(name); });
  // Both counts are worked out on reading and have no setter. They come as plain ints, which is
  // why the bone list's size is cast.
  Class<engine::SkinnedMeshRenderer>(state, "SkinnedMeshRenderer")
      .Base<engine::Renderer>()
      .Property("subMeshCount",
                [](const engine::SkinnedMeshRenderer& r) {
                  // A renderer may have no mesh yet. It then reports 0 submeshes, so a script can
                  // test the count without looking for the mesh first.
                  return r.GetSharedMesh() ? r.GetSharedMesh()->SubMeshCount() : 0;
                })
      .Property("boneCount",
                [](const engine::SkinnedMeshRenderer& r) { return static_cast<int>(r.GetBones().size()); });
  // Gives scripts a typed way to reach the skinned renderer on an object. The lookup runs anew on
  // each call, so a renderer added or removed in between is taken into account.
  Class<engine::GameObject>(state, "GameObject")
      .Method("GetSkinnedMeshRenderer",
              [](const engine::GameObject& go) { return go.GetComponent<engine::SkinnedMeshRenderer>(); });
}

// Binds the virtual camera manager, the script that switches group cameras by distance, the
// celebration camera and the follow camera. The enum is registered first, under the manager's
// name, so that scripts can write the modes by name.
void BindCameras(LuaState& state) {
  ::lua::RegisterEnum(state, "CMvcamManager.CMMode",
                      {{"TargetPlayer", 0}, {"TargetGroup", 1}, {"MainCity", 2}, {"ComeInGoal", 3}});
  // Modes reach scripts as numbers, from 0 for TargetPlayer to 3 for ComeInGoal. The table above
  // and the C++ enum have to agree, because the cast in GetCMvcam goes by the number alone.
  Class<CMvcamManager>(state, "CMvcamManager")
      .Base<engine::Behaviour>()
      .Property("cameraBrain", RefGetter(&CMvcamManager::cameraBrain), RefSetter(&CMvcamManager::cameraBrain))
      .Method("GetCMvcam",
              [](const CMvcamManager& m, int mode, int index) {
                // Turns the script's number back into the enum, for example 1 into TargetGroup.
                // The index is passed on unchanged, and what a given pair means is up to the
                // manager.
                return m.GetCMvcam(static_cast<CMvcamManager::CMMode>(mode), index);
              })
      .Method("GetTargetGroupModeChangeScript", &CMvcamManager::GetTargetGroupModeChangeScript)
      .Method("SetCameraTargetGroup", &CMvcamManager::SetCameraTargetGroup);

  // The type is nested in C++, so its script name carries the outer class's name with a dot. The
  // two lambdas do by hand what RefGetter and RefSetter do elsewhere: they read the weak reference
  // as a plain pointer and write it from one.
  Class<TargetGroupModeChangeCMvcam::CMvcam>(state, "TargetGroupModeChangeCMvcam.CMvcam")
      .Property(
          "virtualCamera", [](const TargetGroupModeChangeCMvcam::CMvcam& c) { return c.virtualCamera.Get(); },
          [](TargetGroupModeChangeCMvcam::CMvcam& c, camrig::VirtualCamera* v) { c.virtualCamera = v; })
      .Property("init", &TargetGroupModeChangeCMvcam::CMvcam::init);
  // The lambda for cMvcams returns by value, so a script gets a copy of the container. Adding or
  // removing entries in that copy does not reach the component, and there is no setter to write it
  // back.
  Class<TargetGroupModeChangeCMvcam>(state, "TargetGroupModeChangeCMvcam")
      .Base<engine::Behaviour>()
      .Property("cMvcams", [](const TargetGroupModeChangeCMvcam& s) { return s.cMvcams; })
      .Property("changeUpDis", &TargetGroupModeChangeCMvcam::changeUpDis)
      .Property("changeDownDis", &TargetGroupModeChangeCMvcam::changeDownDis)
      .Property("offset", &TargetGroupModeChangeCMvcam::offset)
      .Property("dis", &TargetGroupModeChangeCMvcam::dis)
      .Method("UpdateCameraPos", &TargetGroupModeChangeCMvcam::UpdateCameraPos);

  // Exposes a single call next to what the behaviour base offers. The method name is bound exactly
  // as the C++ class spells it.
  Class<CelebrateCamera>(state, "CelebrateCamera")
      .Base<engine::Behaviour>()
      .Method("SetNameAndGoadText", &CelebrateCamera::SetNameAndGoadText);

  using F = CameraSmoothFollow;
  // Names are bound as the class spells them, such as m_Camear_Offest or ramdomness, and scripts
  // must use the same spelling. Instance has a setter that does nothing, so a script's assignment
  // is ignored. Some members have two names: LimitMinX and m_LimitMinX lead to the same member,
  // and so do the other three limits. LimitEnable differs, since it goes straight to the member
  // while m_LimitEnable runs the accessor pair, as IsNormalView does. The fields target and
  // m_mainCamera are weak and read as nil once their object is destroyed.
  Class<F>(state, "CameraSmoothFollow")
      .Base<engine::Behaviour>()
      .StaticProperty(
          "Instance", [] { return F::Instance(); }, [](F*) {})
      .Static("IsGameObjectInCameraView", &F::IsGameObjectInCameraView)
      .Property("Speed", &F::Speed)
      .Property("m_DownSpeed", &F::m_DownSpeed)
      .Property("IsCloseUp", &F::IsCloseUp)
      .Property("CloseUp_Offset", &F::CloseUp_Offset)
      .Property("Target_Offset", &F::Target_Offset)
      .Property("m_Camear_Offest", &F::m_Camear_Offest)
      .Property("m_CurHalfTime", &F::m_CurHalfTime)
      .Property("m_NormalCameraView", &F::m_NormalCameraView)
      .Property("m_NormalEuler", &F::m_NormalEuler)
      .Property("m_Euler", &F::m_Euler)
      .Property("m_OriginEuler", &F::m_OriginEuler)
      .Property("m_InitPortraitScreenX", &F::m_InitPortraitScreenX)
      .Property("m_CurPortraitScreenX", &F::m_CurPortraitScreenX)
      .Property("m_InitUpPortraitScreenX", &F::m_InitUpPortraitScreenX)
      .Property("target", RefGetter(&F::target), RefSetter(&F::target))
      .Property("m_OriginDistance", &F::m_OriginDistance)
      .Property("m_OriginXDistance", &F::m_OriginXDistance)
      .Property("m_ShangBanChangUpDistance", &F::m_ShangBanChangUpDistance)
      .Property("m_ShangBanChangDownDistance", &F::m_ShangBanChangDownDistance)
      .Property("m_XiaBanChangUpDistance", &F::m_XiaBanChangUpDistance)
      .Property("m_XiaBanChangDownDistance", &F::m_XiaBanChangDownDistance)
      .Property("m_ClampUp", &F::m_ClampUp)
      .Property("m_ClampDown", &F::m_ClampDown)
      .Property("m_OldClampUp", &F::m_OldClampUp)
      .Property("m_OldClampDown", &F::m_OldClampDown)
      .Property("myRotation", &F::myRotation)
      .Property("m_ChangeRotation", &F::m_ChangeRotation)
      .Property("m_OriginDis", &F::m_OriginDis)
      .Property("m_f", &F::m_f)
      .Property("IsX", &F::IsX)
      .Property("m_JinQiuPos", &F::m_JinQiuPos)
      .Property("m_JinQiu", &F::m_JinQiu)
      .Property("m_JinQiuSpeed", &F::m_JinQiuSpeed)
      .Property("m_ZAdd", &F::m_ZAdd)
      .Property("isEnable", &F::isEnable)
      .Property("LimitEnable", &F::LimitEnable)
      .Property("LimitMinX", &F::LimitMinX)
      .Property("LimitMaxX", &F::LimitMaxX)
      .Property("LimitMaxZ", &F::LimitMaxZ)
      .Property("LimitMinZ", &F::LimitMinZ)
      .Property("m_LimitEnable", &F::GetLimitEnable, &F::SetLimitEnable)
      .Property("m_LimitMinX", &F::LimitMinX)
      .Property("m_LimitMaxX", &F::LimitMaxX)
      .Property("m_LimitMaxZ", &F::LimitMaxZ)
      .Property("m_LimitMinZ", &F::LimitMinZ)
      .Property("IsNormalView", &F::IsNormalView, &F::SetIsNormalView)
      .Property("m_mainCamera", RefGetter(&F::m_mainCamera), RefSetter(&F::m_mainCamera))
      .Property("m_CameraView", &F::m_CameraView)
      .Property("m_MinX", &F::m_MinX)
      .Property("m_MAXX", &F::m_MAXX)
      .Property("m_MinZ", &F::m_MinZ)
      .Property("m_MAXZ", &F::m_MAXZ)
      .Property("OriginalPos", &F::OriginalPos)
      .Property("m_Offest", &F::m_Offest)
      .Property("DefaultFOV", &F::DefaultFOV)
      .Property("m_CurFOV", &F::m_CurFOV)
      .Property("m_DurTime", &F::m_DurTime)
      .Property("m_DelayTime", &F::m_DelayTime)
      .Property("m_Xnum", &F::m_Xnum)
      .Property("m_XAdd", &F::m_XAdd)
      .Property("m_XaddMax", &F::m_XaddMax)
      .Property("pos", &F::pos)
      .Property("Dur", &F::Dur)
      .Property("Strength", &F::Strength)
      .Property("vibrato", &F::vibrato)
      .Property("ramdomness", &F::ramdomness)
      .Property("Snapping", &F::Snapping)
      .Property("IsFadeOut", &F::IsFadeOut)
      .Property("tweenTimer", &F::tweenTimer)
      .Method("SetRightView", &F::SetRightView)
      .Method("SetNormalView", &F::SetNormalView)
      .Method("SetCameraParm", &F::SetCameraParm)
      .Method("SetHeightAndRotation", &F::SetHeightAndRotation)
      .Method("SetOriginalView", &F::SetOriginalView)
      .Method("SetCameraSetting", &F::SetCameraSetting)
      .Method("SetCamera", &F::SetCamera)
      .Method("SetCameraTarget", &F::SetCameraTarget)
      .Method("SetTargetAndSpeed", &F::SetTargetAndSpeed)
      .Method("SetSpeed", &F::SetSpeed)
      .Method("SetOriginalCamera", &F::SetOriginalCamera)
      .Method("SetLoadCamera", &F::SetLoadCamera)
      .Method("RecoverCameraAttrs", &F::RecoverCameraAttrs)
      .Method("SetCloseUpCameraOffset", &F::SetCloseUpCameraOffset)
      .Method("SetCameraPos", &F::SetCameraPos)
      .Method("SetOffest", &F::SetOffest)
      .Method("IsInView", &F::IsInView)
      .Method("CheckX", &F::CheckX)
      .Method("SetMainCityFieldOfView", &F::SetMainCityFieldOfView)
      .Method("SetFieldOfViewModel", &F::SetFieldOfViewModel)
      .Method("SetFieldOfView", &F::SetFieldOfView)
      .Method("SetFieldOfViewIn", &F::SetFieldOfViewIn)
      .Method("SetFieldOfViewOut", &F::SetFieldOfViewOut)
      .Method("SetPostActive", &F::SetPostActive)
      .Method("SetCameraShake", &F::SetCameraShake)
      .Method("SetCarmeraMove", &F::SetCarmeraMove)
      .Method("KillSequence", &F::KillSequence);
}

// Binds the effect components. EffectBase comes before SpeedLine, which builds on it, while the
// others derive from the plain behaviour and so have no isEnable from EffectBase.
void BindEffects(LuaState& state) {
  // isEnable goes through the accessor pair and not to a field, so a write from a script runs
  // whatever SetIsEnable does beyond storing the flag.
  Class<EffectBase>(state, "EffectBase")
      .Base<engine::Behaviour>()
      .Property("isEnable", &EffectBase::GetIsEnable, &EffectBase::SetIsEnable)
      .Method("ChangeEmissionEnable", &EffectBase::ChangeEmissionEnable);
  // Has nothing of its own to bind. Through the base, scripts still get isEnable and
  // ChangeEmissionEnable on it.
  Class<SpeedLine>(state, "SpeedLine").Base<EffectBase>();
  Class<MastAnimation>(state, "MastAnimation")
      .Base<engine::Behaviour>()
      .Property("currentPlayTime", &MastAnimation::currentPlayTime)
      .Property("playTime", &MastAnimation::playTime);
  // The state property is bound to the member itself and bypasses ChangeState, so the two are not
  // interchangeable for a script. ani is a weak reference and reads as nil after its object is
  // destroyed.
  Class<CallLuaFunctionEffect>(state, "CallLuaFunctionEffect")
      .Base<engine::Behaviour>()
      .Property("ani", RefGetter(&CallLuaFunctionEffect::ani), RefSetter(&CallLuaFunctionEffect::ani))
      .Property("state", &CallLuaFunctionEffect::state)
      .Method("PlayEffect", &CallLuaFunctionEffect::PlayEffect)
      .Method("ShowItemInfo", &CallLuaFunctionEffect::ShowItemInfo)
      .Method("PlaySecondOpeningEffect", &CallLuaFunctionEffect::PlaySecondOpeningEffect)
      .Method("PlayBox1Effect", &CallLuaFunctionEffect::PlayBox1Effect)
      .Method("PlayBox2Effect", &CallLuaFunctionEffect::PlayBox2Effect)
      .Method("JumpAni", &CallLuaFunctionEffect::JumpAni)
      .Method("PlayTimelineByNewRole", &CallLuaFunctionEffect::PlayTimelineByNewRole)
      .Method("ChangeState", &CallLuaFunctionEffect::ChangeState);
  // mas is returned by value and has no setter, so a script works on a copy of the container. mat
  // can be replaced, and its setter takes a shared pointer, which lets the component share
  // ownership of the material it is given. trans is the opposite case: a weak reference that does
  // not keep its object alive.
  Class<RongJie>(state, "RongJie")
      .Base<engine::Behaviour>()
      .Property("mas", [](const RongJie& r) { return r.mas; })
      .Property(
          "mat", [](const RongJie& r) { return r.mat; },
          [](RongJie& r, std::shared_ptr<engine::Material> m) { r.mat = std::move(m); })
      .Property("num", &RongJie::num)
      .Property("msNams", &RongJie::msNams)
      .Property("m_Index", &RongJie::m_Index)
      .Property("speed", &RongJie::speed)
      .Property("state", &RongJie::state)
      .Property("trans", RefGetter(&RongJie::trans), RefSetter(&RongJie::trans))
      .Property("strs", &RongJie::strs)
      .Property("m_InSpeed", &RongJie::m_InSpeed)
      .Property("m_OutSpeed", &RongJie::m_OutSpeed)
      .Method("SetRoleMat", &RongJie::SetRoleMat)
      .Method("SetZuQiuMat", &RongJie::SetZuQiuMat)
      .Method("Recover", &RongJie::Recover);
}

// Binds the class that combines meshes, the character itself and the manager that creates
// characters. The manager comes last, since what it hands to scripts are objects of the two
// classes bound before it.
void BindCharacters(LuaState& state) {
  using C = UCharacterController;
  // Scripts can create one of these without arguments, apart from the one the manager provides.
  // The three constants are readable as static properties, and their empty setters swallow an
  // assignment without changing anything. The texture names are wrapped in std::string, so a
  // script receives its own copy.
  Class<UCombineSkinnedMgr>(state, "UCombineSkinnedMgr")
      .Constructor<>()
      .StaticProperty(
          "COMBINE_TEXTURE_MAX", [] { return UCombineSkinnedMgr::COMBINE_TEXTURE_MAX; }, [](int) {})
      .StaticProperty(
          "COMBINE_DIFFUSE_TEXTURE", [] { return std::string(UCombineSkinnedMgr::COMBINE_DIFFUSE_TEXTURE); },
          [](std::string) {})
      .StaticProperty(
          "COMBINE_NORMAL_TEXTURE", [] { return std::string(UCombineSkinnedMgr::COMBINE_NORMAL_TEXTURE); },
          [](std::string) {})
      .Method("CombineObject", &UCombineSkinnedMgr::CombineObject)
      .Method("WriteIntoPic", &UCombineSkinnedMgr::WriteIntoPic)
      .Method("TextureToTexture2D", &UCombineSkinnedMgr::TextureToTexture2D);
  // New is a static function and not a bound constructor because the two layouts overlap: both
  // begin with seven strings, and the type of the eighth argument tells them apart. The last four
  // parameters are optional so that the shorter male call fits the same signature. Instance here
  // is a weak field of the single character, unlike the static Instance of the manager below.
  Class<C>(state, "UCharacterController")
      // New(skeleton, body, hair, headband, legs, shoes, torso, combine) builds the male layout;
      // New(skeleton, back, body, clothes, hair, head, pants, shoes, socks, combine, eyes, hat) the
      // female one.
      .Static("New",
              [](const std::string& a1, const std::string& a2, const std::string& a3, const std::string& a4,
                 const std::string& a5, const std::string& a6, const std::string& a7,
                 const ::lua::LuaValue& a8, std::optional<std::string> a9, std::optional<bool> a10,
                 std::optional<std::string> a11, std::optional<std::string> a12) -> std::shared_ptr<C> {
                // A boolean in eighth place is the male layout's combine flag, as in New(skeleton,
                // body, hair, headband, legs, shoes, torso, true). Arguments after it are ignored.
                if (const bool* combine = a8.TryGet<bool>())
                  return std::make_shared<C>(a1, a2, a3, a4, a5, a6, a7, *combine);
                // For the female layout the eighth argument is the shoes. The pointer refers into
                // a8 and is valid for the length of this call, which is long enough for the
                // constructor below.
                const std::string* shoes = a8.TryGet<std::string>();
                // Socks and combine have no default, so a female call needs at least ten
                // arguments. Nine with a string in eighth place end here, and so does an eighth
                // argument that is neither a boolean nor a string.
                if (shoes == nullptr || !a9 || !a10)
                  throw std::invalid_argument("a male (8) or female (12) layout");
                // With ten arguments the eyes become "eye" and the hat "hat1". With eleven, the
                // eyes are the caller's and the hat alone takes its default. The tests above make
                // it valid to dereference shoes, a9 and a10.
                return std::make_shared<C>(a1, a2, a3, a4, a5, a6, a7, *shoes, *a9, *a10, a11.value_or("eye"),
                                           a12.value_or("hat1"));
              })
      .Property("Instance", RefGetter(&C::Instance), RefSetter(&C::Instance))
      .Property("m_MeshCount", &C::m_MeshCount)
      .Property("Role_Skeleton", &C::Role_Skeleton)
      .Property("Role_Body", &C::Role_Body)
      .Property("Role_Head", &C::Role_Head)
      .Property("Role_Hair", &C::Role_Hair)
      .Property("Role_Headband", &C::Role_Headband)
      .Property("Role_Legs", &C::Role_Legs)
      .Property("Role_Shoes", &C::Role_Shoes)
      .Property("Role_Torso", &C::Role_Torso)
      .Property("m_WomanMeshCount", &C::m_WomanMeshCount)
      .Property("Woman_Skeleton", &C::Woman_Skeleton)
      .Property("Woman_Back", &C::Woman_Back)
      .Property("Woman_Body", &C::Woman_Body)
      .Property("Woman_Clothes", &C::Woman_Clothes)
      .Property("Woman_Hair", &C::Woman_Hair)
      .Property("Woman_Head", &C::Woman_Head)
      .Property("Woman_Pants", &C::Woman_Pants)
      .Property("Woman_Shoes", &C::Woman_Shoes)
      .Property("Woman_Socks", &C::Woman_Socks)
      .Property("Woman_Eyes", &C::Woman_Eyes)
      .Property("Woman_Hat", &C::Woman_Hat)
      .Property("AllSkinLength", &C::AllSkinLength)
      .Method("ChangeEquipments", &C::ChangeEquipments)
      .Method("ChangeLegsEquipment", &C::ChangeLegsEquipment)
      .Method("ChangeShoesEquipment", &C::ChangeShoesEquipment)
      .Method("ChangeTorsoEquipment", &C::ChangeTorsoEquipment)
      .Method("ChangeWomanEquipments", &C::ChangeWomanEquipments)
      .Method("WomanChangeBackEquipments", &C::WomanChangeBackEquipments)
      .Method("WomanChangeClothesEquipments", &C::WomanChangeClothesEquipments)
      .Method("WomanChangeHairEquipments", &C::WomanChangeHairEquipments)
      .Method("WomanChangePantsEquipments", &C::WomanChangePantsEquipments)
      .Method("WomanChangeShoesEquipments", &C::WomanChangeShoesEquipments)
      .Method("WomanChangeSocksEquipments", &C::WomanChangeSocksEquipments);

  // The manager is the framework's; its characters are kept by the assembly on its object.
  using M = Corvane::UCharacterManager;
  // Finds the assembly that belongs to a manager. The result of Of is dereferenced directly, so it
  // has to return an assembly for whichever manager a script passes in. The lambdas below capture
  // this helper by value because they outlive this function, and a reference to the local would
  // dangle.
  const auto assembly = [](M& m) -> UCharacterAssembly& { return *UCharacterAssembly::Of(&m); };
  // skinnedMgr and CombineSkinnedMgr are two names for the same object. It lives inside the
  // assembly and is passed as a plain pointer, so it is valid for as long as the assembly is.
  // Instance ignores assignment, and characterIndex has no setter, so scripts can read the count
  // but not move it.
  Class<M>(state, "UCharacterManager")
      .StaticProperty(
          "Instance", [] { return M::Instance(); }, [](M*) {})
      .Property("skinnedMgr", [assembly](M& m) -> UCombineSkinnedMgr* { return &assembly(m).skinnedMgr; })
      .Property("CombineSkinnedMgr",
                [assembly](M& m) -> UCombineSkinnedMgr* { return &assembly(m).skinnedMgr; })
      .Property("characterIndex", [assembly](M& m) { return assembly(m).characterIndex; })
      // By key in creation order: character k is element k + 1 of the script list.
      .Property("characterDic",
                [assembly](M& m) {
                  // A new list is built on every read, so a script's changes to the list do not
                  // reach the assembly. The entries are shared pointers, so a character stays
                  // alive while the list holds it. Since reading copies the whole list, a script
                  // that loops over it does better to keep the result in a local.
                  std::vector<std::shared_ptr<C>> all;
                  // The key is not passed on, and the place in the list stands in for it:
                  // character 0 becomes element 1, since Lua lists start at 1. That match holds as
                  // long as the keys run from 0 without gaps and the container is walked in key
                  // order.
                  for (const auto& [key, character] : assembly(m).characterDic) all.push_back(character);
                  return all;
                })
      .Method("Generatecharacter",
              [assembly](M& m, const std::string& skeleton, const std::string& body, const std::string& hair,
                         const std::string& headband, const std::string& legs, const std::string& shoes,
                         const std::string& torso, bool combine) {
                // Seven of the eight parameters are strings, so the compiler would not notice two
                // that changed places. The order is the same as in the male form of
                // UCharacterController.New.
                return assembly(m).Generatecharacter(skeleton, body, hair, headband, legs, shoes, torso,
                                                     combine);
              })
      .Method("GenerateWomanCharacter",
              [assembly](M& m, const std::string& skeleton, const std::string& back, const std::string& body,
                         const std::string& clothes, const std::string& hair, const std::string& head,
                         const std::string& pants, const std::string& shoes, const std::string& socks,
                         bool combine) {
                // Takes the first ten arguments of the female form of New, in the same order.
                // There is no place for eyes or hat in this call, so a script that wants to name
                // them has to go through New.
                return assembly(m).GenerateWomanCharacter(skeleton, back, body, clothes, hair, head, pants,
                                                          shoes, socks, combine);
              })
      .Method("Removecharacter", [](M&, const C*) {});
}

}  // namespace

// The single entry point, to be called with a state before scripts that use these names run in it.
// The helpers share nothing but the state, so a further group of classes can be added as another
// helper and another call here.
void BindPresentationScriptClasses(LuaState& state) {
  // The engine's classes go first because later groups refer to them, for instance RongJie, whose
  // mat property passes a Material to and from scripts.
  BindEngineParts(state);
  BindCameras(state);
  BindEffects(state);
  BindCharacters(state);
}

}  // namespace Presentation
