// The one scene of the game: background, current panel, dialog, announcement banner and tutorial overlay.
#pragma once

#include "engine/core/scene.h"
#include "guide/guide_mgr.h"

class AnnouncementLayer;
class BackgroundLayer;
class BasePanel;

class MainScene : public engine::Scene, public IGuideViewHost {
 public:
  // z-orders of the scene's layers, bottom to top. Overlays of the desktop host (purchase
  // confirmation, toasts) go at kOverlayZ, above the tutorial overlay.
  static constexpr int kBackgroundZ = 1;
  static constexpr int kPanelZ = 2;
  static constexpr int kDialogZ = 3;
  static constexpr int kAnnouncementZ = 4;
  static constexpr int kGuideZ = 5;
  static constexpr int kOverlayZ = 10;

  // Created and initialised on the first call (which also opens the main menu and the greeting
  // gift dialog); kept alive for the whole process.
  static MainScene* theScene();
  // Null before the first theScene() call.
  static MainScene* existingScene();
  ~MainScene() override;
  bool init() override;

  // Creates the panel of the kind and adds it; an unknown kind changes nothing. A kind whose
  // screen is not built in shows a placeholder panel with a way back to the main menu.
  void showPanel(int kind, int arg = 0, bool replace = true);
  // With replace on, every panel already shown goes (with cleanup); off, the new one lies on top.
  void addUiPanel(BasePanel* panel, bool replace);
  // Closes the dialog shown before (only one at a time) and shows this one centred.
  void showDialog(engine::Node* dialog);
  // Removes whatever dialog is shown.
  void closeDialog();
  engine::Node* getCurrentDialog() const;

  void showGuideView(int guideId) override;
  void removeGuideView() override;
  void addAnnouncement(const char* path);
  void removeAnnouncement();
  void setAnnouncementLoop(bool loop);
  void showSimpleBk(bool simple);
  // The back key's target: the current panel's own back behaviour.
  void handleKeyBackTouch();
  // The greeting gift dialog of package 1.
  void showInitialUi();

  // Top-most node for host overlays (purchase confirmation, toasts); above dialogs and guides.
  void addOverlay(engine::Node* overlay, int zOrder = 0);

  // The panel added last, or the top-most one left when that one has closed itself; null before the first.
  BasePanel* getCurrentPanel() const;
  BackgroundLayer* getBackground() const { return background; }
  engine::Node* getPanelLayer() const { return panelLayer; }
  engine::Node* getDialogLayer() const { return dialogLayer; }
  AnnouncementLayer* getAnnouncementLayer() const { return announcementLayer; }
  engine::Node* getGuideLayer() const { return guideLayer; }
  engine::Node* getOverlayLayer() const { return overlayLayer; }

 protected:
  MainScene() = default;

 private:
  static MainScene* s_scene;

  void centre(engine::Node* node) const;

  BackgroundLayer* background = nullptr;
  engine::Node* panelLayer = nullptr;
  engine::Node* dialogLayer = nullptr;
  AnnouncementLayer* announcementLayer = nullptr;
  engine::Node* guideLayer = nullptr;
  engine::Node* overlayLayer = nullptr;
  BasePanel* currentPanel = nullptr;  // a child of panelLayer, or null
};
