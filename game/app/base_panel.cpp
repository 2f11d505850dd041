// Base panel: plain node defaults.
#include "app/base_panel.h"

bool BasePanel::init() { return engine::Node::init(); }
