/*
 * Writes text as a counted block, supplying the message logged on a refusal.
 */
#include "net/MemoryStreamTool.h"

namespace Corvane {

bool MemoryStreamTool::WriteUTF8String(std::string_view text) {
  return WriteCounted({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                      "字符串超出范围，只能在64KB范围,最多能输入65535/2个中文");
}

}  // namespace Corvane
