// The utility library's fixed-point conversions, random numbers, raycasts and rendering tweaks.
#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "framework/util/Util.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/rendering/Light.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysWorldManager.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelineDirector.h"
#include "platform/timeline/TrackAsset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

namespace Corvane {
namespace {

using physfix::PhysFixed;
using physfix::PhysVector3;

PhysFixed Fp(int n) { return PhysFixed::FromInt(n); }

// The raw value has 32 fractional bits, so 1.5 is 1.5 * 2^32 = 3 * 2^31 and -0.25 is -2^30.
// Numbers and texts are both accepted, and a text that is not a number gives a failed result
// instead of a zero.
TEST(UtilFixedPoint, ConversionsRoundTruncateAndCompareRawValues) {
  EXPECT_EQ(Util::FloatToFP(0.129).Value(), Util::FloatToFP(0.13).Value()) << "rounded to two places first";
  EXPECT_EQ(Util::FloatToFP(std::string("1.5")).Value().raw, 3LL << 31);
  EXPECT_EQ(Util::IntToFP(1.0).Value().raw, 1LL << 32);
  EXPECT_EQ(Util::IntToFP(2.5).Value().raw, 2LL << 32) << "Int rounds halves to even";
  // 2^33 is a valid 64-bit integer, but moving it up by 32 bits would need bit 65, so nothing of
  // it remains.
  EXPECT_EQ(Util::LongToFP(static_cast<double>(1LL << 33)).Value().raw, 0) << "the upper 32 bits are lost";
  EXPECT_FALSE(Util::IntToFP(std::string("ten")));
  EXPECT_EQ(Util::FPToFloat(Util::FloatToFP(0.13).Value()), 0.13f);
  EXPECT_EQ(Util::FPToFloat(Fp(-3)), -3.0f);
  const PhysVector3 v = Util::Vector3ToPhysVector({1.5f, -0.25f, 0});
  EXPECT_EQ(v, (PhysVector3{PhysFixed::FromRaw(3LL << 31), PhysFixed::FromRaw(-(1LL << 30)), Fp(0)}));
  EXPECT_EQ(Util::QuaternionToPhysQuaternion(engine::Quaternion::Identity()).w, Fp(1));
  EXPECT_TRUE(Util::GreaterByFP(Fp(2), Fp(1)));
  EXPECT_TRUE(Util::GreaterOrEqualByFP(Fp(1), Fp(1)));
  EXPECT_TRUE(Util::LessByFP(Fp(-1), Fp(0)));
  EXPECT_TRUE(Util::LessOrEqualByFP(Fp(0), Fp(0)));
  EXPECT_TRUE(Util::EqualByFP(Fp(3), Fp(3)));
  // One raw step apart already counts as different: equality has no tolerance.
  EXPECT_FALSE(Util::EqualByFP(Fp(3), PhysFixed::FromRaw(Fp(3).raw + 1)));
}

// The size is the angle between the two vectors and the sign says whether their cross product
// points along up or against it. x cross z is (0, -1, 0), against up, hence -90; swapping the two
// gives 90.
TEST(UtilFixedPoint, SignedAngleIsZeroWhenUpLiesInThePlane) {
  const PhysVector3 x{Fp(1), Fp(0), Fp(0)};
  const PhysVector3 z{Fp(0), Fp(0), Fp(1)};
  const PhysVector3 up{Fp(0), Fp(1), Fp(0)};
  EXPECT_EQ(Util::GetV3ToV3AngleByFP(x, x, up), Fp(0));
  EXPECT_NEAR(Util::GetV3ToV3AngleByFP(x, z, up).AsDouble(), -90.0, 1e-6);
  EXPECT_NEAR(Util::GetV3ToV3AngleByFP(z, x, up).AsDouble(), 90.0, 1e-6);
  // x cross y is z, which is at right angles to the up given here. The sign is therefore zero and
  // wipes out the 90 degrees, whereas the float form treats the same case as positive. Callers
  // cannot swap one form for the other here.
  EXPECT_EQ(Util::GetV3ToV3AngleByFP(x, up, x), Fp(0)) << "up in the plane of from and to gives 0";
  EXPECT_FLOAT_EQ(Util::GetV3ToV3Angle({1, 0, 0}, {0, 1, 0}, {1, 0, 0}), 90.0f) << "the float form stays positive";
}

TEST(UtilRandom, RangesOfTheEnginesGenerator) {
  // A fixed seed makes the 500 draws the same on each run, so a failure can be repeated.
  engine::Random::InitState(3);
  for (int i = 0; i < 500; ++i) {
    // The integer range leaves out its upper bound, giving 1 to 3, while the float range may
    // return both ends.
    const int n = Util::Random(1, 4);
    ASSERT_TRUE(n >= 1 && n < 4);
    const float f = Util::Random(0.5f, 1.0f);
    ASSERT_TRUE(f >= 0.5f && f <= 1.0f);
  }
}

// Runs a test inside a live engine and records what is logged meanwhile. The recording sink joins
// the process-wide default logger in the constructor and leaves it in the destructor. Members are
// built before the constructor body runs, so messages from the engine's own start are not
// recorded.
class UtilEngine : public ::testing::Test {
 protected:
  UtilEngine() { spdlog::default_logger()->sinks().push_back(logs); }
  // Takes off the last sink, which is this fixture's own as long as a test leaves no other sink
  // behind it. Without this, sinks would pile up on the shared logger from test to test.
  ~UtilEngine() override { spdlog::default_logger()->sinks().pop_back(); }
  [[nodiscard]] bool Logged(const std::string& text) const {
    for (const std::string& line : logs->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  engine::Engine engine;
  // Holds the latest 64 messages; older ones are dropped, so a test that logs a lot should check
  // early.
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logs = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
};

TEST_F(UtilEngine, RaycastsOfBothPhysicsReportWhatTheyHit) {
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->GetTransform()->SetPosition({0, 0, 5});
  wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 1});
  const IsPhycastHit hit = Util::Raycast({0, 0, 0}, {0, 0, 1}, 10, engine::Physics::kAllLayers);
  EXPECT_TRUE(hit.isRaycast);
  EXPECT_EQ(hit.hit.collider, wall->GetComponent<engine::BoxCollider>());
  // The wall is centred at z = 5 and is 1 thick, so its near face is at 4.5. The next ray, with a
  // range of 3, falls short of it.
  EXPECT_FLOAT_EQ(hit.hit.distance, 4.5f);
  EXPECT_FALSE(Util::Raycast({0, 0, 0}, {0, 0, 1}, 3, engine::Physics::kAllLayers).isRaycast);

