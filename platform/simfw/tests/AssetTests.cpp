/*
 * Takes assets from templates to bytes, through a file or straight from memory into a database,
 * and from there into a running frame. The fixture writes the toy's map and player template,
 * extended with link components that refer to other map entities by number. Tests then check that
 * those numbers become entity handles, that damaged bytes add nothing, and that replacing a
 * component releases its heap memory. A last test exercises the database alone, with ids and paths
 * chosen to be easily confused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/frame/EntityTemplate.h"
#include "platform/simfw/frame/FrameworkSystems.h"
#include "platform/simfw/session/TickSimulator.h"
#include "platform/simfw/testing/ToyGame.h"

namespace {

using namespace simfw;
using namespace simfw::toy;

// A component referring to another map entity.
struct Link {
  EntityHandle target;
};
class LinkTemplate final : public ComponentTemplate {
 public:
  // Counts map entities from 1, with 0 for none, so 2 names the entity at index 1 of the frame's
  // map entity list.
  MapEntityIndex target;
  [[nodiscard]] std::string_view TypeName() const override { return "Link"; }
  void Serialize(SimBitStream& stream) override { stream.Serialize(target.value); }
  bool AddToEntity(Frame& frame, EntityHandle entity, const MaterializeContext& context) const override {
    // The handle exists only once the map is being built, so the number is turned into one here
    // and not when the template is read.
    return SetMaterialized(frame, entity, Link{context.Resolve(target)});
  }
};

// Registers the types before the writer uses them, then keeps the finished bytes of two assets,
// the map first. Tests copy or load these bytes and use the same type registry for reading.
struct AssetFixture {
  AssetFixture() {
    RegisterToyAssetTypes(types);
    types.RegisterComponentTemplate<LinkTemplate>("Link");
    AssetFileWriter writer(types);
    // The toy's map with three more entities, linking to map entity 2, to 0 (none) and to 9 (absent).
    auto map = MakeToyMap(types);
    for (int target : {2, 0, 9}) {
      auto link = std::make_unique<LinkTemplate>();
      link->target.value = target;
      map->entities.emplace_back().components.push_back(std::move(link));
    }
    auto player = MakeToyPlayerTemplate();
    writer.Add(*map);
    writer.Add(*player);
    bytes = writer.Bytes();
  }
  AssetTypes types;
  std::vector<std::uint8_t> bytes;
};

// A folder of the test's own under the temporary directory, removed with its contents.
struct TempFolder {
  // The process id keeps test processes that run at once apart. Two instances within one process
  // would share the folder, and the first to be destroyed would remove it for both.
  TempFolder()
      : path(std::filesystem::temp_directory_path() / ("simfw-assets-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

TEST(AssetFile, RoundTripBuildsTheMapWithResolvedReferences) {
  AssetFixture fixture;
  const TempFolder folder;
  const auto file = folder.path / "assets.sfwa";
  {
    // The inner scope closes the stream, which flushes the bytes to disk before the loader opens
    // the file.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(fixture.bytes.data()), static_cast<std::streamsize>(fixture.bytes.size()));
  }
  AssetDatabase database;
  ASSERT_TRUE(LoadAssetFile(file, fixture.types, database));
  EXPECT_EQ(database.Count(), 2U);
  ASSERT_NE(database.Find<EntityTemplate>("Toy/Player|EntityPrototype"), nullptr);
  EXPECT_EQ(database.Find<SimMap>("Toy/Player|EntityPrototype"), nullptr) << "wrong type";

  auto definition = MakeToyGame(&database);
  // Link is not one of the toy's own components. It has to be registered before the simulator and
  // frame are built from this definition, or the map's link entities would have no such component
  // to fill.
  definition->components.Register<Link>("Link");
  TickSimulator simulator(ToyConfig(1), *definition);
  Frame frame(simulator.Layout(), definition->components);
  simulator.Init(frame);

  ASSERT_NE(frame.GetSingleton<Arena>(), nullptr);
  EXPECT_EQ(frame.ResolveList(frame.GetSingleton<Arena>()->bullets).Capacity(), 8U);
  const auto mapEntities = frame.ResolveList(frame.Globals().mapEntities);
  // Two entities come from the toy's map and three from the fixture's links, in map order. The
  // links therefore sit at indices 2, 3 and 4, and their targets were 2, 0 and 9.
  ASSERT_EQ(mapEntities.Count(), 5U);
  EXPECT_EQ(frame.GetComponent<Position>(mapEntities[1])->value.y, SimFixed::FromInt(4));
  EXPECT_EQ(frame.GetComponent<Link>(mapEntities[2])->target, mapEntities[1]);
  // Both the number 0 and the number 9, past the five entities, resolve to the none handle and do
  // not stop the map from being built.
  EXPECT_TRUE(frame.GetComponent<Link>(mapEntities[3])->target.IsNone());
  EXPECT_TRUE(frame.GetComponent<Link>(mapEntities[4])->target.IsNone());

  const EntityHandle player = frame.CreateEntity("Toy/Player|EntityPrototype");
  EXPECT_TRUE(frame.HasComponent<Position>(player));
  EXPECT_TRUE(frame.HasComponent<Velocity>(player));
  EXPECT_TRUE(frame.CreateEntity("Toy/Nothing|EntityPrototype").IsNone());
}

TEST(ComponentTemplate, ReplacingAComponentFreesTheHeapOfTheOldOne) {
  ToyMatch match(1);
  auto arena = match.assets.types.MakeComponentTemplate("Arena");
  // The list capacity as a little-endian 32-bit integer, 16, which differs from the 8 that the
  // toy's map gives its Arena.
  const std::uint8_t capacity[4] = {16, 0, 0, 0};
  SimBitStream in = SimBitStream::Reader(capacity);
  arena->Serialize(in);
  const EntityHandle holder = match.frame.GetSingletonEntity<Arena>();
  const MaterializeContext context({});
  // The map has already put an Arena on this entity, so this call swaps capacity 8 for 16. Heap
  // use is measured only afterwards, because the next call swaps 16 for 16 and must leave the
  // total unchanged. A list left behind would raise it.
  EXPECT_FALSE(arena->AddToEntity(match.frame, holder, context)) << "replaced, not added";
  const std::uint32_t inUse = match.frame.Heap().BytesInUse();
  EXPECT_FALSE(arena->AddToEntity(match.frame, holder, context));
  EXPECT_EQ(match.frame.Heap().BytesInUse(), inUse);
  EXPECT_EQ(match.frame.ResolveList(match.frame.GetSingleton<Arena>()->bullets).Capacity(), 16U);
}

TEST(AssetFile, DamagedFilesAreRejectedWithoutAddingAnything) {
  AssetFixture fixture;
  // Each entry starts from the good bytes and gets a single fault, so no rejection can be owed to
  // a second one. Five are cut short and three are altered.
  std::vector<std::vector<std::uint8_t>> damaged;
  for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{12}, fixture.bytes.size() / 2, fixture.bytes.size() - 1}) {
    damaged.emplace_back(fixture.bytes.begin(), fixture.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  damaged.push_back(fixture.bytes);
  damaged.back().push_back(0);  // trailing byte
  damaged.push_back(fixture.bytes);
  damaged.back()[0] ^= 1;  // magic
  damaged.push_back(fixture.bytes);
  damaged.back()[12 + 2] ^= 0x20;  // first type name "SimMap" -> "sImMap": unknown type
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    AssetDatabase database;
    EXPECT_FALSE(LoadAssets(damaged[i], fixture.types, database)) << i;
    // Loading is all or nothing: whatever was read before the fault must not stay in the database.
    EXPECT_EQ(database.Count(), 0U) << i;
  }
  AssetDatabase database;
  // The untouched bytes do load, which shows that the rejections above came from the damage and
  // not from the fixture.
  ASSERT_TRUE(LoadAssets(fixture.bytes, fixture.types, database));
  EXPECT_FALSE(LoadAssets(fixture.bytes, fixture.types, database)) << "same ids again";
  EXPECT_EQ(database.Count(), 2U);
}

// Two asset types of their own, to tell a hit of the wrong type from a miss.
class Note final : public SimAsset {
 public:
  [[nodiscard]] std::string_view TypeName() const override { return "Note"; }
  void Serialize(SimBitStream& /*stream*/, const AssetTypes& /*types*/) override {}
};
class Tune final : public SimAsset {
 public:
  [[nodiscard]] std::string_view TypeName() const override { return "Tune"; }
  void Serialize(SimBitStream& /*stream*/, const AssetTypes& /*types*/) override {}
};

