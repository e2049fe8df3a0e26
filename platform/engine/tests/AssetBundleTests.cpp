/*
 * Writes bundles to a temporary directory, opens them again and checks what comes back. The
 * fixture supplies the directory and a running engine, and the tests go from writer to file to
 * loaded bundle to asset, or hand the encoded bytes straight to the decoder. Damaged or malformed
 * input has to give null together with a reason. Because a file can be open as one bundle at a
 * time, tests that reuse a path unload its bundle before they write and open it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/AssetLookup.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/BundleFormat.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/tests/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Records what a component can see when Awake runs, so that a test can check the order of
// instantiation: properties are read and children attached before the hook is called.
class Marker : public Behaviour {
 public:
  bool awokeWithChild = false;
  std::string label;
  std::string labelAtAwake;
  void ReadProperties(const PropertyMap& p) override { label = p.GetString("label"); }

 protected:
  void Awake() override {
    // Exactly one child is expected because the prefab in the round-trip test has a single button
    // under its panel.
    awokeWithChild = GetTransform()->ChildCount() == 1;
    labelAtAwake = label;
  }
};

class AssetBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs of the suite (several build presets) apart.
    root = fs::temp_directory_path() / ("bundles-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id and test name may have left behind.
    fs::remove_all(root);
    // Prefabs name their components as text, so the name has to be registered before a prefab
    // holding a Marker is instantiated.
    ComponentTypes::Register<Marker>("Marker");
  }
  void TearDown() override { fs::remove_all(root); }

  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Truncates first, so a shorter file leaves no tail of the old one. The temporary stream closes
  // at the end of the statement, which flushes the bytes before a test opens the path.
  static void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  fs::path root;
  Engine engine;
};

TEST_F(AssetBundleTest, RoundTripWithManifestDependencies) {
  PrefabNode panel;
  panel.name = "UILoginPanel";
  // The label holds non-ASCII bytes, to show that they pass through the prefab encoding unchanged.
  panel.components = {{"Marker", {{"label", "\xE7\x99\xBB\xE5\xBD\x95"}}}};
  panel.localPosition = {1, 2, 3};
  PrefabNode button;
  button.name = "Button";
  button.active = false;
  panel.children.push_back(button);
  // SetUp removed the directory and nothing here creates it or its ui folder, so WriteFile has to
  // make the parent directories itself.
  ASSERT_TRUE(AssetBundleWriter().AddPrefab("uiloginpanel", panel).AddText("notes", "hello").WriteFile(
      root / "ui/uiloginpanel.assetbundle"));
  ASSERT_TRUE(AssetBundleWriter().AddText("common", "shared").WriteFile(root / "common.assetbundle"));
  ASSERT_TRUE(AssetBundleWriter()
                  .AddManifest({{"ui/uiloginpanel.assetbundle", {"common.assetbundle"}},
                                {"common.assetbundle", {"fonts.assetbundle"}},
                                {"fonts.assetbundle", {"common.assetbundle"}}})  // a cycle, cut
                  .WriteFile(root / "Assetbundles"));

  auto manifestBundle = AssetBundle::LoadFromFile(root / "Assetbundles");
  ASSERT_NE(manifestBundle, nullptr);
  auto manifest = manifestBundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
  ASSERT_NE(manifest, nullptr);
  // Dependencies come deepest first: the panel needs common, common needs fonts, and the way back
  // from fonts to common is dropped because common is already being visited. The result is fonts,
  // then common, without the panel itself.
  EXPECT_EQ(manifest->GetAllDependencies("ui/uiloginpanel.assetbundle"),
            (std::vector<std::string>{"fonts.assetbundle", "common.assetbundle"}));
  EXPECT_EQ(manifest->GetDirectDependencies("missing"), std::vector<std::string>{});
  EXPECT_EQ(manifest->GetAllAssetBundles().size(), 3u);

  auto bundle = AssetBundle::LoadFromFile(root / "ui/uiloginpanel.assetbundle");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->GetName(), "uiloginpanel.assetbundle");
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("notes")->Text(), "hello");
  // Asking for an asset under the wrong type gives null, just as an absent name does, so callers
  // must check the pointer before using it.
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("uiloginpanel"), nullptr);  // wrong kind
  EXPECT_EQ(bundle->LoadAsset("absent"), nullptr);

  auto prefab = bundle->LoadAsset<Prefab>("uiloginpanel");
  ASSERT_NE(prefab, nullptr);
  GameObject* instance = prefab->Instantiate();
  EXPECT_EQ(instance->GetName(), "UILoginPanel");
  EXPECT_TRUE(testing_support::Near(instance->GetTransform()->LocalPosition(), {1, 2, 3}));
  ASSERT_NE(instance->GetComponent<Marker>(), nullptr);
  EXPECT_TRUE(instance->GetComponent<Marker>()->awokeWithChild);  // hooks run on the whole tree
  EXPECT_EQ(instance->GetComponent<Marker>()->labelAtAwake, "\xE7\x99\xBB\xE5\xBD\x95");  // settings first
  EXPECT_EQ(instance->GetComponent("Marker"), instance->GetComponent<Marker>());
  // Find reaches the child even though it is inactive, and the inactive flag survived the round
  // trip.
  EXPECT_FALSE(instance->GetTransform()->Find("Button")->GetGameObject()->ActiveSelf());

  // One file, one open bundle: a second open fails until Unload.
  EXPECT_EQ(AssetBundle::LoadFromFile(root / "ui/../ui/uiloginpanel.assetbundle"), nullptr);
  // The two are the manifest bundle and the panel bundle; the refused second open added nothing to
  // the list.
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
  // The test still holds its pointer after this call, so it is Unload, not the release of the
  // pointer, that frees the path for opening again.
  bundle->Unload(false);
  EXPECT_NE(AssetBundle::LoadFromFile(root / "ui/uiloginpanel.assetbundle"), nullptr);
}

TEST_F(AssetBundleTest, DamagedFilesLoadNothingAndSayWhy) {
  const fs::path good = root / "good.assetbundle";
  ASSERT_TRUE(AssetBundleWriter().AddText("a", "payload-a").AddText("b", "payload-b").WriteFile(good));
  const std::string bytes = ReadAll(good);

  std::string flipped = bytes;
  // Flipping one bit near the end leaves every length intact, so the file still parses as far as
  // its framing goes and the checksum has to catch it.
  flipped[flipped.size() - 3] ^= 0x40;
  std::string badVersion = bytes;
  // Byte 4 is the first after the four magic bytes and belongs to the version.
  badVersion[4] = 9;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"truncated payload", bytes.substr(0, bytes.size() - 5), "truncated"},
      {"truncated header", bytes.substr(0, 10), "truncated"},
      {"flipped byte", flipped, "checksum"},
      {"wrong magic", "XXXX" + bytes.substr(4), "magic"},
      {"wrong version", badVersion, "version"},
      {"trailing bytes", bytes + "zz", "trailing"},
      {"empty", "", "truncated"},
  };
  for (const Case& c : cases) {
    const fs::path path = root / (std::string(c.name) + ".assetbundle");
    WriteAll(path, c.bytes);
    // A new capture for each case keeps the log of an earlier file from satisfying the check
    // below.
    testing_support::LogCapture capture;
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile(path, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    // The log has to name the file, since the error text alone would not tell which of many
    // bundles failed.
    EXPECT_NE(capture.Text().find(path.filename().string()), std::string::npos) << c.name;
  }
  // The error argument may be left out; a missing file still gives null.
  EXPECT_EQ(AssetBundle::LoadFromFile(root / "missing.assetbundle"), nullptr);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

  // Well framed but with bad content: an unknown type, a malformed prefab, prefabs with a number
  // beyond its type (the layer's conversion was undefined, the position's gave an infinity), a
  // duplicate name.
  std::string hugeLayer = bundle_format::EncodePrefab(PrefabNode{});
  // Copied before the layer is changed, so that each string ends up with exactly one bad number.
  std::string hugePosition = hugeLayer;
  // The 9 is the length of the text being replaced, as is the 15 below. Should the encoder's
  // format change, find returns npos and replace throws, so the test fails instead of quietly
  // decoding a good prefab.
  hugeLayer.replace(hugeLayer.find("\"layer\":0"), 9, "\"layer\":1e300");
  hugePosition.replace(hugePosition.find("\"position\":[0.0"), 15, "\"position\":[1e300");
  const std::string malformed[] = {
      AssetBundleWriter().AddRaw("x", "mystery", "").Encode(),
      AssetBundleWriter().AddRaw("p", "prefab", "{not json").Encode(),
      AssetBundleWriter().AddRaw("p", "prefab", hugeLayer).Encode(),
      AssetBundleWriter().AddRaw("p", "prefab", hugePosition).Encode(),
      AssetBundleWriter().AddText("d", "1").AddText("d", "2").Encode(),
  };
  // These go through Decode directly, with no file. The writer computes the framing around the bad
  // content, so the failure has to come from reading the assets.
  for (const std::string& m : malformed) {
    std::string error;
    EXPECT_EQ(AssetBundle::Decode(m, "m", &error), nullptr);
    EXPECT_NE(error.find("malformed"), std::string::npos) << error;
  }
}

TEST_F(AssetBundleTest, AsyncRequestsAndBuiltInResources) {
  const fs::path path = root / "async.assetbundle";
  ASSERT_TRUE(AssetBundleWriter().AddText("async", "later").WriteFile(path));
  auto open = AssetBundle::LoadFromFileAsync(path);
  EXPECT_FALSE(open->IsDone());
  // A request finishes during an engine step and not inside the call that starts it, so code that
  // waits on one has to let the engine run.
  engine.Step(0.02f);
  ASSERT_TRUE(open->IsDone());
  ASSERT_NE(open->Bundle(), nullptr);
  auto request = open->Bundle()->LoadAssetAsync("async");
  engine.Step(0.02f);
  ASSERT_TRUE(request->IsDone());
  // The request hands back the base asset type, so the caller casts it to the kind it expects.
  EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(request->GetAsset())->Text(), "later");
  EXPECT_EQ(open->Error(), "");
  auto missing = AssetBundle::LoadFromFileAsync(root / "missing.assetbundle");
  engine.Step(0.02f);
  // A failed open still counts as done; the null bundle and the error text tell it from a success.
  ASSERT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->Bundle(), nullptr);
  EXPECT_EQ(missing->Error(), "cannot open the file");

  Resources::Add("Sound/AudioPrefab/AudioController", std::make_shared<TextAsset>("AudioController", "x"));
  EXPECT_NE(Resources::Load<TextAsset>("Sound/AudioPrefab/AudioController"), nullptr);
  EXPECT_EQ(Resources::Load<Prefab>("Sound/AudioPrefab/AudioController"), nullptr);
  EXPECT_EQ(Resources::Load("UI/Missing"), nullptr);
}

TEST_F(AssetBundleTest, SpriteAtlasRoundTripAndBadAtlasesOpenNothing) {
  const fs::path path = root / "record.assetbundle";
  ASSERT_TRUE(AssetBundleWriter().AddSpriteAtlas(SpriteAtlas("record", {"002", "003", "010"})).WriteFile(path));
  auto bundle = AssetBundle::LoadFromFile(path);
  ASSERT_NE(bundle, nullptr);
  auto atlas = bundle->LoadAsset<SpriteAtlas>("record");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->SpriteCount(), 3u);
  EXPECT_EQ(atlas->GetSprite("003"), "003");
  EXPECT_EQ(atlas->GetSprite("004"), std::nullopt);
  EXPECT_EQ(atlas->GetSprites(), (std::vector<std::string>{"002", "003", "010"}));
  // The loop below writes and opens this same path. With the bundle still open, each load would be
  // refused for that reason alone and the checks would pass without the bad atlas being read.
  bundle->Unload(false);

  // In turn: a repeated name, an empty name, an object in place of a list, a number in place of a
  // name, and text that is not JSON.
  for (const char* data : {R"(["a","a"])", R"([""])", R"({"a":1})", R"([1])", "not json"}) {
    ASSERT_TRUE(AssetBundleWriter().AddRaw("x", std::string(SpriteAtlas::kBundleType), data).WriteFile(path));
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile(path, &error), nullptr) << data;
    EXPECT_FALSE(error.empty()) << data;
  }
}

// A kind a layer would add: its text is its whole state; "bad" does not decode.
class Note final : public Asset {
 public:
  static constexpr std::string_view kBundleType = "note";
  Note(std::string name, std::string text) : Asset(std::move(name)), text(std::move(text)) {}
  [[nodiscard]] std::string Encode() const { return text; }
  // Decode reports bad data by throwing; the bundle loader turns the exception into a null result
  // and carries its message in the error text.
  static std::shared_ptr<Note> Decode(std::string name, std::string_view data) {
    if (data == "bad") throw std::runtime_error("a bad note");
    return std::make_shared<Note>(std::move(name), std::string(data));
  }
  std::string text;
};

TEST_F(AssetBundleTest, RegisteredKindsDecodeAndNamedAssetsAreFoundInResourcesThenOpenBundles) {
  const fs::path path = root / "notes.assetbundle";
  ASSERT_TRUE(AssetBundleWriter().Add(Note("greeting", "hi")).AddText("plain", "text").WriteFile(path));
  std::string error;
  // This load has to come before Register, since it relies on the kind still being unknown. One
  // unknown asset fails the whole bundle, the plain text included.
  EXPECT_EQ(AssetBundle::LoadFromFile(path, &error), nullptr);  // the kind is not known yet
  EXPECT_NE(error.find("unknown type \"note\""), std::string::npos) << error;

  AssetTypes::Register<Note>();
  EXPECT_EQ(AssetLookup::Find<Note>("greeting"), nullptr);  // nothing open yet
  auto bundle = AssetBundle::LoadFromFile(path);
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->LoadAsset<Note>("greeting")->text, "hi");
  // Both sides are the same object, so loading an asset twice from an open bundle does not decode
  // a second copy.
  EXPECT_EQ(AssetLookup::Find<Note>("greeting"), bundle->LoadAsset<Note>("greeting"));
  EXPECT_EQ(AssetLookup::Find<Note>("plain"), nullptr);  // another kind
  Resources::Add("greeting", std::make_shared<Note>("greeting", "built in"));
  EXPECT_EQ(AssetLookup::Find<Note>("greeting")->text, "built in");  // resources first
  // Closing the bundle and removing the resource takes away both places the lookup searches. It
  // also frees the path for the broken bundle written next.
  bundle->Unload(false);
  Resources::Remove("greeting");
  EXPECT_EQ(AssetLookup::Find<Note>("greeting"), nullptr);

  ASSERT_TRUE(AssetBundleWriter().Add(Note("broken", "bad")).WriteFile(path));
  EXPECT_EQ(AssetBundle::LoadFromFile(path, &error), nullptr);
  EXPECT_NE(error.find("a bad note"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
