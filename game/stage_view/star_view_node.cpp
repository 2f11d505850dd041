// One piece on screen (see star_view_node.h).
#include "stage_view/star_view_node.h"

#include <string>

#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/particle_burst.h"
#include "engine/nodes/sprite.h"
#include "stage_view/stage_layers_mgr.h"
#include "stage_view/stars_layer.h"
#include "ui/layout_document.h"

namespace {

// The erase burst: a handful of sparks that fly out and fall.
constexpr unsigned kBurstParticles = 10;
constexpr float kBurstRadialAccel = 1.f;
constexpr float kBurstRadialAccelVar = 5.f;
constexpr float kBurstSpeed = 200.f;
constexpr float kBurstScale = 1.2f;
constexpr float kBurstGravityY = -200.f;

}  // namespace

StarViewNode::StarViewNode(StarNode* s) : star(s) {
  if (s != nullptr) s->setView(this);
}

StarViewNode::~StarViewNode() { unlink(); }

StarViewNode* StarViewNode::create(StarNode* star) {
  auto* view = new StarViewNode(star);
  view->autorelease();
  // The view is already in the autorelease pool, so a failed init needs no delete: the pool
  // releases it, and the destructor detaches it from the piece.
  if (!view->init()) return nullptr;
  return view;
}

StarViewNode* StarViewNode::viewOf(const StarNode* star) {
  return star == nullptr ? nullptr : dynamic_cast<StarViewNode*>(star->getView());
}

engine::Vec2 StarViewNode::worldPositionOf(const StarNode* star) {
  const StarViewNode* view = viewOf(star);
  return view == nullptr ? engine::Vec2() : view->getWorldPosition();
}

bool StarViewNode::init() {
  if (!engine::Node::init()) return false;
  const std::string picture = star ? star->getResPath() : std::string();
  engine::Sprite* sprite = engine::Sprite::create(picture);
  if (sprite == nullptr) return false;
  // The view takes the picture's size, so its bounding box, which the board tests taps against,
  // covers the picture.
  const engine::Size size = sprite->getContentSize();
  setContentSize(size);
  sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(sprite);
  // A vine is drawn over the star it holds, so the player sees what covers the star.
  const std::string overlay = star ? star->getExtraResPath() : std::string();
  if (!overlay.empty()) {
    engine::Sprite* cover = engine::Sprite::create(overlay);
    cover->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(cover);
  }
  return true;
}

// Clears the piece's link only while it still names this view: if a second view was created for
// the same piece, destroying the first leaves the second linked. A repeated call, as from
// removeSelf and then the destructor, changes nothing.
void StarViewNode::unlink() {
  if (star && star->getView() == this) star->setView(nullptr);
}

engine::Vec2 StarViewNode::getWorldPosition() const {
  const engine::Node* parent = getParent();
  return parent == nullptr ? getPosition() : parent->convertToWorldSpace(getPosition());
}

void StarViewNode::showBornAnimation() {
  if (!star) return;
  const std::string path = star->getBornAnimationPath();
  if (path.empty()) return;
  // The file is registered first, since the armature is then created by name.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
  engine::Armature* armature = engine::Armature::create(layoutArmatureName(path));
  if (armature == nullptr) return;
  armature->getAnimation()->playWithIndex(0);
  const engine::Size& size = getContentSize();
  armature->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(armature);
}

void StarViewNode::doMove(const LogicGrid& cell) {
  // A move that arrives while another runs starts from wherever the piece is now.
  stopAllActions();
  // The target is in clip-node coordinates, the space of the view's parent on the board. The time
  // is fixed, so a fall of one cell (54 points) and one of three (162) both take 0.4 seconds; the
  // easing swings slightly past both ends.
  runAction(engine::EaseBackInOut::create(engine::MoveTo::create(kMoveDuration, StarsLayer::getPosByGrid(cell))));
}

void StarViewNode::doEraseAction() {
  if (star) StageLayersMgr::theMgr()->starErased(getWorldPosition(), star->getType(), star->getColor());
  playParticle();
}

// The burst is added to the parent as a sibling of the view, so it plays on after the view is
// removed; a view with no parent therefore shows none.
void StarViewNode::playParticle() {
  if (!star || getParent() == nullptr) return;
  const std::string texture = star->getExplosionPath();
  if (texture.empty()) return;
  engine::ParticleBurst* burst = engine::ParticleBurst::create(kBurstParticles);
  if (burst == nullptr) return;
  burst->setTextureFile(texture);
  burst->setAutoRemoveOnFinish(true);
  // White at both ends with no variance leaves the texture's own colours unchanged, without a
  // fade, for a spark's whole life.
  const engine::Color4F white(1.f, 1.f, 1.f, 1.f);
  const engine::Color4F none(0.f, 0.f, 0.f, 0.f);
  burst->setStartColor(white);
  burst->setEndColor(white);
  burst->setStartColorVar(none);
  burst->setEndColorVar(none);
  burst->setRadialAccel(kBurstRadialAccel);
  burst->setRadialAccelVar(kBurstRadialAccelVar);
  burst->setSpeed(kBurstSpeed);
  burst->setScale(kBurstScale);
  burst->setGravity(engine::Vec2(0.f, kBurstGravityY));
  burst->setPosition(getPosition());
  getParent()->addChild(burst);
}

void StarViewNode::removeSelf(bool withEffect) {
  // The piece is leaving the board: it must not reach this view again, and this view may be freed
  // by its removal below.
  const engine::RefPtr<StarViewNode> keepAlive(this);
  // The effect comes first because it needs the parent, both for the world position and to hold
  // the burst.
  if (withEffect) doEraseAction();
  unlink();
  engine::Node* parent = getParent();
  // On the board the parent is the clip node, so the layer is the grandparent. Its removeStar also
  // drops the view from the layer's list, which would otherwise keep a pointer to a view that may
  // be freed.
  auto* layer = parent == nullptr ? nullptr : dynamic_cast<StarsLayer*>(parent->getParent());
  if (layer != nullptr) {
    layer->removeStar(this);
  } else {
    removeFromParent();
  }
}
