// The name dialog shown the first time the player opens the ranking: an edit box, a random name and confirm.
#pragma once

#include "engine/nodes/edit_box.h"
#include "ui/scale_dialog.h"

// Declares a scale dialog that is also an edit box delegate, so the begin, end, change and return
// events of a text field can be delivered to the panel itself. The constants tie the class to the
// widget ids of its layout file, which means the two have to be changed together.
class UiLayout;

class RankingNameInputPanel : public ScaleDialog, public engine::EditBoxDelegate {
 public:
  static constexpr const char* kLayoutFile = "layout/ranking_name_input.xml";
  static constexpr const char* kEditBoxPicture = "ranking/text_bk.png";
  // Widget ids of the layout.
  static constexpr int kRandomButtonId = 3;
  static constexpr int kConfirmButtonId = 4;
  static constexpr int kEditBoxPlaceId = 6;
  static constexpr float kEditBoxWidth = 200.f;
  static constexpr float kEditBoxHeight = 50.f;
  static constexpr int kMaxNameLength = 4;

  static RankingNameInputPanel* create();
  bool init() override;
  void initLayout();
  void initEditBox();
  void refreshName(const std::string& name);

  void onConfirmClicked();
  void onRandomClicked();

  void editBoxEditingDidBegin(engine::EditBox* editBox) override;
  void editBoxEditingDidEnd(engine::EditBox* editBox) override;
  void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
  void editBoxReturn(engine::EditBox* editBox) override;

  UiLayout* getLayout() const { return layout; }
  engine::EditBox* getEditBox() const { return editBox; }

 protected:
  RankingNameInputPanel() = default;

 private:
  // Both pointers are null in a newly constructed panel, so a caller of the getters has to allow
  // for null until the panel has been set up.
  UiLayout* layout = nullptr;
  engine::EditBox* editBox = nullptr;
};
