// Every fuzz target starts with logging off: rejected inputs are the common case there, and a line
// per input would cost more than decoding it (and fill the disk in a long run).
#include <spdlog/spdlog.h>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  spdlog::set_level(spdlog::level::off);
  return 0;
}
