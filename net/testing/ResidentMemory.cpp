/*
 * Multiplies the resident page count, the second field of /proc/self/statm, by the page size to
 * get bytes.
 */
#include "net/testing/ResidentMemory.h"

#include <fstream>

#include <unistd.h>

namespace Corvane::testing {

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0;
  std::size_t resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace Corvane::testing
