// The utility library's rendering tweaks: shaders, UI materials, lights, particle renderers and the
// bindings of a timeline (the rest of Util is in Util.cpp and the files it names).
#include <spdlog/spdlog.h>

#include "framework/util/Util.h"
#include "platform/engine/rendering/Light.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelineDirector.h"
#include "platform/tween/PropertyTween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

namespace Corvane {
namespace {

constexpr std::string_view kUiShader = "Custom/UIDefault";

// Child with an empty path turns a scene object, transform or component into its game object, so
// the functions below accept any of them. Null means either no object or no such component.
template <class T>
T* ComponentOn(engine::Object* obj) {
  engine::GameObject* go = Util::Child(obj, "");
  return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// Turns a missing component into a failed Result whose message names the object, or "nil" for a
// null one. On success the pointer is not null, so callers use it without another test.
template <class T>
Result<T*> Required(engine::Object* obj, const char* kind) {
  T* component = ComponentOn<T>(obj);
  if (component == nullptr) {
    return Result<T*>::Fail(std::string(obj != nullptr ? obj->GetName() : "nil") + " has no " + kind);
  }
  return component;
}

// Changes the material the graphic draws with rather than a copy, so everything else drawing with
// that material changes too. Without a shader it does nothing.
void GiveShader(ui::Graphic& graphic, const std::shared_ptr<engine::Shader>& shader) {
  if (!shader) return;
  graphic.GetMaterial()->SetShader(shader);
  spdlog::error("SetAllMaterial: {} shader {}", graphic.GetGameObject()->GetName(), shader->GetName());
}

// Shared by the two particle setters; trail picks which of the renderer's materials is changed.
// Renderer, material and shader are all checked before the one write, so a failed call changes
// nothing.
Result<bool> SetRendererShader(engine::Object* obj, const std::shared_ptr<engine::Shader>& shader, bool trail) {
  const Result<engine::ParticleSystemRenderer*> renderer = Required<engine::ParticleSystemRenderer>(obj, "particle renderer");
  if (!renderer) return Result<bool>::Fail(renderer.Error());
  const std::shared_ptr<engine::Material> material =
      trail ? renderer.Value()->GetTrailMaterial() : renderer.Value()->GetSharedMaterial();
  // obj can be used here without a null test, because Required has already failed for a null one.
  if (!material) return Result<bool>::Fail(obj->GetName() + (trail ? " has no trail material" : " has no material"));
  if (!shader) return Result<bool>::Fail("no shader given");
  material->SetShader(shader);
  return true;
}

}  // namespace

std::shared_ptr<engine::Shader> Util::FindShader(std::string_view name) { return engine::Shader::Find(name); }

void Util::SetAllMaterial(engine::Object* obj, const std::shared_ptr<engine::Material>& material) {
  spdlog::error("SetAllMaterial: material {}", material ? material->GetName() : "none");
  engine::GameObject* root = Child(obj, "");
  if (root == nullptr) return;
  // Looked up once for both loops. When the shader is unknown the materials are still handed out
  // and GiveShader skips its part.
  const std::shared_ptr<engine::Shader> shader = FindShader(kUiShader);
  for (ui::Image* image : root->GetComponentsInChildren<ui::Image>()) {
    // Images that already have a material of their own keep it, and so do those carrying a mask.
    if (image->GetMaterial() == ui::Graphic::DefaultMaterial() && image->GetComponent<ui::Mask>() == nullptr) {
      image->SetMaterial(material);
      spdlog::error("SetAllMaterial: {} material {}", image->GetGameObject()->GetName(), material ? material->GetName() : "none");
    }
    // Outside the condition on purpose: images that kept their material get the shader as well. It
    // must follow SetMaterial, so that the shader lands on the newly assigned material and not on
    // the default one it replaces.
    GiveShader(*image, shader);
  }
  for (ui::Text* text : root->GetComponentsInChildren<ui::Text>()) {
    // Texts are tested only for the default material; a mask on the same object makes no
    // difference here, unlike for images.
    if (text->GetMaterial() == ui::Graphic::DefaultMaterial()) {
      text->SetMaterial(material);
      spdlog::error("SetAllMaterial: {} material {}", text->GetGameObject()->GetName(), material ? material->GetName() : "none");
    }
    GiveShader(*text, shader);
  }
}

Result<float> Util::GetLightIntensity(engine::Object* obj) {
  const Result<engine::Light*> light = Required<engine::Light>(obj, "light");
  if (!light) return Result<float>::Fail(light.Error());
  return light.Value()->GetIntensity();
}

Result<bool> Util::SetLightIntensity(engine::Object* obj, float value) {
  const Result<engine::Light*> light = Required<engine::Light>(obj, "light");
  if (!light) return Result<bool>::Fail(light.Error());
  light.Value()->SetIntensity(value);
  return true;
}

// The light is looked up once, now, and the getter and setter work on that component. A missing
// light is reported at once instead of during the tween.
Result<tween::Tween> Util::DOIntensity(engine::Object* obj, float value, float dt) {
  const Result<engine::Light*> found = Required<engine::Light>(obj, "light");
  if (!found) return Result<tween::Tween>::Fail(found.Error());
  engine::Light* light = found.Value();
  // Bound to the light: the tween goes quietly when the light does.
  return tween::To<float>([light] { return light->GetIntensity(); }, [light](float v) { light->SetIntensity(v); },
                          value, dt, light);
}

Result<bool> Util::SetParticleSystemRendererMaterialShader(engine::Object* obj, const std::shared_ptr<engine::Shader>& shader) {
  return SetRendererShader(obj, shader, false);
}

Result<bool> Util::SetParticleSystemRendererTrailMaterialShader(engine::Object* obj,
                                                                const std::shared_ptr<engine::Shader>& shader) {
  return SetRendererShader(obj, shader, true);
}

// Builds a map from stream name to bound object, sorted by name rather than in timeline order. The
// pointers are borrowed: the map does not keep the objects alive.
Result<std::map<std::string, engine::Object*>> Util::GetTimelinePlayableBinding(const timeline::TimelineDirector* director) {
  using Bindings = std::map<std::string, engine::Object*>;
  spdlog::info("GetTimelinePlayableBinding");
  if (director == nullptr) return Result<Bindings>::Fail("no director given");
  const std::shared_ptr<timeline::TimelineAsset>& asset = director->PlayableAsset();
  // A director without a timeline is not a failure: it yields no outputs and so an empty map.
  const std::vector<timeline::PlayableBinding> outputs = asset ? asset->Outputs() : std::vector<timeline::PlayableBinding>{};
  spdlog::info("director: {}", director->GetGameObject()->GetName());
  spdlog::info("no timeline: {}", asset == nullptr);
  spdlog::info("no outputs: {}", outputs.empty());
  Bindings bindings;
  for (const timeline::PlayableBinding& output : outputs) {
    // emplace leaves an existing entry alone and reports false, which is how a repeated name is
    // found: outputs "A", "B", "A" fail at the third, and the partly filled map is dropped. A null
    // binding is stored like any other, so an unbound output still has its key.
    if (!bindings.emplace(std::string(output.streamName), director->GetGenericBinding(output.sourceObject)).second)
      return Result<Bindings>::Fail("two outputs share the stream name " + std::string(output.streamName));
  }
  return bindings;
}

}  // namespace Corvane
