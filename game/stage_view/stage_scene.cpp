// The stage panel (see stage_scene.h).
#include "stage_view/stage_scene.h"

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "engine/core/director.h"
#include "guide/guide_mgr.h"
#include "stage_view/stage_mask_layer.h"
#include "stage_view/stage_ui_layer.h"
#include "stage_view/stars_layer.h"

namespace {

// Assembles the stage panel and keeps one current instance, which theScene creates on demand. init
// builds the star board, the UI and the mask, then hands the first two to the input state machine
// and starts it. Entering the screen replaces the main scene's announcements with the stage's
// pictures, and leaving it removes them and gives up the current instance.
constexpr int kGuideStageShown = 30;
constexpr const char* kStageAnnouncements[] = {"announcement/game_picture_1.png", "announcement/game_picture_3.png"};

}  // namespace

StageScene* StageScene::s_scene = nullptr;

void registerStageScenePanel() {
  PanelRegistry::add(kPanelStage, [](int) -> BasePanel* { return StageScene::theScene(); });
}

StageScene* StageScene::theScene() {
  if (s_scene != nullptr) return s_scene;
  auto* scene = new StageScene();
  // Set first: the layers built by init reach the scene through it.
  s_scene = scene;
  scene->init();
  // The static pointer holds no reference, so the caller has to add the scene to a parent to keep
  // it beyond the autorelease pool.
  scene->autorelease();
  return scene;
}

StageScene::~StageScene() {
  // After onExit a newer scene may already be current, and the late destruction of this one must
  // not clear that pointer.
  if (s_scene == this) s_scene = nullptr;
}

bool StageScene::init() {
  if (!BasePanel::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  setContentSize(window);

  starsLayer = StarsLayer::create(&stateOwner);
  starsLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  starsLayer->setPosition(window.width * 0.5f, window.height * 0.5f);
  addChild(starsLayer);

  uiLayer = StageUiLayer::create(&stateOwner);
  if (uiLayer != nullptr) addChild(uiLayer);

  maskLayer = StageMaskLayer::create(&stateOwner);
  if (uiLayer != nullptr) {
    // The mask takes its pet positions from the UI layer, so the UI has to be built first; without
    // a UI the mask gets none.
    PetPositions positions;
    for (const auto& [petId, position] : uiLayer->getPetViewsInfo()) positions[petId] = position;
    maskLayer->initPetViewsInfo(positions);
  }
  addChild(maskLayer);

  // Must precede stateOwner.init(), because the states copy both layer pointers in their
  // constructors.
  stateOwner.setLayers(starsLayer, uiLayer);
  StageUiLayer* ui = uiLayer;
  stateOwner.setColorChooser([ui](int starColor, const LogicGrid& cell) {
    if (ui != nullptr) ui->showChangeColorPanel(starColor, cell);
  });
  stateOwner.init();

  GuideMgr::theMgr()->endGuide(kGuideStageShown, 0);
  return true;
}

void StageScene::onEnter() {
  BasePanel::onEnter();
  if (MainScene* main = MainScene::existingScene()) {
    // Clears what was queued before, so that the loop shows just the stage's pictures.
    main->removeAnnouncement();
    main->setAnnouncementLoop(true);
    for (const char* picture : kStageAnnouncements) main->addAnnouncement(picture);
  }
}

void StageScene::onExit() {
  BasePanel::onExit();
  // The next stage builds a fresh scene.
  if (s_scene == this) s_scene = nullptr;
  if (MainScene* main = MainScene::existingScene()) main->removeAnnouncement();
}
