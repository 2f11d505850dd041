// The hint after a first loss (see fail_hit_dialog.h).
#include "stage_view/fail_hit_dialog.h"

#include "app/sound_mgr.h"
#include "engine/nodes/menu_item.h"
#include "ui/ui_layout.h"

FailHitDialog* FailHitDialog::create() { return engine::createAndInit<FailHitDialog>(); }

bool FailHitDialog::init() {
  if (!engine::Node::init()) return false;
  layout = addLayoutContent(kLayoutFile);
  if (auto* close = dynamic_cast<engine::MenuItem*>(layout->getChildById(kCloseButton))) {
    close->setCallback([this](engine::Ref*) { onClose(); });
  }
  return true;
}

void FailHitDialog::onClose() {
  engine::RefPtr<FailHitDialog> keep(this);
  SoundMgr::theMgr()->playEffect(0);
  // Taken out first: the callback may start something that must not run twice.
  std::function<void()> closed = std::move(onClosed);
  onClosed = nullptr;
  if (closed) closed();
  if (getParent() != nullptr) removeFromParent();
}
