// The main scene: its layer stack, panel navigation by kind, the one dialog, banners and tutorial overlays.
#include "app/main_scene.h"

#include "app/announcement_layer.h"
#include "app/background_layer.h"
#include "app/base_panel.h"
#include "app/coming_soon_panel.h"
#include "app/desktop_overlays.h"
#include "app/key_pad_watcher.h"
#include "app/panel_registry.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "guide/guide_mgr.h"
#include "guide/guide_view.h"

MainScene* MainScene::s_scene = nullptr;

MainScene* MainScene::theScene() {
  if (!s_scene) {
    auto* scene = engine::detail::newObject<MainScene>();
    s_scene = scene;  // panels built during init may already ask for the scene
    if (!scene->init()) {
      s_scene = nullptr;
      delete scene;
      ZS_LOG_ERROR("MainScene: could not be set up");
      return nullptr;
    }
  }
  return s_scene;
}

MainScene* MainScene::existingScene() { return s_scene; }

MainScene::~MainScene() {
  if (s_scene == this) s_scene = nullptr;
  GuideMgr::theMgr()->setViewHost(nullptr);
}

bool MainScene::init() {
  if (!engine::Scene::init()) return false;
  registerAllPanels();
  addChild(KeyPadWatcher::create());
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setContentSize(win);

  background = BackgroundLayer::create();
  background->setPosition(win.width / 2, win.height / 2);
  panelLayer = engine::Node::create();
  dialogLayer = engine::Node::create();
  guideLayer = engine::Node::create();
  announcementLayer = AnnouncementLayer::create();
  overlayLayer = engine::Node::create();

  addChild(background, kBackgroundZ);
  addChild(panelLayer, kPanelZ);
  addChild(dialogLayer, kDialogZ);
  addChild(announcementLayer, kAnnouncementZ);
  addChild(guideLayer, kGuideZ);
  addChild(overlayLayer, kOverlayZ);
  // The desktop store asks its questions and shows its toasts above everything else.
  overlayLayer->addChild(DesktopOverlays::create());
  GuideMgr::theMgr()->setViewHost(this);

  showPanel(kPanelMainMenu, 0, true);
  showInitialUi();
  return true;
}

void MainScene::centre(engine::Node* node) const {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(win.width / 2, win.height / 2);
}

void MainScene::showPanel(int kind, int arg, bool replace) {
  if (!PanelRegistry::isKnownKind(kind)) {
    ZS_LOG_WARN("MainScene: no panel of kind %d", kind);
    return;
  }
  BasePanel* panel = PanelRegistry::create(kind, arg);
  if (!panel) {
    ZS_LOG_WARN("MainScene: panel kind %d is not available; showing a placeholder", kind);
    panel = ComingSoonPanel::create(kind);
  }
  addUiPanel(panel, replace);
}

void MainScene::addUiPanel(BasePanel* panel, bool replace) {
  if (!panel) return;
  // A retained singleton panel (the stage) may be shown again while still in the layer.
  engine::RefPtr<BasePanel> keep(panel);
  if (replace) {
    panelLayer->removeAllChildrenWithCleanup(true);
  } else if (panel->getParent() == panelLayer) {
    panelLayer->removeChild(panel, false);
  }
  centre(panel);
  panelLayer->addChild(panel);
  currentPanel = panel;
}

void MainScene::showDialog(engine::Node* dialog) {
  dialogLayer->removeAllChildrenWithCleanup(true);
  if (!dialog) return;
  centre(dialog);
  dialogLayer->addChild(dialog);
}

void MainScene::closeDialog() { dialogLayer->removeAllChildrenWithCleanup(true); }

engine::Node* MainScene::getCurrentDialog() const {
  const auto& children = dialogLayer->getChildren();
  return children.empty() ? nullptr : children.back();
}

void MainScene::showGuideView(int guideId) {
  guideLayer->removeAllChildrenWithCleanup(true);
  GuideView* view = GuideView::create(guideId);
  if (!view) return;
  centre(view);
  guideLayer->addChild(view);
}

void MainScene::removeGuideView() { guideLayer->removeAllChildrenWithCleanup(true); }

void MainScene::addAnnouncement(const char* path) { announcementLayer->addAnnouncement(path); }

void MainScene::removeAnnouncement() { announcementLayer->removeAnnouncement(); }

void MainScene::setAnnouncementLoop(bool loop) { announcementLayer->setAnnouncementLoop(loop); }

void MainScene::showSimpleBk(bool simple) { background->showSimpleBk(simple); }

BasePanel* MainScene::getCurrentPanel() const {
  // A panel laid over another may close itself; the one beneath it is current again. Only
  // pointers are compared here, so a panel that has already gone is never touched.
  const auto& children = panelLayer->getChildren();
  for (engine::Node* child : children) {
    if (child == currentPanel) return currentPanel;
  }
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (auto* panel = dynamic_cast<BasePanel*>(*it)) return panel;
  }
  return nullptr;
}

void MainScene::handleKeyBackTouch() {
  BasePanel* panel = getCurrentPanel();
  if (!panel) return;
  // The panel's handler usually replaces it; keep it alive through the call.
  engine::RefPtr<BasePanel> keep(panel);
  panel->onBackKeyTouched();
}

void MainScene::showInitialUi() {
  if (engine::Node* dialog = PanelRegistry::createDialog(kPackageDialog, 1)) showDialog(dialog);
}

void MainScene::addOverlay(engine::Node* overlay, int zOrder) {
  if (overlay) overlayLayer->addChild(overlay, zOrder);
}
