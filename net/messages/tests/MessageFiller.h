#pragma once
// Test support: fills a message so that every field holds a value other than its default.
#include <google/protobuf/message.h>

namespace Corvane::testing {

// Sets every singular field (numbers negative or large, so every varint width shows up), gives every
// repeated field two entries and fills nested messages the same way. `seed` varies the values.
void FillEveryField(google::protobuf::Message& msg, int seed);

}  // namespace Corvane::testing
