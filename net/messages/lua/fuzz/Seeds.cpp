// Seeds of the script decoder fuzz target: for every decoder, a message of its type with each of
// its fields set (testing::FillEveryField), in the codec's own encoding, behind the decoder's pick.
#include <cstdint>
#include <string>

#include <google/protobuf/descriptor.h>

#include "net/envelope/BC2S.pb.h"
#include "net/envelope/MC2S.pb.h"
#include "net/messages/MessageCodec.h"
#include "net/messages/lua/fuzz/DecodeEntries.h"
#include "net/messages/testing/TestMessages.h"
#include "platform/fuzzing/SeedWriter.h"

int main(int argc, char** argv) {
  fuzzing::SeedWriter seeds(argc, argv);
  // Types are found by name, in the classes linked in: the client envelopes are named only so.
  (void)Msg::MC2S::descriptor();
  (void)BattleMsg::BC2S::descriptor();
  const auto entries = Corvane::fuzz::DecodeEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto msg = Corvane::testing::NewMessage(entries[i].type);
    Corvane::testing::FillEveryField(*msg, 1);
    std::string bytes{static_cast<char>(i & 0xFF), static_cast<char>(i >> 8)};
    std::string body;
    if (!Corvane::MessageCodec::Encode(*msg, body).ok()) continue;
    const std::string name = entries[i].function.empty() ? "pb." + entries[i].type : entries[i].function;
    seeds.Add("net_messages_lua_decode_fuzzer", name, bytes + body);
  }
  return seeds.Finish();
}
