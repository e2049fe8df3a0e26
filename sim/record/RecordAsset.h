#pragma once
// A data asset whose payload is a simulation record (game data, role data, timeline data): the
// record's fields in serialised order. The record type names its asset type in kAssetName; a record
// with Validate() has it called once it has been read (to mend values the rules cannot use).
#include <string_view>

#include "platform/simfw/assets/SimAsset.h"
#include "platform/simfw/frame/Frame.h"
#include "sim/record/AssetRef.h"
#include "sim/record/Record.h"

namespace Sim {

template <Record T>
class RecordAsset final : public simfw::SimAsset {
 public:
  [[nodiscard]] std::string_view TypeName() const override { return T::kAssetName; }
  void Serialize(simfw::SimBitStream& stream, const simfw::AssetTypes& /*types*/) override {
    SerializeValue(stream, data);
    if constexpr (requires(T& t) { t.Validate(); }) {
      if (stream.Reading() && stream.Ok()) data.Validate();
    }
  }

  T data{};
};

// The record of the asset `ref` names; nullptr when it is missing or of another type.
template <Record T>
[[nodiscard]] const T* FindAsset(const simfw::Frame& frame, AssetRef<T> ref) noexcept {
  const auto* asset = frame.FindAsset<RecordAsset<T>>(ref.Id());
  return asset == nullptr ? nullptr : &asset->data;
}

}  // namespace Sim
