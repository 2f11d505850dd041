// screens OUT_DIR [--assets DIR] [--window WxH]: plays the main flows headless with a throwaway save and writes a PNG of every screen.
//
// A new player launches, follows the tutorial, wins stage 1, goes through the lottery, visits every panel of the
// main menu, then loses stage 2 and comes back to the hint. Each picture is the running scene drawn offscreen at
// the window size (480 x 800 unless --window says otherwise; a taller window shows more design height). Steps that cannot be reached (a button missing, say) are reported and skipped, so one broken screen
// never hides the others. Exit status: 0 when every picture was written, 1 otherwise, 2 for bad arguments.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/desktop_overlays.h"
#include "app/main_scene.h"
#include "app/menu_scene.h"
#include "economy/lottery_node.h"
#include "economy/lottery_scene.h"
#include "economy/package_dialog.h"
#include "economy/title_panel.h"
#include "engine/audio/audio.h"
#include "engine/audio/null/null_audio.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/node_queries.h"
#include "engine/host/headless_host.h"
#include "engine/nodes/clipping_node.h"
#include "engine/render/screenshot.h"
#include "guide/guide_view.h"
#include "pet/fail_to_upgrade_pet_dialog.h"
#include "pet/pre_stage_scene.h"
#include "stage/stage_data_mgr.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage/stars_erase_module.h"
#include "stage_view/fail_hit_dialog.h"
#include "stage_view/game_fail_layer.h"
#include "stage_view/game_result_layer.h"
#include "stage_view/game_win_layer.h"
#include "stage_view/pause_dialog.h"
#include "stage_view/prop_item_view.h"
#include "stage_view/stage_mask_layer.h"
#include "stage_view/stage_scene.h"
#include "stage_view/stage_target_panel.h"
#include "stage_view/stage_ui_layer.h"
#include "stage_view/stars_layer.h"
#include "ui/no_touch_layer.h"
#include "ui/ui_layout.h"

namespace {

namespace fs = std::filesystem;
// Plays the game through a HeadlessHost by tapping where widgets and stars stand on screen,
// letting frames pass, and saving the running scene. main() reads the arguments, points FileUtils
// at the assets and a temporary save folder, installs NullAudio and hands over to Walk::run(). The
// three sessions there must run in order, since each goes on from the panel and the save the one
// before left behind. Waits are simulated time in frames of kFrame, run by step(), seconds() and
// waitUntil(). Skipped steps are counted and printed but leave the exit status alone.
constexpr float kFrame = 1.0f / 60.0f;

using engine::centreOf;
using engine::collect;
using engine::findFirst;
using engine::shownOnScreen;

// Cells come row by row from y 0, so front() has the smallest y, then the smallest x: with {5, 0}
// and {0, 1} tappable it is {5, 0}. Slots without a star are passed over.
std::vector<LogicGrid> tappableCells() {
  std::vector<LogicGrid> out;
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      StarNode* star = StarsController::theModel()->getStarNode({x, y});
      if (star != nullptr && star->canClickErase()) out.push_back({x, y});
    }
  }
  return out;
}

// The colours the live stage still asks for.
std::vector<int> wantedColours() {
  std::vector<int> out;
  for (const EraseStarsData& t : StarsController::theModel()->target.getEraseStarsLeft()) out.push_back(t.color);
  return out;
}

class Walk {
 public:
  Walk(std::string outDir, int width, int height) : out(std::move(outDir)), windowWidth(width), windowHeight(height) {}

  // Creates the host and sets `scene` before any session runs, because the helpers below use both
  // without testing them.
  int run() {
    host = std::make_unique<engine::HeadlessHost>(windowWidth, windowHeight);
    if (!host->launch(app)) {
      std::fprintf(stderr, "screens: the game did not launch\n");
      return 1;
    }
    scene = MainScene::existingScene();
    step(30);
    firstSession();
    menuPanels();
    losingSession();
    std::printf("screens: %d pictures in %s, %d skipped steps, %d failed pictures\n", written, out.c_str(), skipped,
                failed);
    engine::Director::getInstance()->end();
    return failed == 0 ? 0 : 1;
  }

