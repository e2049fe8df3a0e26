// Writes the default match data set to the asset file named on the command line.
#include <cstdio>

#include "sim/setup/MatchData.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.sfwa\n", argv[0]);
    return 2;
  }
  return Sim::MatchData::WriteDefault(Sim::MatchData::MakeAssetTypes(), argv[1]) ? 0 : 1;
}
