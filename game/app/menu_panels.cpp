// Registers the shell's own panel kinds (the main menu).
#include "app/panel_registry.h"

void registerMenuPanels() {}
