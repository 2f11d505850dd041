// Desktop entry point: parses the flags and runs the game's application delegate on the host.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game_info.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  int frames = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
  }
  ZS_LOG("%s: %d frames", game_info::title(), frames);
  return 0;
}