TEST(AssetDatabase, FindsEveryAssetByIdAndPathAsItsOwnTypeOnly) {
  AssetDatabase database;
  EXPECT_EQ(database.Find(AssetId{1}), nullptr);
  EXPECT_EQ(database.Find("a"), nullptr);
  // Consecutive ids, ids far apart and ids that differ only in their high bits; a third without a path.
  std::vector<AssetId> ids;
  for (std::uint64_t i = 1; i <= 100; ++i) ids.push_back(AssetId{i});
  for (std::uint64_t i = 1; i <= 100; ++i) ids.push_back(AssetId{i * 1'000'003});
  // These share their low 40 bits with id 1, so a lookup that dropped the high bits would mix them
  // up: for i = 1 the id is 2^40 + 1.
  for (std::uint64_t i = 1; i <= 100; ++i) ids.push_back(AssetId{(i << 40) | 1});
  for (std::size_t i = 0; i < ids.size(); ++i) {
    std::unique_ptr<SimAsset> asset;
    // Type alternates by index and every third asset has no path, so the two vary independently: 6
    // is a Note without a path, 7 a Tune at \"Assets/7\".
    if (i % 2 == 0) {
      asset = std::make_unique<Note>();
    } else {
      asset = std::make_unique<Tune>();
    }
    asset->id = ids[i];
    if (i % 3 != 0) asset->path = "Assets/" + std::to_string(i);
    ASSERT_TRUE(database.Add(std::move(asset))) << i;
  }
  ASSERT_EQ(database.Count(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const SimAsset* asset = database.Find(ids[i]);
    ASSERT_NE(asset, nullptr) << i;
    EXPECT_EQ(asset->id, ids[i]);
    // Asking for the base type accepts either kind, while the two lines below must get null for
    // the other kind.
    EXPECT_EQ(database.Find<SimAsset>(ids[i]), asset);
    EXPECT_EQ(database.Find<Note>(ids[i]) != nullptr, i % 2 == 0) << i;
    EXPECT_EQ(database.Find<Tune>(ids[i]) != nullptr, i % 2 == 1) << i;
    const std::string path = "Assets/" + std::to_string(i);
    EXPECT_EQ(database.Find(path), i % 3 != 0 ? asset : nullptr) << i;
  }
  // Near misses of the three id groups: 101 follows the first run, 1,000,004 is one past the first
  // widely spaced id, and 2^40 lacks the low bit of 2^40 + 1.
  for (const AssetId absent : {AssetId{0}, AssetId{101}, AssetId{1'000'004}, AssetId{std::uint64_t{1} << 40}}) {
    EXPECT_EQ(database.Find(absent), nullptr) << absent.value;
  }
  for (const std::string_view absent : {"", "Assets/", "Assets/0", "Assets/1 ", "assets/1"}) {
    EXPECT_EQ(database.Find(absent), nullptr) << absent;
  }

  // Three additions with one fault each: an id already taken under a new path, a path already
  // taken under a new id, and no id at all.
  auto sameId = std::make_unique<Note>();
  sameId->id = ids[7];
  sameId->path = "Assets/new";
  auto samePath = std::make_unique<Note>();
  samePath->id = AssetId{99'999};
  samePath->path = "Assets/7";
  auto noId = std::make_unique<Note>();
  noId->path = "Assets/none";
  EXPECT_FALSE(database.Add(std::move(sameId)));
  EXPECT_FALSE(database.Add(std::move(samePath)));
  EXPECT_FALSE(database.Add(std::move(noId)));
  EXPECT_EQ(database.Count(), ids.size());
  // A refused asset must leave no half-made entry, so neither the new path of the first nor the
  // new id of the second may be found.
  EXPECT_EQ(database.Find("Assets/new"), nullptr);
  EXPECT_EQ(database.Find(AssetId{99'999}), nullptr);
}

}  // namespace
