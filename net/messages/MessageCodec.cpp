#include "net/messages/MessageCodec.h"

#include <climits>
#include <optional>
#include <type_traits>

#include <google/protobuf/descriptor.h>
#include <spdlog/spdlog.h>

#include "net/messages/ReflectionEncoder.h"
#include "net/messages/WireCheck.h"
#include "net/messages/WirePlan.h"

namespace Corvane {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

template <class Buffer>
CodecStatus EncodeInto(const Message& msg, Buffer& out) {
  CodecStatus status;
  std::optional<WirePlans> otherPool;
  const WirePlan& plan = WirePlan::For(msg, otherPool);
  // The library writes every field that holds a value, in ascending number, then the unknown
  // ones: with every required field set, its bytes are the rules' unless the type can hold an
  // optional field at its default or an enum number outside its enumeration and the check finds one.
  if (msg.IsInitialized()) {
    if (const std::size_t size = msg.ByteSizeLong(); size <= static_cast<std::size_t>(INT_MAX)) {
      out.resize(size);
      auto* data = reinterpret_cast<std::uint8_t*>(out.data());
      msg.SerializeWithCachedSizesToArray(data);
      if (plan.libraryWritesRules() ||
          WireCheck::WrittenByRules(plan, std::string_view(reinterpret_cast<const char*>(data), size))) {
        return status;
      }
    }
  }
  if constexpr (std::is_same_v<Buffer, std::string>) {
    if (!ReflectionEncoder::Encode(plan, msg, out, status.error)) {
      out.clear();
    }
  } else {
    std::string bytes;
    if (ReflectionEncoder::Encode(plan, msg, bytes, status.error)) {
      out.assign(bytes.begin(), bytes.end());
    } else {
      out.clear();
    }
  }
  return status;
}

}  // namespace

void MessageCodec::LogMissingRequired(const Message& msg) {
  const Descriptor& desc = *msg.GetDescriptor();
  const Reflection& refl = *msg.GetReflection();
  for (int i = 0; i < desc.field_count(); ++i) {
    const FieldDescriptor& field = *desc.field(i);
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      if (field.is_repeated()) {
        for (int j = 0; j < refl.FieldSize(msg, &field); ++j) {
          LogMissingRequired(refl.GetRepeatedMessage(msg, &field, j));
        }
      } else if (refl.HasField(msg, &field)) {
        LogMissingRequired(refl.GetMessage(msg, &field));
      }
    }
    if (field.is_required() && !refl.HasField(msg, &field)) {
      spdlog::warn("{}: required field {} missing; keeping its default", desc.full_name(), field.name());
    }
  }
}

CodecStatus MessageCodec::Encode(const Message& msg, std::string& out) { return EncodeInto(msg, out); }

CodecStatus MessageCodec::Encode(const Message& msg, std::vector<std::uint8_t>& out) { return EncodeInto(msg, out); }

CodecStatus MessageCodec::Decode(std::string_view bytes, Message& msg) {
  CodecStatus status;
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    status.error = msg.GetDescriptor()->full_name() + ": input too large";
    return status;
  }
  std::optional<WirePlans> otherPool;
  const WirePlan& plan = WirePlan::For(msg, otherPool);
  if (!WireCheck::Received(plan, bytes, status.error)) {
    return status;
  }
  if (!msg.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    // The check passes only what the library parses; were it ever to refuse, nothing half-read stays.
    msg.Clear();
    status.error = plan.descriptor().full_name() + ": refused by the protocol library";
    return status;
  }
  if (!msg.IsInitialized()) {
    LogMissingRequired(msg);
  }
  return status;
}

bool MessageCodec::LibraryParsed(std::string_view bytes, Message& msg) {
  // Each field takes two bytes at the least (a group its start and its end), so these bytes
  // cannot hold more unknown fields than a decode keeps.
  if (bytes.size() > 2 * static_cast<std::size_t>(kMaxUnknownFields)) {
    return false;
  }
  std::optional<WirePlans> otherPool;
  return WirePlan::For(msg, otherPool).libraryParsesRules() &&
         msg.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace Corvane
