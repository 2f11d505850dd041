// The game's name.
#include "app/game_info.h"

namespace game_info {

const char* title() { return kTitle; }

}  // namespace game_info
