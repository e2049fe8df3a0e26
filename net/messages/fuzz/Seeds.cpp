// Seeds of the message fuzz targets: every battle and every lobby message with each of its fields
// set (testing::FillEveryField), in the codec's own encoding.
#include <cstdint>
#include <string>

#include "net/messages/MessageCodec.h"
#include "net/messages/proto/BattleMsg.pb.h"
#include "net/messages/proto/Msg.pb.h"
#include "net/messages/testing/TestMessages.h"
#include "platform/fuzzing/SeedWriter.h"

namespace {

// The encoding of a message of `cls` with every field set; empty when it cannot be encoded.
std::string Filled(const google::protobuf::Descriptor& cls) {
  auto msg = Corvane::testing::NewMessage(cls);
  Corvane::testing::FillEveryField(*msg, 1);
  std::string bytes;
  return Corvane::MessageCodec::Encode(*msg, bytes).ok() ? bytes : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  fuzzing::SeedWriter seeds(argc, argv);
  const auto* battle = BattleMsg::BC2S_JOINROOM::descriptor()->file();
  for (int i = 0; i < battle->message_type_count(); ++i) {
    seeds.Add("net_messages_battle_fuzzer", battle->message_type(i)->name(),
              Filled(*battle->message_type(i)));
  }
  const auto* lobby = Msg::C2S_LOGIN::descriptor()->file();
  for (int i = 0; i < lobby->message_type_count(); ++i) {
    seeds.Add("net_messages_lobby_fuzzer", lobby->message_type(i)->name(),
              std::string(1, static_cast<char>(i)) + Filled(*lobby->message_type(i)));
  }
  return seeds.Finish();
}
