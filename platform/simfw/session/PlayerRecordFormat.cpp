/*
 * Puts one slot's record into the frame; an input record is dropped when the frame returns no
 * storage for that slot.
 */
#include "platform/simfw/session/PlayerRecordFormat.h"

#include "platform/simfw/frame/Frame.h"

namespace simfw::detail {

void StoreCopy(Frame& frame, int slot, const std::byte* record, std::uint32_t bytes, bool joinData) noexcept {
  if (joinData) {
    frame.SetPlayerData(slot, record);
  } else if (std::byte* stored = frame.PlayerInputRecord(slot)) {
    std::memcpy(stored, record, bytes);
  }
}

}  // namespace simfw::detail