 private:
  void step(int frames) { host->stepFrames(frames, kFrame); }
  void seconds(float s) { host->stepSeconds(s, kFrame); }
  // Tests the condition before each frame and once more after the last, so it returns as soon as
  // it holds. The + 1 makes up for the fraction the cast drops: 3 seconds allows at least 180
  // frames.
  bool waitUntil(const std::function<bool()>& done, float s) {
    for (int i = 0; i < static_cast<int>(s / kFrame) + 1; ++i) {
      if (done()) return true;
      step(1);
    }
    return done();
  }

  // The number goes up on each attempt, written or not, so a failed third picture leaves 02
  // followed by 04. Skipped steps take no number.
  void shot(const char* name) {
    char file[256];
    std::snprintf(file, sizeof file, "%02d_%s.png", ++shots, name);
    const std::string path = (fs::path(out) / file).string();
    if (engine::saveRunningSceneScreenshot(path)) {
      ++written;
      std::printf("screens: %s\n", file);
    } else {
      ++failed;
      std::fprintf(stderr, "screens: could not write %s\n", path.c_str());
    }
  }
  void skip(const char* what) {
    ++skipped;
    std::fprintf(stderr, "screens: skipped: %s\n", what);
  }

  // The frame after the tap gives the game an update before the caller looks at the result.
  void tapAt(const engine::Vec2& at) {
    host->tap(at.x, at.y);
    step(1);
  }
  // A null layout, an unknown id and a hidden widget are treated alike: the step is reported under
  // `what` and false comes back. Callers that ignore the result simply go on with the walk.
  bool tapWidget(UiLayout* layout, int id, const char* what) {
    engine::Node* widget = layout ? layout->getChildById(id) : nullptr;
    if (widget == nullptr || !shownOnScreen(widget)) {
      skip(what);
      return false;
    }
    tapAt(centreOf(widget));
    return true;
  }
  // The cast gives null both when no panel is up and when it is of another type, so panel<T>()
  // doubles as the test for which panel is showing. dialog<T>() works the same way.
  template <class T>
  T* panel() const {
    return dynamic_cast<T*>(scene->getCurrentPanel());
  }
  template <class T>
  T* dialog() const {
    return dynamic_cast<T*>(scene->getCurrentDialog());
  }
  GuideView* guide() const { return findFirst<GuideView>(scene->getGuideLayer()); }

  // getPosByGrid() gives a place inside the board, so it is converted through the clip node to the
  // screen point that tapAt() needs. Without an open stage the result is a default point.
  static engine::Vec2 cellOnScreen(const LogicGrid& cell) {
    StageScene* stage = StageScene::currentScene();
    if (stage == nullptr) return {};
    return stage->starsLayer->getClipNode()->convertToWorldSpace(StarsLayer::getPosByGrid(cell));
  }
  // Needs an open stage whose no-touch layer lets touches through, with no erase running and no
  // introduction panel. The null test comes first because the other conditions use the stage.
  static bool stageReady() {
    StageScene* stage = StageScene::currentScene();
    // The target introduction claims every touch until it has flown its targets to the top bar.
    return stage != nullptr && stage->uiLayer->getNoTouchLayer()->isCanTouch() &&
           !StarsEraseModule::theModel()->isErasing() && findFirst<StageTargetPanel>(stage) == nullptr;
  }

  // One tap of a move: the tutorial's pick when it points somewhere, else the policy's group.
  bool playOneMove(bool avoidTargets) {
    if (GuideView* g = guide()) {
      // Prefers the centre of a tappable star inside the guide's area. If no such star lies there,
      // the middle of the area is tapped instead, and the move counts as made either way.
      for (const LogicGrid& cell : tappableCells()) {
        if (g->isTargetArea(cellOnScreen(cell))) {
          tapAt(cellOnScreen(cell));
          return true;
        }
      }
      const engine::Rect r = g->getTargetRect();
      tapAt({r.getMidX(), r.getMidY()});
      return true;
    }
    std::vector<LogicGrid> cells = tappableCells();
    if (cells.empty()) return false;
    // The first cell is the fallback when each tappable colour is wanted, so a step is still
    // spent. With red (1) wanted and cells coloured 1, 1, 3, the third is picked, which keeps the
    // losing run away from its target.
    LogicGrid pick = cells.front();
    if (avoidTargets) {
      const std::vector<int> wanted = wantedColours();
      for (const LogicGrid& cell : cells) {
        const int colour = StarsController::theModel()->getStarNode(cell)->getColor();
        if (std::find(wanted.begin(), wanted.end(), colour) == wanted.end()) {
          pick = cell;
          break;
        }
      }
    }
    tapAt(cellOnScreen(pick));
    return true;
  }

