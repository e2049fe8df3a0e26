#pragma once
// The script-side decoders the fuzz target drives, in the order its first two bytes pick them (its
// seeds follow the same order): every Deserialize entry point on Corvane.Util, then pb.decode of
// every lobby and battle message ("protobuf.c" is the same library under a second name).
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "net/messages/lua/CodecEntryPoints.h"
#include "net/messages/proto/BattleMsg.pb.h"
#include "net/messages/proto/Msg.pb.h"

namespace Corvane::fuzz {

struct DecodeEntry {
  std::string function;  // the Corvane.Util entry point; empty for pb.decode
  std::string type;      // full message name
};

inline std::vector<DecodeEntry> DecodeEntries() {
  std::vector<DecodeEntry> entries;
  for (const luamsg::EntryPoint& entry : luamsg::CodecEntryPoints()) {
    if (entry.direction == luamsg::Direction::kDecode) {
      entries.push_back({std::string(entry.name), std::string(entry.type)});
    }
  }
  for (const auto* file :
       {Msg::C2S_LOGIN::descriptor()->file(), BattleMsg::BC2S_JOINROOM::descriptor()->file()}) {
    for (int i = 0; i < file->message_type_count(); ++i)
      entries.push_back({{}, file->message_type(i)->full_name()});
  }
  return entries;
}

}  // namespace Corvane::fuzz
