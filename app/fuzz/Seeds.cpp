// Seeds of the client's input-log target: logs the client's own writer wrote, of a few ticks of
// bot input with their checksums; and of its pointer-script target: a tap, a drag and a cancel.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "app/InputLog.h"
#include "platform/fuzzing/ScratchFolder.h"
#include "platform/fuzzing/SeedWriter.h"
#include "sim/bots/BotInput.h"

int main(int argc, char** argv) {
  fuzzing::SeedWriter seeds(argc, argv);
  const fuzzing::ScratchFolder scratch;
  const struct {
    const char* name;
    app::InputLogHeader header;
    int ticks;
  } logs[] = {{"two-a-side",
               {.redPlayers = 2, .bluePlayers = 2, .seed = 5, .halfSeconds = 60, .rollbackDelay = 3},
               4},
              {"alone-no-ticks", {.redPlayers = 1, .bluePlayers = 0, .seed = 1}, 0}};
  for (const auto& log : logs) {
    const auto file = scratch.Write(log.name, {});
    app::InputLogWriter writer;
    if (!writer.Open(file, log.header)) return 1;
    const int players = log.header.redPlayers + log.header.bluePlayers;
    for (std::int32_t tick = 1; tick <= log.ticks; ++tick) {
      for (int slot = 0; slot < players; ++slot)
        writer.AddInput(tick, slot, Sim::Bots::RandomInput(5, tick, slot));
      writer.AddChecksum(tick, 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(tick));
    }
    if (!writer.Close()) return 1;
    std::ifstream in(file, std::ios::binary);
    seeds.Add("client_app_fuzz_input_log", log.name,
              std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  seeds.Add("client_app_fuzz_pointer_script", "tap-drag-cancel",
            "# seconds action finger x y\n1 down 0 300 300\n1.05 up 0 300 300\n\n2 down 1 1620 300\n"
            "2.1 move 1 1700 380\n2.2 up 1 1700 380\n3 down 2 10 10\n3 cancel 2 10 10\n");
  return seeds.Finish();
}
