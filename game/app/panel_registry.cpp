// Table of panel and dialog factories filled by the screen modules at start-up.
#include "app/panel_registry.h"

#include <map>
#include <utility>

#include "app/base_panel.h"
#include "engine/core/log.h"

namespace {

// The table is built on first use, so a registration made during static initialisation would still
// find it ready.
std::map<int, PanelRegistry::Factory>& panels() {
  static std::map<int, PanelRegistry::Factory> table;
  return table;
}

std::map<std::string, PanelRegistry::DialogFactory>& dialogs() {
  static std::map<std::string, PanelRegistry::DialogFactory> table;
  return table;
}

}  // namespace

bool PanelRegistry::add(int kind, Factory factory) {
  if (!isKnownKind(kind) || !factory) {
    ZS_LOG_WARN("PanelRegistry: refused a factory for panel kind %d", kind);
    return false;
  }
  // Assigning through the index replaces an existing entry, which is how a later registration
  // wins.
  panels()[kind] = std::move(factory);
  return true;
}

bool PanelRegistry::has(int kind) { return panels().count(kind) != 0; }

// Says nothing in the log when the kind is absent; MainScene::showPanel warns about a null result
// and puts up the placeholder.
BasePanel* PanelRegistry::create(int kind, int arg) {
  auto it = panels().find(kind);
  if (it == panels().end()) return nullptr;
  return it->second(arg);
}

// The done flag in registerAllPanels is not reset here, so once that function has run, calling it
// again leaves the tables empty and factories must be added one by one.
void PanelRegistry::clear() {
  panels().clear();
  dialogs().clear();
}

void PanelRegistry::addDialog(const std::string& name, DialogFactory factory) {
  if (name.empty() || !factory) {
    ZS_LOG_WARN("PanelRegistry: refused a dialog factory named '%s'", name.c_str());
    return;
  }
  dialogs()[name] = std::move(factory);
}

bool PanelRegistry::hasDialog(const std::string& name) { return dialogs().count(name) != 0; }

engine::Node* PanelRegistry::createDialog(const std::string& name, int arg) {
  auto it = dialogs().find(name);
  if (it == dialogs().end()) {
    ZS_LOG_WARN("PanelRegistry: no dialog named '%s'", name.c_str());
    return nullptr;
  }
  return it->second(arg);
}
