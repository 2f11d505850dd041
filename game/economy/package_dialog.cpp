// The gift-package offer dialog: picture, pulsing buy button, moving arrow, and what buying and cancelling do.
#include "economy/package_dialog.h"

#include <memory>
#include <utility>

#include "app/main_scene.h"
#include "app/sound_mgr.h"
#include "economy/my_purchase.h"
#include "economy/package_model.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/log.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"
#include "ui/ui_layout.h"

namespace {

constexpr const char* kLayoutFile = "layout/package_common.xml";
// Index of the package offered instead when the player cannot pay a diamond price.
constexpr int kDiamondPackage = 1;
constexpr int kNotEnoughDiamondToast = 0;
constexpr int kArrowZOrder = 2;
constexpr float kArrowMoveTime = 0.3f;

}  // namespace

PackageDialog* PackageDialog::create(int index) { return engine::createAndInit<PackageDialog>(index); }

PackageDialog::~PackageDialog() = default;

// Widgets are looked up by id and cast to the type they need, so one that is missing or of another
// type is skipped and the rest of the dialog still gets set up.
bool PackageDialog::init(int index) {
  if (!engine::Node::init()) return false;
  packageIndex = index;
  const PackageConfig& config = DataManager::GetSelf()->getPackageConfig(index);

  layout = addLayoutContent(kLayoutFile);

  if (auto* cancel = dynamic_cast<engine::MenuItem*>(layout->getChildById(kCancelButtonId))) {
    cancel->setCallback([this](engine::Ref*) { onCancelClicked(); });
  }
  if (auto* buy = dynamic_cast<engine::MenuItem*>(layout->getChildById(kBuyButtonId))) {
    buy->setCallback([this](engine::Ref*) { onBuyClicked(); });
    buy->runAction(CommonUtil::getRepeatScaleAction(0.8f, 0.6f, 0.4f));
  }
  if (auto* picture = dynamic_cast<engine::Sprite*>(layout->getChildById(kPictureId))) {
    picture->initWithFile(config.image);
  }

  // The target is only a marker: it stays hidden, and its position gives the far end of the
  // arrow's swing.
  engine::Node* target = layout->getChildById(kArrowTargetId);
  if (target) target->setVisible(false);
  engine::Node* arrow = layout->getChildById(kArrowId);
  // reorderChild works on direct children, so an arrow nested deeper in the layout is neither
  // raised nor animated.
  if (arrow && arrow->getParent() == layout) {
    layout->reorderChild(arrow, kArrowZOrder);
    if (target) {
      // Read before the action starts moving the arrow. One round trip takes 0.3 + 0.3 = 0.6
      // seconds.
      const engine::Vec2 home = arrow->getPosition();
      arrow->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::MoveTo::create(kArrowMoveTime, target->getPosition()),
                                   engine::MoveTo::create(kArrowMoveTime, home))));
    }
  }
  return true;
}

// For a diamond package the completion runs inside buyPackage, so the dialog may already be closed
// when the call returns. For real money the call returns true at once and the dialog stays up
// until the payment result.
void PackageDialog::onBuyClicked() {
  // Showing the diamond offer below replaces (and may free) this dialog.
  engine::RefPtr<PackageDialog> keep(this);
  SoundMgr::theMgr()->playEffect(0);

  // The completion can outlive the dialog, so it carries a weak token beside the raw pointer;
  // `self` may be dereferenced only after the token has been checked.
  std::weak_ptr<int> life = lifeToken;
  PackageDialog* self = this;
  const bool bought = PackageModel::theModel()->buyPackage(packageIndex, [life, self]() {
    // A real-money result can come after the player closed the dialog: then the goods are all.
    if (life.expired() || !self->getParent()) return;
    // The buy callback may take the dialog off its parent and drop the last other reference, yet
    // close() still has to run on it.
    engine::RefPtr<PackageDialog> hold(self);
    if (self->buyCallback) self->buyCallback();
    self->close();
  });
  if (bought) return;

  if (MainScene* scene = MainScene::existingScene()) scene->showDialog(PackageDialog::create(kDiamondPackage));
  ZS_LOG("not enough diamond");
  MyPurchase::sharedPurchase()->showToast(kNotEnoughDiamondToast);
}

// The callback runs first and may itself remove the dialog; `keep` holds the object until close()
// has returned.
void PackageDialog::onCancelClicked() {
  engine::RefPtr<PackageDialog> keep(this);
  SoundMgr::theMgr()->playEffect(0);
  if (cancelCallback) cancelCallback();
  close();
}

// The parent check makes a second call, or one after a callback has already removed the dialog, do
// nothing.
void PackageDialog::close() {
  if (getParent()) removeFromParent();
}
