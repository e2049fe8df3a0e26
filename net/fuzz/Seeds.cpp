// Seeds of the network layer's fuzz targets, written with the layer's own writers.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "net/BufferMemoryStream.h"
#include "net/ByteBuffer.h"
#include "net/Envelope.h"
#include "net/FrameReader.h"
#include "net/PackCodec.h"
#include "platform/fuzzing/SeedWriter.h"

namespace {

using Corvane::Bytes;

// The layout of the targets that read operations, then a stream: op count, ops, stream.
Bytes OpsThenStream(std::initializer_list<std::uint8_t> ops, const Bytes& stream) {
  Bytes seed{static_cast<std::uint8_t>(ops.size())};
  seed.insert(seed.end(), ops.begin(), ops.end());
  seed.insert(seed.end(), stream.begin(), stream.end());
  return seed;
}

void ByteStreamSeeds(fuzzing::SeedWriter& seeds) {
  Corvane::BufferMemoryStream s;
  const Bytes block = {1, 2, 3};
  const bool written = s.WriteShort(-2) && s.WriteUShort(65000) && s.WriteInt(0x01020304, true) &&
                       s.WriteInt(-5, false) && s.WriteUInt(7) && s.WriteLong(-1) &&
                       s.WriteULong(1ULL << 40) && s.WriteFloat(1.5F) && s.WriteDouble(-2.25) &&
                       s.WriteBool(true) && s.WriteUTF8String("\xe7\x90\x83") && s.WriteBytes(block);
  if (!written) return;
  // Every read in the order written, then the table stream's int and a seek back.
  seeds.Add("net_fuzz_byte_stream", "every-read",
            OpsThenStream({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, s.ToArray()));
  seeds.Add("net_fuzz_byte_stream", "counted-past-end", OpsThenStream({10, 11}, {5, 0, 1}));
}

void ByteBufferSeeds(fuzzing::SeedWriter& seeds) {
  Corvane::ByteBuffer b;
  const Bytes block = {9, 8};
  if (!(b.WriteByte(0xAB) && b.WriteBool(true) && b.WriteShort(-2) && b.WriteInt(0x01020304) &&
        b.WriteLong(-1) && b.WriteFloat(1.0F) && b.WriteDouble(-2.0) && b.WriteString("\xe7\x90\x83") &&
        b.WriteBytes(block))) {
    return;
  }
  seeds.Add("net_fuzz_byte_buffer", "every-read", OpsThenStream({0, 1, 2, 3, 4, 5, 6, 7, 8}, b.ToBytes()));
  // A byte array of count 0 (its read once copied into a null span), then a byte.
  seeds.Add("net_fuzz_byte_buffer", "empty-array", OpsThenStream({8, 0}, {0, 0, 0, 0, 7}));
}

template <class P>
void EnvelopeSeed(fuzzing::SeedWriter& seeds, const std::string& name, const P& envelope) {
  if (const auto bytes = Corvane::PackCodec::Serialize(envelope))
    seeds.Add("net_fuzz_envelope", name, *bytes);
}

void EnvelopeSeeds(fuzzing::SeedWriter& seeds) {
  const Bytes data = {0x08, 0x96, 0x01};
  EnvelopeSeed(seeds, "lobby", Corvane::MakeEnvelope<Msg::MS2C>(-40201, data));
  EnvelopeSeed(seeds, "lobby-no-data", Corvane::MakeEnvelope<Msg::MS2C>(0));
  EnvelopeSeed(seeds, "battle", Corvane::MakeEnvelope<BattleMsg::BS2C>(9003, data));
}

// The frame reader target: one byte for the framing (top bit: the script socket's) and the piece
// size, then the stream.
void FrameSeeds(fuzzing::SeedWriter& seeds) {
  const std::vector<Bytes> bodies = {{1, 2, 3}, {}, Bytes(64, 0xAB), {0x65, 0x00}};
  for (const auto prefix :
       {Corvane::FrameFormat::Prefix::Int32BigEndian, Corvane::FrameFormat::Prefix::UInt16LittleEndian}) {
    const bool script = prefix == Corvane::FrameFormat::Prefix::UInt16LittleEndian;
    Bytes seed{static_cast<std::uint8_t>(script ? 0x83 : 0x03)};
    for (const Bytes& body : bodies) {
      if (script && body.size() < 2) continue;
      const Bytes frame = *Corvane::MakeFrame(body, prefix);
      seed.insert(seed.end(), frame.begin(), frame.end());
    }
    seeds.Add("net_fuzz_frame_reader", script ? "script-frames" : "lobby-frames", seed);
  }
}

}  // namespace

int main(int argc, char** argv) {
  fuzzing::SeedWriter seeds(argc, argv);
  ByteStreamSeeds(seeds);
  ByteBufferSeeds(seeds);
  EnvelopeSeeds(seeds);
  FrameSeeds(seeds);
  return seeds.Finish();
}
