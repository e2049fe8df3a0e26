/*
 * Reads or writes an entity's component list with one routine for both directions: a count, then
 * each entry's type name and payload. The name comes first because a read must make the template
 * before that template can parse its own payload.
 */
#include "platform/simfw/frame/ComponentTemplate.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/AssetTypes.h"

namespace simfw {

void ComponentTemplateList::Serialize(SimBitStream& stream, const AssetTypes& types) {
  auto count = static_cast<std::uint32_t>(components.size());
  stream.Serialize(count);
  if (stream.Reading()) {
    components.clear();
    // Every entry takes at least its 16-bit name length: a count beyond that is corrupt.
    if (!stream.Ok() || std::uint64_t{count} * 16 > stream.RemainingBits()) {
      stream.Fail();
      return;
    }
  }
  for (std::uint32_t i = 0; i < count && stream.Ok(); ++i) {
    std::string name;
    if (stream.Writing()) name = std::string(components[i]->TypeName());
    SerializeString(stream, name);
    if (stream.Reading()) {
      auto made = types.MakeComponentTemplate(name);
      if (made == nullptr) {
        spdlog::error("assets: unknown component template type \"{}\"", name);
        // Entries read so far stay in the list; the failed stream is what tells the caller to
        // discard it.
        stream.Fail();
        return;
      }
      components.push_back(std::move(made));
    }
    components[i]->Serialize(stream);
  }
}

void ComponentTemplateList::Materialize(Frame& frame, EntityHandle entity, const MaterializeContext& context) const {
  for (const auto& component : components) component->AddToEntity(frame, entity, context);
}

}  // namespace simfw
