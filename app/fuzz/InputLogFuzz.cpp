// Input logs of arbitrary bytes. Reading either gives a log whose settings a match can be started
// with or fails (logged); a log that was read writes back to a file that reads to the same log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "app/InputLog.h"
#include "platform/fuzzing/ScratchFolder.h"

namespace {

bool SameInputs(const app::InputLog& a, const app::InputLog& b) {
  if (a.inputs.size() != b.inputs.size()) return false;
  for (auto i = a.inputs.begin(), j = b.inputs.begin(); i != a.inputs.end(); ++i, ++j) {
    if (i->first != j->first || std::memcmp(&i->second, &j->second, sizeof(Sim::Input)) != 0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder scratch;
  const auto log = app::ReadInputLog(scratch.Write("input.log", std::span(data, size)));
  if (!log) return 0;
  const app::InputLogHeader& h = log->header;
  if (h.redPlayers < 0 || h.bluePlayers < 0 || h.redPlayers + h.bluePlayers > 20) std::abort();

  const std::filesystem::path again = scratch.Write("again.log", {});
  app::InputLogWriter writer;
  if (!writer.Open(again, h)) std::abort();
  for (const auto& [key, input] : log->inputs) writer.AddInput(key.first, key.second, input);
  for (const auto& [tick, checksum] : log->checksums) writer.AddChecksum(tick, checksum);
  if (!writer.Close()) std::abort();
  const auto back = app::ReadInputLog(again);
  if (!back || back->checksums != log->checksums || !SameInputs(*back, *log)) std::abort();
  return 0;
}