  EXPECT_FALSE(Util::RaycastByFP({}, {Fp(0), Fp(0), Fp(1)}, Fp(10), -1).isRaycast) << "no physics manager: nothing";
  // RaycastByFP is not handed this manager, yet finds it once it exists; the call above ran
  // without one and reported no hit. Keep that order.
  physfix::PhysWorldManager manager{physfix::PhysConfig{}};
  engine::GameObject* post = engine::GameObject::Create("Post");
  post->GetTransform()->SetPosition({0, 0, 5});
  auto* box = post->AddComponent<physfix::PhysBoxCollider>();
  box->SetSize({Fp(4), Fp(4), Fp(1)});
  manager.AddBody(*box);
  // The mask -100 is taken as -5, which has every bit set except bit 2. The post has not been
  // moved to layer 2 yet, so the ray hits.
  const IsPhycastHitByFP fp = Util::RaycastByFP({}, {Fp(0), Fp(0), Fp(1)}, Fp(10), -100);
  EXPECT_TRUE(fp.isRaycast);
  EXPECT_EQ(fp.hit.collider, box);
  post->SetLayer(2);
  // The body is taken out and added again after the layer change, so that the physics world holds
  // it under layer 2. The mask -100 then misses it, while -1, with every bit set, still finds it.
  manager.RemoveBody(*box);
  manager.AddBody(*box);
  EXPECT_FALSE(Util::RaycastByFP({}, {Fp(0), Fp(0), Fp(1)}, Fp(10), -100).isRaycast) << "-100 is -5: not layer 2";
  EXPECT_TRUE(Util::RaycastByFP({}, {Fp(0), Fp(0), Fp(1)}, Fp(10), -1).isRaycast);
}

// Four graphics cover the choices: a plain image and a text receive the new material, while an
// image with a mask and an image with its own material keep theirs. The shader is a separate step
// that reaches the material each of them ends up with.
TEST_F(UtilEngine, SetAllMaterialGivesUnmaskedDefaultImagesAndEveryTextTheMaterial) {
  // The default UI material is the process's: its shader is put back at the end.
  const std::shared_ptr<engine::Shader> defaultShader = ui::Graphic::DefaultMaterial()->GetShader();
  auto uiShader = std::make_shared<engine::Shader>("Custom/UIDefault");
  // The shader is not passed to SetAllMaterial, which finds it through this registration.
  engine::Shader::Register(uiShader);
  engine::GameObject* root = engine::GameObject::Create("Root");
  auto* plain = engine::GameObject::Create("Plain", root->GetTransform())->AddComponent<ui::Image>();
  engine::GameObject* masked = engine::GameObject::Create("Masked", root->GetTransform());
  auto* maskImage = masked->AddComponent<ui::Image>();
  masked->AddComponent<ui::Mask>();
  auto* own = engine::GameObject::Create("Own", root->GetTransform())->AddComponent<ui::Image>();
  auto kept = std::make_shared<engine::Material>("Kept", std::make_shared<engine::Shader>("Custom/Keep"));
  own->SetMaterial(kept);
  auto* label = engine::GameObject::Create("Label", root->GetTransform())->AddComponent<ui::Text>();
  auto gray = std::make_shared<engine::Material>("Gray", std::make_shared<engine::Shader>("Custom/Gray"));

  Util::SetAllMaterial(root, gray);
  EXPECT_EQ(plain->GetMaterial(), gray);
  EXPECT_EQ(label->GetMaterial(), gray);
  EXPECT_EQ(maskImage->GetMaterial(), ui::Graphic::DefaultMaterial()) << "masks keep theirs";
  EXPECT_EQ(own->GetMaterial(), kept);
  EXPECT_EQ(gray->GetShader(), uiShader);
  EXPECT_EQ(kept->GetShader(), uiShader) << "the shader goes on whatever material each draws with";
  EXPECT_TRUE(Logged("SetAllMaterial: material Gray"));
  // The masked image still draws with the shared default material, so changing its shader changes
  // that material for whatever else uses it. That is why the shader saved at the start has to be
  // put back.
  EXPECT_EQ(ui::Graphic::DefaultMaterial()->GetShader(), uiShader) << "shared ones included";
  ui::Graphic::DefaultMaterial()->SetShader(defaultShader);
}

TEST_F(UtilEngine, LightsParticleRenderersAndTheirAbsence) {
  engine::GameObject* lamp = engine::GameObject::Create("Lamp");
  lamp->AddComponent<engine::Light>();
  ASSERT_TRUE(Util::SetLightIntensity(lamp, 2.0f));
  EXPECT_FLOAT_EQ(Util::GetLightIntensity(lamp).Value(), 2.0f);
  Result<tween::Tween> fade = Util::DOIntensity(lamp, 0.0f, 1.0f);
  ASSERT_TRUE(fade);
  // Five frames of 0.1 s are halfway through the one-second fade, so the value must lie strictly
  // between the ends. The ten frames after that run well past its end.
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_GT(Util::GetLightIntensity(lamp).Value(), 0.0f);
  EXPECT_LT(Util::GetLightIntensity(lamp).Value(), 2.0f);
  for (int i = 0; i < 10; ++i) engine.Step(0.1f);
  EXPECT_FLOAT_EQ(Util::GetLightIntensity(lamp).Value(), 0.0f);
  engine::GameObject* dark = engine::GameObject::Create("Dark");
  EXPECT_EQ(Util::GetLightIntensity(dark).Error(), "Dark has no light");
  EXPECT_FALSE(Util::DOIntensity(nullptr, 1, 1));

  engine::GameObject* sparks = engine::GameObject::Create("Sparks");
  auto* renderer = sparks->AddComponent<engine::ParticleSystemRenderer>();
  auto additive = std::make_shared<engine::Shader>("Particles/Additive");
  EXPECT_FALSE(Util::SetParticleSystemRendererMaterialShader(sparks, additive)) << "no material yet";
  // The particles and their trails have separate materials, and each has its own setter. Both
  // start with a shader named Old, so a setter that did nothing would show.
  renderer->SetSharedMaterial(std::make_shared<engine::Material>("Spark", std::make_shared<engine::Shader>("Old")));
  renderer->SetTrailMaterial(std::make_shared<engine::Material>("Trail", std::make_shared<engine::Shader>("Old")));
  ASSERT_TRUE(Util::SetParticleSystemRendererMaterialShader(sparks, additive));
  ASSERT_TRUE(Util::SetParticleSystemRendererTrailMaterialShader(sparks, additive));
  EXPECT_EQ(renderer->GetSharedMaterial()->GetShader(), additive);
  EXPECT_EQ(renderer->GetTrailMaterial()->GetShader(), additive);
  EXPECT_EQ(Util::FindShader("Particles/Nothing"), nullptr);
}

// A track with nothing but a name, enough for a timeline to list it as an output.
class CueTrack : public timeline::TrackAsset {
 public:
  explicit CueTrack(std::string name) : TrackAsset(std::move(name)) {}
};

TEST_F(UtilEngine, TimelineBindingsByStreamNameAndDuplicateNames) {
  auto* director = engine::GameObject::Create("Cutscene")->AddComponent<timeline::TimelineDirector>();
  auto asset = std::make_shared<timeline::TimelineAsset>("Goal");
  const CueTrack& camera = asset->CreateTrack<CueTrack>("Camera");
  asset->CreateTrack<CueTrack>("Crowd");
  director->SetPlayableAsset(asset);
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  // Bindings are keyed by the track's address, so the track has to be the one that the asset
  // holds, not a copy.
  director->SetGenericBinding(&camera, rig);
  const auto bindings = Util::GetTimelinePlayableBinding(director);
  ASSERT_TRUE(bindings);
  // An unbound track is listed with a null object and not left out, so a caller must check the
  // value as well as the key.
  EXPECT_EQ(bindings.Value(), (std::map<std::string, engine::Object*>{{"Camera", rig}, {"Crowd", nullptr}}));
  EXPECT_TRUE(Logged("director: Cutscene"));
  // A map by stream name has room for one Crowd, so the second makes the whole call fail instead
  // of hiding a track. The director sees the new track without being given the asset again.
  asset->CreateTrack<CueTrack>("Crowd");
  EXPECT_EQ(Util::GetTimelinePlayableBinding(director).Error(), "two outputs share the stream name Crowd");
}

}  // namespace
}  // namespace Corvane
