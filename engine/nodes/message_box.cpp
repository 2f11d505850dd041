// Message boxes: a dimmed screen, a panel, two labels.
#include "engine/nodes/message_box.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/layer_color.h"

namespace engine {

// Builds a dimmed, centred panel and covers the running scene with it until a touch is released.
// The show call logs the text, then creates the box and adds it to the scene; entering the scene
// registers it for touches and leaving unregisters it. The registered_ flag lets the destructor
// unregister a box that is still registered.
MessageBox::~MessageBox() {
  if (registered_) Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

MessageBox* MessageBox::show(const std::string& message, const std::string& title) {
  ZS_LOG("message box: %s: %s", title.c_str(), message.c_str());
  Scene* scene = Director::getInstance()->getRunningScene();
  if (!scene) return nullptr;
  MessageBox* box = createAndInit<MessageBox>(message, title);
  if (box) scene->addChild(box, kZOrder);
  return box;
}

bool MessageBox::init(const std::string& message, const std::string& title) {
  if (!Node::init()) return false;
  title_ = title;
  message_ = message;
  const Size win = Director::getInstance()->getWinSize();
  setContentSize(win);
  addChild(LayerColor::create(Color4B(0, 0, 0, 150), win.width, win.height));

  // At most 400 wide, with at least 20 free on each side: a window 320 wide gives a panel of 280.
  const float panelWidth = std::min(400.f, win.width - 40.f);
  LabelTTF* titleLabel = LabelTTF::create(title, "Arial", 28);
  // The height of 0 lets the message wrap to the panel and grow as tall as it needs, which the
  // panel height below relies on.
  LabelTTF* messageLabel = LabelTTF::create(message, "Arial", 22, Size(panelWidth - 40, 0), TextHAlignment::Center);
  LabelTTF* hint = LabelTTF::create("OK", "Arial", 22);
  // Label heights of 30, 25 and 25 give 180: margins of 20 at top and bottom, 20 between title and
  // message, and 40 between message and hint.
  const float panelHeight = 40 + titleLabel->getContentSize().height + 20 + messageLabel->getContentSize().height + 20 +
                            hint->getContentSize().height + 20;
  LayerColor* panel = LayerColor::create(Color4B(40, 44, 60, 255), panelWidth, panelHeight);
  // Layers ignore their anchor by default; without this the panel's corner, not its centre, would
  // sit in the middle of the window.
  panel->ignoreAnchorPointForPosition(false);
  panel->setAnchorPoint(Vec2(0.5f, 0.5f));
  panel->setPosition(win.width / 2, win.height / 2);
  addChild(panel);
  // Labels are anchored at their centres, so y steps down by half heights plus the gap.
  float y = panelHeight - 20 - titleLabel->getContentSize().height / 2;
  titleLabel->setPosition(panelWidth / 2, y);
  panel->addChild(titleLabel);
  y -= titleLabel->getContentSize().height / 2 + 20 + messageLabel->getContentSize().height / 2;
  messageLabel->setPosition(panelWidth / 2, y);
  panel->addChild(messageLabel);
  hint->setColor(Color3B(255, 220, 120));
  hint->setPosition(panelWidth / 2, 20 + hint->getContentSize().height / 2);
  panel->addChild(hint);
  return true;
}

void MessageBox::close() {
  if (getParent()) removeFromParent();
}

void MessageBox::onEnter() {
  Node::onEnter();
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
  registered_ = true;
}

void MessageBox::onExit() {
  Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  registered_ = false;
  Node::onExit();
}

bool MessageBox::onTouchBegan(Touch*, Event*) { return true; }

void MessageBox::onTouchEnded(Touch*, Event*) {
  // Closing may drop the last reference while this method is still running; the autorelease puts
  // that off.
  retain();
  close();
  autorelease();
}

}  // namespace engine