  // Plays the live stage until a result panel or a dialog; pictures the win logo on the way.
  void playStage(bool avoidTargets) {
    bool logoShot = false;
    // Counts passes, not taps: one that finds the stage not ready also uses up a turn, so the loop
    // ends even if the stage never settles.
    for (int move = 0; move < 200; ++move) {
      // Wakes on a result panel, a dialog, a board ready for a tap, or the target being reached.
      // The last counts only until the logo is pictured; after that a target still reached would
      // end each wait at once.
      waitUntil([&] {
        return panel<GameResultLayer>() || scene->getCurrentDialog() || stageReady() ||
               (!logoShot && StarsController::theModel()->target.isReachTarget());
      }, 20.f);
      if (!logoShot && StarsController::theModel()->target.isReachTarget()) {
        seconds(1.5f);
        shot("stage_win_logo");
        logoShot = true;
        waitUntil([&] { return panel<GameResultLayer>() != nullptr; }, 20.f);
      }
      seconds(0.5f);
      // Looked at again after the half second, since a panel or dialog may have come up meanwhile.
      // Any dialog ends the play here, and the caller decides how to answer it.
      if (panel<GameResultLayer>() || scene->getCurrentDialog() || StageScene::currentScene() == nullptr) return;
      if (!stageReady()) continue;
      if (!playOneMove(avoidTargets)) return;
      // The third pass, and only in the run meant to win. A wait of 0.15 seconds, about nine
      // frames, is short enough to picture the move while it is under way.
      if (move == 2 && !avoidTargets) {
        seconds(0.15f);
        shot("stage_erasing");
      }
    }
  }

  void followPanelGuide() {
    if (GuideView* g = guide()) {
      const engine::Rect r = g->getTargetRect();
      tapAt({r.getMidX(), r.getMidY()});
      step(30);
    }
  }

  // The back key, or where a panel ignores it, the title bar's home button.
  void goHome() {
    host->backKey();
    step(30);
    if (panel<MenuScene>()) return;
    if (auto* title = findFirst<TitlePanel>(scene->getCurrentPanel())) {
      engine::Node* home = title->getBottomLayout()->getChildById(TitlePanel::kBackButtonId);
      if (home && shownOnScreen(home)) {
        tapAt(centreOf(home));
        step(30);
      }
    }
  }

  void openBoxesUntilTheWayOn() {
    bool boxShot = false;
    // At most twelve passes, and fewer if a tap leads away from the lottery.
    for (int i = 0; i < 12 && panel<LotteryScene>(); ++i) {
      LotteryScene* lottery = panel<LotteryScene>();
      engine::Node* start = lottery->getBottomLayout()->getChildById(LotteryScene::kStartButtonId);
      // A visible start button with no guide showing is the way on, even if closed boxes remain.
      if (start && shownOnScreen(start) && !guide()) break;
      // While a guide is up its target is tapped and no box is chosen; otherwise the first closed
      // box is opened.
      if (guide()) {
        followPanelGuide();
        seconds(1.5f);
      } else {
        std::vector<LotteryNode*> boxes;
        collect(lottery->getPanelLayout(), boxes);
        auto closed = std::find_if(boxes.begin(), boxes.end(), [](LotteryNode* b) { return !b->isOpened(); });
        if (closed == boxes.end()) break;
        tapAt(centreOf(*closed));
        seconds(2.f);
      }
      if (!boxShot) {
        shot("lottery_box_opened");
        boxShot = true;
      }
    }
    // The panel is fetched again because a tap in the loop may have replaced it.
    if (LotteryScene* lottery = panel<LotteryScene>()) {
      tapWidget(lottery->getBottomLayout(), LotteryScene::kStartButtonId, "lottery start button");
      step(30);
    }
  }

