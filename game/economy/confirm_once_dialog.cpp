// The confirm-once dialog base (see confirm_once_dialog.h).
#include "economy/confirm_once_dialog.h"

#include "app/sound_mgr.h"
#include "engine/nodes/menu_item.h"
#include "ui/ui_layout.h"

bool ConfirmOnceDialog::initWithLayout(const char* file) {
  if (!engine::Node::init()) return false;
  layout = addLayoutContent(file);
  if (auto* confirm = dynamic_cast<engine::MenuItem*>(layout->getChildById(kConfirmButtonId))) {
    confirm->setCallback([this](engine::Ref*) { onConfirmClicked(); });
  }
  return true;
}

void ConfirmOnceDialog::onConfirmClicked() {
  // Closing may release the last reference while this still runs.
  engine::RefPtr<ConfirmOnceDialog> keep(this);
  SoundMgr::theMgr()->playEffect(0);
  if (!confirmed) {
    confirmed = true;
    onConfirmed();
  }
  if (getParent()) removeFromParent();
}
