// Edit boxes: touch to focus, keyboard text, delegate calls, caret.
#include "engine/nodes/edit_box.h"

#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/nine_slice_sprite.h"

namespace engine {

namespace {
// Runs a text field around one flag, editing_. A touch released on the box calls beginEditing,
// which attaches it to TextInput; typed input then arrives in insertText and deleteBackward, and
// both pass through changeText to update the label and tell the delegate. Enter, a touch
// elsewhere, lost focus and leaving the scene all finish in endEditing. refreshLabel derives the
// label and caret from the current state, so each change of text, font, colour or size ends with a
// call to it.
constexpr float kPadding = 8.f;
constexpr float kCaretBlink = 0.5f;
const char* const kCaretKey = "edit-box-caret";

TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }

// Byte length of the first `characters` code points.
size_t prefixBytes(const std::string& s, int characters) {
  size_t i = 0;
  for (int n = 0; i < s.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so any other byte starts a character.
    // Stopping only at such a byte never splits one: for "aé", 1 character gives 1 byte and 2 give
    // 3.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == characters) break;
      ++n;
    }
  }
  return i;
}
}  // namespace

void EditBoxDelegate::editBoxEditingDidBegin(EditBox*) {}
void EditBoxDelegate::editBoxEditingDidEnd(EditBox*) {}
void EditBoxDelegate::editBoxTextChanged(EditBox*, const std::string&) {}
void EditBoxDelegate::editBoxReturn(EditBox*) {}

// Detaches directly instead of calling endEditing, so the delegate hears nothing from a box being
// destroyed.
EditBox::~EditBox() {
  TextInput::instance().detach(this);
  if (registered_) touches()->removeDelegate(this);
}

EditBox* EditBox::create(const Size& size, const std::string& backgroundFile) {
  return createAndInit<EditBox>(size, backgroundFile);
}

bool EditBox::init(const Size& size, const std::string& backgroundFile) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  background_ = NineSliceSprite::create(backgroundFile);
  background_->setAnchorPoint(Vec2(0, 0));
  addChild(background_, -1);
  label_ = LabelTTF::create("", "Arial", size.height * 0.5f);
  label_->setAnchorPoint(Vec2(0, 0.5f));
  addChild(label_);
  caret_ = LayerColor::create(Color4B(255, 255, 255, 255), 2, size.height * 0.5f);
  caret_->ignoreAnchorPointForPosition(false);
  caret_->setAnchorPoint(Vec2(0, 0.5f));
  caret_->setVisible(false);
  addChild(caret_, 1);
  // Comes after the children are made, because it sizes the background and places the label and
  // caret.
  setContentSize(size);
  return true;
}

void EditBox::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (background_) background_->setContentSize(size);
  refreshLabel();
}

int EditBox::characterCount(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

void EditBox::setText(const std::string& text) {
  text_ = maxLength_ > 0 ? text.substr(0, prefixBytes(text, maxLength_)) : text;
  refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refreshLabel();
}

void EditBox::setMaxLength(int characters) {
  maxLength_ = characters > 0 ? characters : 0;
  // Setting the text again applies the new limit: 3 turns "hello" into "hel".
  setText(text_);
}

void EditBox::setFont(const std::string& fontName, float size) {
  label_->setFontName(fontName);
  label_->setFontSize(size);
  refreshLabel();
}

void EditBox::setFontColor(const Color3B& color) {
  fontColor_ = color;
  refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
  placeholderColor_ = color;
  refreshLabel();
}

void EditBox::refreshLabel() {
  if (!label_) return;
  const Size& size = getContentSize();
  bool showPlaceholder = text_.empty() && !editing_;
  label_->setString(showPlaceholder ? placeholder_ : text_);
  label_->setColor(showPlaceholder ? placeholderColor_ : fontColor_);
  label_->setPosition(kPadding, size.height / 2);
  // Empty text counts as width 0, since the label may be holding the placeholder. Otherwise the
  // label must already have its new string when it is measured.
  float textWidth = text_.empty() ? 0.f : label_->getContentSize().width;
  caret_->setPosition(kPadding + textWidth + 1, size.height / 2);
  caret_->setColor(fontColor_);
}

void EditBox::setTouchPriority(int priority) {
  touchPriority_ = priority;
  // Before onEnter there is no registration to change; the stored value is used then.
  if (registered_) touches()->setPriority(this, priority);
}

void EditBox::onEnter() {
  Node::onEnter();
  touches()->addTargetedDelegate(this, touchPriority_, true);
  registered_ = true;
}

void EditBox::onExit() {
  // Ends editing while the box is still registered and in the scene, so the delegate is told
  // before it leaves.
  endEditing();
  touches()->removeDelegate(this);
  registered_ = false;
  Node::onExit();
}

bool EditBox::containsWorldPoint(const Vec2& world) const {
  // A hidden ancestor hides the box too, so the whole parent chain has to be visible.
  for (const Node* n = this; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  const Vec2 p = convertToNodeSpace(world);
  const Size& s = getContentSize();
  return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

bool EditBox::onTouchBegan(Touch* touch, Event*) {
  // Only claims the touch; focus waits for the release, so a press dragged off the box does not
  // start editing.
  if (containsWorldPoint(touch->getLocation())) return true;
  // A touch elsewhere ends editing and goes on to whatever is under it.
  if (editing_) endEditing();
  return false;
}

void EditBox::onTouchEnded(Touch* touch, Event*) {
  if (containsWorldPoint(touch->getLocation())) beginEditing();
}

void EditBox::beginEditing() {
  if (editing_) return;
  // Set before attaching and refreshing, so the placeholder is already gone when the delegate is
  // called last.
  editing_ = true;
  TextInput::instance().attach(this);
  caret_->setVisible(true);
  schedule([this](float) { caret_->setVisible(!caret_->isVisible()); }, kCaretKey, kCaretBlink);
  refreshLabel();
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
  if (!editing_) return;
  // Cleared first, so a nested call from detach or the delegate returns at once and the end is
  // reported once.
  editing_ = false;
  TextInput::instance().detach(this);
  unschedule(kCaretKey);
  caret_->setVisible(false);
  refreshLabel();
  if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::changeText(const std::string& text) {
  // Typing into a full box yields the same text and is not reported.
  if (text == text_) return;
  text_ = text;
  refreshLabel();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::insertText(const std::string& utf8) {
  if (!editing_) return;
  std::string next = text_ + utf8;
  // Input is cut, not refused: with a limit of 5, "abcd" plus "xyz" becomes "abcdx".
  if (maxLength_ > 0) next = next.substr(0, prefixBytes(next, maxLength_));
  changeText(next);
}

void EditBox::deleteBackward() {
  if (!editing_ || text_.empty()) return;
  // Keeps all but the last code point, so deleting from "né" removes both bytes of the "é".
  size_t cut = prefixBytes(text_, characterCount(text_) - 1);
  changeText(text_.substr(0, cut));
}

void EditBox::returnPressed() {
  if (!editing_) return;
  // The delegate may close the dialog holding the box; keep the box alive until the frame ends.
  retain();
  if (delegate_) delegate_->editBoxReturn(this);
  // Does nothing if the delegate has already ended editing, for instance by removing the box from
  // the scene.
  endEditing();
  autorelease();
}

void EditBox::focusLost() {
  if (!editing_) return;
  // The focus is already gone; endEditing's detach is then a no-op.
  endEditing();
}

}  // namespace engine
