#pragma once
// Read-only game data shared by every frame: game data, role data, entity templates, maps, clip
// data. An asset type derives from SimAsset and describes its payload once in Serialize (read or
// write by the stream's direction); `types` finds the template types nested payloads name.
#include <string>
#include <string_view>

#include "platform/simfw/assets/AssetId.h"
#include "platform/simfw/assets/SimBitStream.h"

namespace simfw {

class AssetDatabase;
class AssetTypes;

class SimAsset {
 public:
  virtual ~SimAsset() = default;

  // The name the asset type is registered under in AssetTypes.
  [[nodiscard]] virtual std::string_view TypeName() const = 0;
  virtual void Serialize(SimBitStream& stream, const AssetTypes& types) = 0;
  // Called by the database holding the asset each time its contents change, so an asset can keep
  // what it would find there at hand instead of searching on every question.
  virtual void Link(const AssetDatabase& /*database*/) noexcept {}

  AssetId id;
  std::string path;
};

// A text field of an asset payload: a 16-bit byte length, then the bytes. A length beyond what is
// left fails the stream.
void SerializeString(SimBitStream& stream, std::string& text);

}  // namespace simfw
