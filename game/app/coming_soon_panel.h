// Stand-in for a panel kind whose screen is not built in: a title and a way back to the main menu.
#pragma once

#include "app/base_panel.h"

class ComingSoonPanel : public BasePanel {
 public:
  static constexpr int kBackButtonTag = 1;

  static ComingSoonPanel* create(int kind);
  bool init(int kind);
  // Back to the main menu.
  void onBackKeyTouched() override;

  int getKind() const { return kind; }

 protected:
  ComingSoonPanel() = default;

 private:
  int kind = 0;
};
