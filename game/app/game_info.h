// The game's name and the folder it keeps its saves in.
#pragma once

namespace game_info {

inline constexpr const char* kTitle = "Zodiac Stars";
inline constexpr const char* kDataFolder = "zodiac-stars";

// Present so the shared library always has an exported symbol to link against.
const char* title();

}  // namespace game_info