  // Each way of returning false has already reported a skip, so callers can stop without a report
  // of their own.
  bool startStage(const char* introName, const char* boardName) {
    auto* pre = panel<PreStageScene>();
    if (pre == nullptr) {
      skip("no pre-stage panel to start from");
      return false;
    }
    if (!tapWidget(pre->getBottomLayout(), PreStageScene::kStartButtonId, "pre-stage start")) return false;
    seconds(0.5f);
    shot("pre_stage_strength_flying");
    if (!waitUntil([] { return StageScene::currentScene() != nullptr; }, 3.f)) {
      skip("the stage did not open");
      return false;
    }
    // The hint is pictured and closed first, so that the introduction picture below shows the
    // stage without it.
    if (auto* hint = dialog<FailHitDialog>()) {
      seconds(0.5f);
      shot("fail_hint_dialog");
      tapWidget(hint->getLayout(), FailHitDialog::kCloseButton, "fail hint close");
    }
    seconds(2.f);
    shot(introName);
    // The result is not used: after ten seconds the board is pictured as it stands, and the caller
    // still gets true.
    waitUntil([] { return stageReady() && !tappableCells().empty(); }, 10.f);
    seconds(0.5f);
    shot(boardName);
    return true;
  }

  void firstSession() {
    shot("launch_greeting_and_tutorial");
    if (auto* greeting = dialog<PackageDialog>()) {
      tapWidget(greeting->getLayout(), PackageDialog::kCancelButtonId, "greeting cancel (tutorial)");
      // One cancel may not close the greeting during the tutorial, so it is tapped again only if a
      // PackageDialog is still up.
      if (dialog<PackageDialog>()) tapWidget(greeting->getLayout(), PackageDialog::kCancelButtonId, "greeting cancel");
    } else {
      skip("no greeting dialog at launch");
    }
    step(30);
    shot("menu_first_visit");
    auto* menu = panel<MenuScene>();
    if (menu == nullptr || !tapWidget(menu->getMainLayout(), MenuScene::kPlayId, "menu play")) return;
    step(30);
    shot("pre_stage_1_tutorial");
    // Any touch outside the start button ends this tutorial step without pressing start.
    if (guide()) tapAt({240.f, 400.f});
    step(10);
    shot("pre_stage_1");
    if (!startStage("stage_1_target_intro", "stage_1_board_tutorial")) return;

    if (StageScene* stage = StageScene::currentScene()) {
      playOneMove(false);  // the tutorial's first group
      waitUntil(stageReady, 10.f);
      seconds(0.5f);
      if (tapWidget(stage->uiLayer->getBottomLayout(), StageUiLayer::kPauseButton, "pause button")) {
        seconds(0.5f);
        shot("stage_pause_dialog");
        // The dialog has to go before playStage(), which returns at once when it finds one open.
        if (auto* pause = dialog<PauseDialog>()) tapWidget(pause->getLayout(), PauseDialog::kResumeButton, "resume");
      }
    }
    playStage(false);
    if (panel<GameWinLayer>() == nullptr) {
      skip("stage 1 was not won");
      return;
    }
    seconds(2.f);
    shot("won_result_stage_1");
    tapWidget(panel<GameWinLayer>()->getLayout(), GameResultLayer::kConfirmButton, "win confirm");
    step(30);
    if (panel<LotteryScene>()) {
      seconds(1.f);
      shot("lottery_after_win");
      openBoxesUntilTheWayOn();
    }
    if (panel<PreStageScene>()) shot("pre_stage_2");
  }

