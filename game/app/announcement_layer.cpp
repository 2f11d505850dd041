// The banner layer above the panels (see announcement_layer.h).
#include "app/announcement_layer.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/sprite.h"

AnnouncementLayer* AnnouncementLayer::create() { return engine::createAndInit<AnnouncementLayer>(); }

// The scroll actions call back into this layer; a layer dropped without cleanup must stop them first.
AnnouncementLayer::~AnnouncementLayer() { removeAllChildrenWithCleanup(true); }

bool AnnouncementLayer::init() { return engine::Layer::init(); }

void AnnouncementLayer::addAnnouncement(const char* path) {
  queue.emplace_back(path ? path : "");
  // A banner still waiting out its gap shows the next picture itself when the gap ends; starting a
  // second one here would put two banners on the screen and pop the queue twice.
  if (queue.size() == 1 && !banner) showAnnouncement();
}

void AnnouncementLayer::removeAnnouncement() {
  queue.clear();
  loop = false;
  banner = nullptr;
  removeAllChildrenWithCleanup(true);
}

void AnnouncementLayer::setAnnouncementLoop(bool on) { loop = on; }

void AnnouncementLayer::showAnnouncement() {
  if (queue.empty()) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();

  engine::Sprite* panel = engine::Sprite::create(kBannerFile);
  const engine::Size p = panel->getContentSize();
  banner = engine::Node::create();
  banner->setContentSize(p);
  panel->setPosition(p.width * 0.5f, p.height * 0.5f);
  banner->addChild(panel);
  banner->setPosition(0, kBannerHeightRatio * win.height);
  addChild(banner);

  engine::Sprite* picture = engine::Sprite::create(queue.front());
  const float w = picture->getContentSize().width;
  picture->setPosition(p.width + 0.7f * w, 0.5f * p.height);
  banner->addChild(picture);

  const float legSeconds = w / kScrollSpeed;
  picture->runAction(engine::Sequence::create(
      engine::MoveTo::create(legSeconds, engine::Vec2(0.5f * p.width, 0.5f * p.height)),
      engine::MoveTo::create(legSeconds, engine::Vec2(-0.7f * w, 0.5f * p.height)),
      engine::CallFunc::create([this, picture] { pictureDone(picture); }),
      engine::DelayTime::create(kGapSeconds), engine::CallFunc::create([this] { bannerDone(); })));
}

void AnnouncementLayer::pictureDone(engine::Node* picture) {
  if (!queue.empty()) {
    if (loop) queue.push_back(queue.front());
    queue.pop_front();
  }
  picture->setVisible(false);
}

void AnnouncementLayer::bannerDone() {
  engine::Node* finished = banner;
  banner = nullptr;
  if (finished) finished->removeFromParent();
  showAnnouncement();
}
