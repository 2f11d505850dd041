// A single-line edit box: nine-slice background, placeholder, maximum length, delegate, typed text from the host.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/touch.h"
#include "engine/nodes/text_input.h"

namespace engine {

class EditBox;
class LabelTTF;
class LayerColor;
class NineSliceSprite;

// Every callback is optional.
class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* editBox);
  virtual void editBoxEditingDidEnd(EditBox* editBox);
  virtual void editBoxTextChanged(EditBox* editBox, const std::string& text);
  virtual void editBoxReturn(EditBox* editBox);
};

// A tap on the box (press and release inside) starts editing: the box takes the keyboard focus, shows
// a caret and tells the delegate "began". Typed text is appended up to the maximum length (in
// characters, not bytes; 0 = no limit), Backspace removes the last character, each change is reported
// as "text changed". Enter reports "return" and ends editing; Escape, a touch elsewhere, another box
// taking the focus or the box leaving the screen end editing too ("ended").
//
// The box is a targeted touch delegate while on screen (priority kDefaultTouchPriority unless set),
// swallowing the touches it claims: those that begin on it, and, while editing, the one that ends
// editing by landing elsewhere is not claimed so it still reaches what is under it.
class EditBox : public Node, public TouchDelegate, public TextInputClient {
 public:
  static constexpr int kDefaultTouchPriority = -128;

  EditBox() = default;
  ~EditBox() override;
  static EditBox* create(const Size& size, const std::string& backgroundFile);
  bool init(const Size& size, const std::string& backgroundFile);

  // Set from code: no delegate call; cut to the maximum length.
  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setMaxLength(int characters);
  int getMaxLength() const { return maxLength_; }
  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }
  void setFont(const std::string& fontName, float size);
  void setFontColor(const Color3B& color);
  void setPlaceholderFontColor(const Color3B& color);
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }

  bool isEditing() const { return editing_; }
  void beginEditing();
  void endEditing();

  // Characters (UTF-8 code points) of a text.
  static int characterCount(const std::string& utf8);

  void onEnter() override;
  void onExit() override;
  void setContentSize(const Size& size) override;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;

  void insertText(const std::string& utf8) override;
  void deleteBackward() override;
  void returnPressed() override;
  void focusLost() override;

 private:
  bool containsWorldPoint(const Vec2& world) const;
  void refreshLabel();
  void changeText(const std::string& text);

  NineSliceSprite* background_ = nullptr;
  LabelTTF* label_ = nullptr;
  LayerColor* caret_ = nullptr;
  std::string text_;
  std::string placeholder_;
  int maxLength_ = 0;
  EditBoxDelegate* delegate_ = nullptr;
  Color3B fontColor_ = Color3B::white();
  Color3B placeholderColor_ = Color3B(160, 160, 160);
  int touchPriority_ = kDefaultTouchPriority;
  bool registered_ = false;
  bool editing_ = false;
};

}  // namespace engine
