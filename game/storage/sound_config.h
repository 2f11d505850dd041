// Record of the "sound" table: the background tune and the three effects.
#pragma once

#include <string>

struct SoundConfig {
  int soundId = 0;
  std::string musicFile;
  std::string effectFile0;  // buttons and taps
  std::string effectFile1;  // each ring of an area erase
  std::string effectFile2;  // each piece of a tapped group
};