  // Every panel the main menu leads to, each pictured and left with the back key.
  void menuPanels() {
    host->backKey();
    step(30);
    auto* menu = panel<MenuScene>();
    if (menu == nullptr) {
      skip("no main menu after the back key");
      return;
    }
    shot("menu");
    if (tapWidget(menu->getBottomLayout(), MenuScene::kSettingId, "settings")) {
      seconds(1.f);
      shot("menu_settings_open");
      if (tapWidget(menu->getBottomLayout(), MenuScene::kHelpId, "help")) {
        seconds(1.f);
        shot("help");
        scene->closeDialog();
        step(10);
      }
      tapWidget(menu->getBottomLayout(), MenuScene::kSettingId, "settings again");
      seconds(1.f);
    }
    struct Visit {
      bool mainLayout;  // else the bottom bar
      int id;
      const char* name;
    };
    const Visit visits[] = {
        {false, MenuScene::kShopId, "shop"},
        {false, MenuScene::kPetId, "pets"},
        {false, MenuScene::kRankId, "ranking"},
        {false, MenuScene::kLotteryId, "lottery_from_menu"},
        // Shown from a later stage on; reported as skipped before that.
        {true, MenuScene::kPetPackageId, "pet_package"},
    };
    for (const Visit& v : visits) {
      // Fetched afresh for each visit, as the last one may have replaced the panel. If the menu is
      // not up, one more back key is tried before giving up on the remaining visits.
      menu = panel<MenuScene>();
      if (menu == nullptr) {
        host->backKey();
        step(30);
        menu = panel<MenuScene>();
      }
      if (menu == nullptr) {
        skip("lost the main menu");
        return;
      }
      UiLayout* layout = v.mainLayout ? menu->getMainLayout() : menu->getBottomLayout();
      if (!tapWidget(layout, v.id, v.name)) continue;
      seconds(1.5f);
      shot(v.name);
      if (scene->getCurrentDialog()) {
        // A dialog the panel opened (the ranking's name entry, say): pictured above, then closed.
        scene->closeDialog();
        step(10);
      }
      // Up to three tries to get back. A guide on the panel first gets the tap it points to, then
      // goHome() tries to leave.
      for (int i = 0; i < 3 && !panel<MenuScene>(); ++i) {
        followPanelGuide();
        goHome();
      }
      // The package panel lies over the menu; the back key takes it away.
      if (panel<MenuScene>() == nullptr || scene->getPanelLayer()->getChildrenCount() > 1) {
        host->backKey();
        step(30);
      }
    }
  }

  void losingSession() {
    auto* menu = panel<MenuScene>();
    if (menu == nullptr || !tapWidget(menu->getMainLayout(), MenuScene::kPlayId, "menu play (second stage)")) return;
    step(30);
    if (!startStage("stage_2_target_intro", "stage_2_board")) return;
    if (StageScene* stage = StageScene::currentScene()) {
      // The brush: with one, its colour chooser over a star; without, the offer of more props.
      if (auto* item = stage->uiLayer->getPropItem(1)) {
        tapAt(centreOf(item));
        seconds(0.5f);
        // The star is tapped only if the prop opened no dialog, as an offer would be lying over
        // the board.
        if (!scene->getCurrentDialog() && !tappableCells().empty()) tapAt(cellOnScreen(tappableCells().front()));
        seconds(0.6f);
        shot("stage_brush");
        if (scene->getCurrentDialog()) scene->closeDialog();
        // Done whether or not the brush was taken up, so that the taps playStage() makes next are
        // plain moves.
        stage->stateOwner.enterNormalState();
        step(10);
      }
    }
    // Avoiding the wanted colours lets the steps run out with the target open. Play then stops at
    // the offer of more steps, because that is a dialog.
    playStage(true);
    if (auto* offer = dialog<PackageDialog>()) {
      seconds(0.5f);
      shot("out_of_steps_offer");
      tapWidget(offer->getLayout(), PackageDialog::kCancelButtonId, "decline more steps");
    } else {
      skip("no offer of more steps");
    }
    // Declining the offer leads to the fail panel after a delay, so it gets up to five seconds.
    waitUntil([&] { return panel<GameFailLayer>() != nullptr; }, 5.f);
    if (panel<GameFailLayer>() == nullptr) {
      skip("stage 2 was not lost");
      return;
    }
    seconds(2.f);
    shot("lost_result_stage_2");
    tapWidget(panel<GameFailLayer>()->getLayout(), GameResultLayer::kConfirmButton, "fail confirm");
    step(30);
    if (auto* upgrade = dialog<FailToUpgradePetDialog>()) {
      seconds(0.5f);
      shot("upgrade_pet_offer");
      tapWidget(upgrade->getLayout(), FailToUpgradePetDialog::kCancelButtonId, "upgrade offer cancel");
      step(30);
    }
    if (panel<LotteryScene>()) openBoxesUntilTheWayOn();
    // Starting once more after the loss is what gives startStage() a fail hint to picture. The
    // walk ends here, so the result is not needed.
    startStage("stage_2_again_intro", "stage_2_again_board");
  }

