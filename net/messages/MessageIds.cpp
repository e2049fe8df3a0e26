/*
 * Resolves a command id in two lookups, number to enum member and then member name to message
 * class, over the descriptors that the generated code carries; apart from one name handled by
 * hand, no table is kept.
 */
#include "net/messages/MessageIds.h"

#include "net/messages/proto/BattleMsg.pb.h"
#include "net/messages/proto/BattleMsgType.pb.h"
#include "net/messages/proto/Msg.pb.h"
#include "net/messages/proto/MsgType.pb.h"

namespace Corvane {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FileDescriptor;

const Descriptor* ClassFor(const EnumDescriptor& ids, const FileDescriptor& classes, int32_t id) {
  const auto* member = ids.FindValueByNumber(id);
  if (member == nullptr) {
    return nullptr;
  }
  // The server's one class whose name differs from its id's in letter case.
  if (member->name() == "S2C_REGISTER_RESULT") {
    return Msg::S2c_REGISTER_RESULT::descriptor();
  }
  // Finds only top-level messages declared in this one file, and gives nullptr when the name
  // matches none.
  return classes.FindMessageTypeByName(member->name());
}

}  // namespace

const Descriptor* MessageIds::Lobby(int32_t commandId) noexcept {
  // C2S_LOGIN only serves to reach the file that declares the lobby classes.
  return ClassFor(*MsgType::Enums_descriptor(), *Msg::C2S_LOGIN::descriptor()->file(), commandId);
}

const Descriptor* MessageIds::Battle(int32_t commandId) noexcept {
  return ClassFor(*BattleMsgType::Enums_descriptor(), *BattleMsg::BC2S_JOINROOM::descriptor()->file(),
                  commandId);
}

}  // namespace Corvane
