/*
 * Reads and writes clip assets and resolves which clip times each animator state. Serialize runs
 * the same code in both directions, so the order of its calls is the stored format. Once the
 * packages are loaded, Link turns the list of clip ids into a table indexed by state, and lookups
 * from the states go through GetClipData to that table without searching names again.
 */
#include "sim/data/ClipData.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/frame/AssetTypes.h"
#include "platform/simfw/frame/Frame.h"
#include "sim/record/QFSMAnimatorEnum.h"

namespace Sim {

namespace {

// A list is a 32-bit count, then its elements; a count that cannot fit in what is left fails the
// stream before anything is allocated.
template <class T, class Fn>
void SerializeList(simfw::SimBitStream& stream, std::vector<T>& list, std::size_t elementBits, Fn&& element) {
  auto count = static_cast<std::uint32_t>(list.size());
  stream.Serialize(count);
  if (stream.Reading()) {
    // With events of 3 * 64 = 192 bits and 1000 bits left, a count of 5 passes (960) and 6 fails
    // (1152). On failure the list keeps its former contents. The element size passed in must match
    // what the callback serializes, or this test is wrong.
    if (!stream.Ok() || count * elementBits > stream.RemainingBits()) {
      stream.Fail();
      return;
    }
    list.assign(count, T{});
  }
  for (T& item : list) element(item);
}

}  // namespace

void ClipData::Serialize(simfw::SimBitStream& stream, const simfw::AssetTypes& /*types*/) {
  simfw::SerializeString(stream, ClipName);
  SerializeList(stream, AnimationEventDataList, 3 * 64, [&](AnimationEventData& e) {
    stream.Serialize(e.TriggerTime);
    stream.Serialize(e.StartTime);
    stream.Serialize(e.EndTime);
  });
  // The 8 values per key are 1 for Time, 3 for Position and 4 for Rotation.
  SerializeList(stream, AnimationTransformDataList, 8 * 64, [&](AnimationTransformData& key) {
    stream.Serialize(key.Time);
    stream.Serialize(key.Position);
    stream.Serialize(key.Rotation);
  });
  stream.Serialize(TotalLength);
  stream.Serialize(Speed);
  // Checked only after a good read, so a failed stream isn't reported as a zero speed and writing
  // never alters the clip.
  if (stream.Reading() && stream.Ok() && Speed == SimFixed::kZero) {
    spdlog::error("clip {} has speed 0; playing it at speed 1", ClipName);
    Speed = SimFixed::kOne;
  }
}

void ClipDataPackage::Serialize(simfw::SimBitStream& stream, const simfw::AssetTypes& /*types*/) {
  stream.Serialize(roleTypeEnum);
  SerializeList(stream, clipDataList, 64, [&](AssetRefClipData& clip) {
    // The id passes through a local so that one path serves both directions: writing puts the same
    // id back, reading builds a new reference from it.
    simfw::AssetId id = clip.Id();
    stream.Serialize(id);
    clip = AssetRefClipData{id};
  });
}

void ClipDataPackage::Link(const simfw::AssetDatabase& database) noexcept {
  // Old pointers are dropped first, as they may belong to the database's former contents.
  clipFor_.fill(nullptr);
  for (const AssetRefClipData& ref : clipDataList) {
    const auto* clip = database.Find<ClipData>(ref.Id());
    // A missing clip is skipped, so a later entry with the same name can still fill the state.
    if (clip == nullptr) continue;
    for (std::size_t state = 0; state < clipFor_.size(); ++state) {
      if (clipFor_[state] == nullptr && clip->ClipName == kQFSMAnimatorNames[state]) clipFor_[state] = clip;
    }
  }
}

const ClipData* ClipDataPackage::ClipFor(QFSMAnimatorEnum status) const noexcept {
  const auto state = static_cast<std::int32_t>(status);
  // The range test keeps a status outside the table, negative ones included, from indexing it.
  return state >= 0 && state < kQFSMAnimatorStateCount ? clipFor_[static_cast<std::size_t>(state)] : nullptr;
}

const ClipData* QAnimationClipManager::GetClipData(const simfw::Frame& frame, QFSMAnimatorEnum status) const noexcept {
  const auto* package = frame.FindAsset<ClipDataPackage>(clipDataPackage.Id());
  return package == nullptr ? nullptr : package->ClipFor(status);
}

void RegisterClipAssets(simfw::AssetTypes& types) {
  types.RegisterAsset<ClipData>(std::string(ClipData::kTypeName));
  types.RegisterAsset<ClipDataPackage>(std::string(ClipDataPackage::kTypeName));
}

}  // namespace Sim