  std::string out;
  int windowWidth;
  int windowHeight;
  AppDelegate app;
  // Declared after `app` because members are destroyed in reverse order: the host goes first,
  // while the app it launched still exists.
  std::unique_ptr<engine::HeadlessHost> host;
  // Borrowed, not owned: run() fetches it after a successful launch.
  MainScene* scene = nullptr;
  int shots = 0;
  int written = 0;
  int skipped = 0;
  int failed = 0;
};

// Looks beside the program, then one folder up: for /a/bin/screens that is /a/bin/assets, then
// /a/assets. If neither is a folder, the first path is returned without having been found. argv[0]
// serves only where /proc/self/exe cannot be read.
std::string defaultAssets(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
    if (fs::is_directory(candidate, ec)) return candidate.string();
  }
  return (exe.parent_path() / "assets").string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  std::string assets;
  int width = 480;
  int height = 800;
  // A bad argument clears outDir and leaves the loop, so the single test below prints the usage
  // for each kind of mistake. A second folder name or an option missing its value also ends up
  // there.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    char extra = 0;
    if (arg == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (arg == "--window" && i + 1 < argc) {
      // The trailing %c converts only if something follows the height, so exactly 2 means a clean
      // WxH: "480x800" gives 2, "480x800p" gives 3 and "480" gives 1.
      if (std::sscanf(argv[++i], "%dx%d%c", &width, &height, &extra) != 2 || width < 1 || height < 1 ||
          width > 8192 || height > 8192) {
        outDir.clear();
        break;
      }
    } else if (!arg.empty() && arg[0] != '-' && outDir.empty()) {
      outDir = arg;
    } else {
      outDir.clear();
      break;
    }
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "usage: screens OUT_DIR [--assets DIR] [--window WxH]\n");
    return 2;
  }
  if (assets.empty()) assets = defaultAssets(argv[0]);
  std::error_code ec;
  fs::create_directories(outDir, ec);
  // The folder itself decides, not the error code, so an output folder that already exists is
  // accepted.
  if (!fs::is_directory(outDir, ec)) {
    std::fprintf(stderr, "screens: cannot create %s\n", outDir.c_str());
    return 1;
  }

  // A throwaway save: the walk starts as a new player and never touches a real one.
  std::string tmpl = (fs::temp_directory_path() / "screens-save-XXXXXX").string();
  // mkdtemp() replaces the X's in place, so from here on tmpl holds the real folder name.
  if (mkdtemp(tmpl.data()) == nullptr) {
    std::fprintf(stderr, "screens: cannot make a temporary save folder\n");
    return 1;
  }
  const std::string saveDir = tmpl + "/";
  engine::FileUtils::instance().setResourceRoot(fs::absolute(assets).string());
  engine::FileUtils::instance().setWritablePath(saveDir);
  engine::Audio::setShared(std::make_unique<engine::NullAudio>());

  // The temporary Walk is destroyed at the end of this statement, so its host and app are gone
  // before the audio is dropped and the save folder deleted.
  const int status = Walk(outDir, width, height).run();
  engine::Audio::setShared(nullptr);
  // With an error code the call reports failure without throwing, so a leftover folder does not
  // change the status.
  fs::remove_all(tmpl, ec);
  return status;
}
