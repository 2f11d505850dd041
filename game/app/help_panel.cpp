// Help dialog: the about layout over the dialog mask, closed by its confirm button.
#include "app/help_panel.h"

#include "app/sound_mgr.h"
#include "engine/nodes/menu_item.h"
#include "ui/ui_layout.h"

HelpPanel* HelpPanel::create() { return engine::createAndInit<HelpPanel>(); }

bool HelpPanel::init() {
  if (!engine::Node::init()) return false;
  layout = addLayoutContent(kLayoutFile);
  if (auto* confirm = dynamic_cast<engine::MenuItem*>(layout->getChildById(kConfirmId))) {
    confirm->setCallback([this](engine::Ref*) { onConfirm(); });
  }
  return true;
}

void HelpPanel::onConfirm() {
  SoundMgr::theMgr()->playEffect(0);
  engine::RefPtr<HelpPanel> keep(this);  // we are inside our own button's callback
  removeFromParent();
}
