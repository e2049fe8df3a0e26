/*
 * Takes each top-level message type of two generated protobuf files through a serialize and parse
 * round trip, by reflection. A message is created from its descriptor, filled, turned into bytes
 * and parsed into a second instance, which must compare equal to the first.
 */
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "net/messages/proto/BattleMsg.pb.h"
#include "net/messages/proto/Msg.pb.h"
#include "net/messages/testing/TestMessages.h"

namespace Corvane {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;

struct MessageSet {
  const FileDescriptor* file;
  // Counts top-level types only; message_type_count() leaves out nested ones.
  int classes;
};

TEST(MessageSchema, EveryMessageRoundTripsThroughTheLibrary) {
  for (const MessageSet set : {MessageSet{Msg::C2S_LOGIN::descriptor()->file(), 149},
                               MessageSet{BattleMsg::BC2S_JOINROOM::descriptor()->file(), 31}}) {
    ASSERT_EQ(set.file->message_type_count(), set.classes) << set.file->name();
    for (int i = 0; i < set.file->message_type_count(); ++i) {
      const Descriptor& desc = *set.file->message_type(i);
      SCOPED_TRACE(desc.full_name());
      auto original = testing::NewMessage(desc);
      testing::FillEveryField(*original, i);
      // ListFields reports only the fields that are present. A field the filler missed would be
      // absent on both sides and still compare equal, so the count is checked first.
      std::vector<const google::protobuf::FieldDescriptor*> set_fields;
      original->GetReflection()->ListFields(*original, &set_fields);
      ASSERT_EQ(static_cast<int>(set_fields.size()), desc.field_count());

      const std::string bytes = original->SerializeAsString();
      // Only a type without fields may serialize to nothing.
      EXPECT_EQ(bytes.empty(), desc.field_count() == 0);
      auto decoded = testing::NewMessage(desc);
      ASSERT_TRUE(decoded->ParseFromString(bytes));
      EXPECT_TRUE(MessageDifferencer::Equals(*original, *decoded));
    }
  }
}

}  // namespace
}  // namespace Corvane
