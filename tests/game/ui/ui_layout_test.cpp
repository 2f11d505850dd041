// UiLayout: widgets built from small layout files, found by id, buttons above the rest, and bad files survived.
#include "ui/ui_layout.h"

#include <filesystem>
#include <string>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "engine/render/image.h"
#include "engine/render/sdl/sdl_image_io.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "support/test_env.h"
#include "ui/empty_box.h"
#include "ui_fixture.h"

namespace {

using ui_test::RecordingTouchNode;

// Wraps widget elements in a root of the given size.
std::string layoutXml(const std::string& widgets, const char* size = R"(width="300" height="200")") {
  // The size argument is pasted in as raw attributes, so a caller can replace both values at once.
  return std::string("<layout ") + size + ">" + widgets + "</layout>";
}

// Builds one element as id, then the common properties, then the extras of its kind. Passing
// `common` replaces the whole default block, so a test that wants another position must also state
// the anchor and the scale.
std::string widget(const std::string& kind, int id, const std::string& extra, const char* common =
                       "<x>10</x><y>20</y><anchorPtX>0.5</anchorPtX><anchorPtY>0.5</anchorPtY><scale>1</scale>") {
  return "<" + kind + "><id>" + std::to_string(id) + "</id>" + common + extra + "</" + kind + ">";
}

// Each test writes its pictures and layout text into its own directory, which serves as the
// resource root, and then loads them by relative name. The load helper also puts the layout into
// the running scene, so taps can reach its buttons.
class UiLayoutTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    // FileUtils is shared by the whole process, so the root is pointed at this test's directory
    // before anything is loaded; a name such as ui/pic.png is then looked up there.
    engine::FileUtils::instance().setResourceRoot(dir.path());
    UiTest::SetUp();
  }

  void write(const std::string& name, const std::string& text) {
    // The directory path ends with a slash, so plain joining gives the full name. Parent folders
    // are made first because a fresh directory has no layout/ or anim/ in it.
    std::filesystem::create_directories(std::filesystem::path(dir.path() + name).parent_path());
    // A gtest ASSERT returns from the enclosing function, so this helper must return void; a
    // failure here leaves the helper but not the calling test.
    ASSERT_TRUE(engine::FileUtils::instance().writeFile(dir.path() + name, text));
  }
  // Saves a picture of a single opaque colour. Tests rely on its exact size for content sizes and
  // glyph widths, and on its colour when pixels are read back.
  void png(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::filesystem::create_directories(std::filesystem::path(dir.path() + name).parent_path());
    ASSERT_TRUE(engine::sdl_image_io::savePng(*engine::Image::solid(w, h, r, g, b, 255), dir.path() + name, nullptr));
  }
  UiLayout* load(const std::string& xml) {
    // The file name is fixed, so a second load in the same test would overwrite the first layout's
    // text.
    write("layout/test.xml", xml);
    UiLayout* layout = UiLayout::create("layout/test.xml");
    scene->addChild(layout);
    return layout;
  }

  // gtest builds a new fixture object for each test, so files never carry over from one test to
  // the next; the directory is deleted with the fixture.
  test_support::TempDir dir;
};

TEST_F(UiLayoutTest, AnEmptyRootGivesANodeOfTheStatedSizeHoldingOnlyTheMenu) {
  UiLayout* layout = load(layoutXml(""));
  EXPECT_EQ(layout->getPath(), "layout/test.xml");
  EXPECT_EQ(layout->getContentSize(), engine::Size(300, 200));
  // The menu is made even when the file has no button, so code that uses getMenu needs no special
  // case for such a layout.
  ASSERT_EQ(layout->getChildrenCount(), 1u);
  EXPECT_EQ(layout->getChildren()[0], layout->getMenu());
  EXPECT_EQ(layout->getMenu()->getChildrenCount(), 0u);
  EXPECT_EQ(layout->getMenu()->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(layout->getChildById(-1), nullptr);  // the menu is not a widget
}

TEST_F(UiLayoutTest, EveryKindBecomesItsNodeWithTheCommonPropertiesApplied) {
  png("ui/pic.png", 30, 40, 0, 0, 255);
  UiLayout* layout = load(layoutXml(widget("label", 1, "<text>Hello</text>") +
                                    widget("image", 2, "<path>ui/pic.png</path>") + widget("emptyBox", 3, "")));

  auto* label = dynamic_cast<engine::LabelTTF*>(layout->getChildById(1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Hello");
  // The element names no font and no size, so these two checks pin the values used in their
  // absence.
  EXPECT_EQ(label->getFontName(), "Arial");
  EXPECT_FLOAT_EQ(label->getFontSize(), 24.f);
  // The id from the file also becomes the node's tag.
  EXPECT_EQ(label->getTag(), 1);
  EXPECT_EQ(label->getZOrder(), 0);
  EXPECT_EQ(label->getPosition(), engine::Vec2(10, 20));
  EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(label->getScale(), 1.f);

  auto* image = dynamic_cast<engine::Sprite*>(layout->getChildById(2));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getFile(), "ui/pic.png");
  EXPECT_EQ(image->getContentSize(), engine::Size(30, 40));
  EXPECT_NE(dynamic_cast<EmptyBox*>(layout->getChildById(3)), nullptr);
  EXPECT_EQ(layout->getChildById(4), nullptr);
}

TEST_F(UiLayoutTest, MissingPropertiesReadAsZero) {
  png("ui/pic.png", 30, 40, 0, 0, 255);
  UiLayout* layout = load("<layout><image><id>2</id><path>ui/pic.png</path></image><label/></layout>");
  // The root has no width or height attribute here, and both read as 0.
  EXPECT_EQ(layout->getContentSize(), engine::Size(0, 0));
  engine::Node* image = layout->getChildById(2);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(image->getAnchorPoint(), engine::Vec2(0, 0));
  // A missing scale reads as 0 and not as 1, so a widget that leaves it out has no visible extent.
  // Layout files have to state it.
  EXPECT_FLOAT_EQ(image->getScale(), 0.f);
  auto* label = dynamic_cast<engine::LabelTTF*>(layout->getChildById(0));  // no id: 0
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "");
}

TEST_F(UiLayoutTest, AButtonAndANonButtonSharingAnIdFindTheButton) {
  png("ui/ok.png", 40, 20, 255, 0, 0);
  // The label comes first in the file, so finding the button shows that lookup by id prefers
  // buttons and does not simply take the first match.
  UiLayout* layout = load(layoutXml(widget("label", 5, "<text>five</text>") +
                                    widget("button", 5, "<normal>ui/ok.png</normal><selected>x</selected>")));
  EXPECT_NE(dynamic_cast<engine::MenuItemSprite*>(layout->getChildById(5)), nullptr);
  // Lookup by tag searches the layout's own children. The button is a child of the menu, so only
  // the label can match here.
  auto* label = dynamic_cast<engine::LabelTTF*>(layout->getChildByTag(5));
  ASSERT_NE(label, nullptr);  // the label is still there, just not found by id
  EXPECT_EQ(label->getString(), "five");
}

TEST_F(UiLayoutTest, ButtonsUseTheNormalImageTwiceWithAnEnlargedPressedCopy) {
  png("ui/ok.png", 40, 20, 255, 0, 0);
  // The two buttons share id 7 but differ in position, anchor and scale; the first passes its own
  // common block, the second takes the default.
  UiLayout* layout = load(layoutXml(
      widget("button", 7, "<normal>ui/ok.png</normal>", "<x>100</x><y>50</y><anchorPtX>0</anchorPtX>"
                                                         "<anchorPtY>0</anchorPtY><scale>2</scale>") +
      widget("button", 7, "<normal>ui/ok.png</normal>")));
  // A repeated id: the table keeps the later button, the menu keeps both.
  ASSERT_EQ(layout->getMenu()->getChildrenCount(), 2u);
  // The menu holds its items in file order, so index 0 is the button at 100,50 and index 1 is the
  // later one that the id lookup returns.
  auto* first = dynamic_cast<engine::MenuItemSprite*>(layout->getMenu()->getChildren()[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(layout->getChildById(7), layout->getMenu()->getChildren()[1]);

  EXPECT_EQ(first->getParent(), layout->getMenu());
  // A button comes out of the file without an action; the code using the layout has to attach one
  // with setCallback.
  EXPECT_FALSE(first->hasCallback());
  EXPECT_EQ(first->getPosition(), engine::Vec2(100, 50));
  EXPECT_FLOAT_EQ(first->getScale(), 2.f);
  auto* normal = dynamic_cast<engine::Sprite*>(first->getNormalImage());
  auto* pressed = dynamic_cast<engine::Sprite*>(first->getSelectedImage());
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(pressed, nullptr);
  EXPECT_EQ(normal->getFile(), "ui/ok.png");
  EXPECT_EQ(pressed->getFile(), "ui/ok.png");
  EXPECT_FLOAT_EQ(pressed->getScale(), 1.1f);
  // The small anchor keeps the enlarged copy roughly centred over the normal picture. At 1.1 the
  // 40 wide image becomes 44 wide, and 0.05 of that is 2.2, so about 2 stick out on each side
  // instead of 4 on one.
  EXPECT_EQ(pressed->getAnchorPoint(), engine::Vec2(0.05f, 0.05f));
}

TEST_F(UiLayoutTest, ButtonHandlersRunOnTapAndTheMenuPriorityCanBeMoved) {
  png("ui/ok.png", 40, 20, 255, 0, 0);
  UiLayout* layout = load(layoutXml(widget("button", 1, "<normal>ui/ok.png</normal>",
                                           "<x>0</x><y>0</y><anchorPtX>0</anchorPtX><anchorPtY>0</anchorPtY>"
                                           "<scale>1</scale>")));
  // The panel covers the screen and claims every touch. Its priority of -100 lies between the
  // menu's two settings in this test, -128 and -10, so the order flips when the menu is moved.
  RecordingTouchNode* panel = RecordingTouchNode::create(-100);
  scene->addChild(panel);
  int taps = 0;
  auto* button = dynamic_cast<engine::MenuItemSprite*>(layout->getChildById(1));
  ASSERT_NE(button, nullptr);
  button->setCallback([&](engine::Ref* sender) {
    EXPECT_EQ(sender, button);
    ++taps;
  });

  host.tap(10, 10);  // the default menu priority (-128) is asked before the panel
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(panel->began, 0);

  // At -10 the menu is asked after the panel, which swallows the tap, so the button's count stays
  // at 1.
  layout->setMenuTouchPriority(-10);
  host.tap(10, 10);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(panel->began, 1);
}

TEST_F(UiLayoutTest, ButtonsAreDrawnAboveOtherWidgetsWhereverTheyStandInTheFile) {
  png("ui/red.png", 40, 40, 255, 0, 0);
  png("ui/blue.png", 40, 40, 0, 0, 255);
  // Both widgets fill the same square from 100,100 to 140,140, so whichever is drawn last hides
  // the other.
  const char* at = "<x>100</x><y>100</y><anchorPtX>0</anchorPtX><anchorPtY>0</anchorPtY><scale>1</scale>";
  // The image follows the button in the file, so drawing in plain file order would leave blue on
  // top.
  UiLayout* layout = load(layoutXml(widget("button", 1, "<normal>ui/red.png</normal>", at) +
                                    widget("image", 2, "<path>ui/blue.png</path>", at)));
  // The menu's z-order of 1 puts it after the other widgets, which are at 0.
  EXPECT_EQ(layout->getMenu()->getZOrder(), 1);
  EXPECT_EQ(layout->getChildren().back(), layout->getMenu());

  std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(480, 800);
  ASSERT_NE(renderer, nullptr);
  renderer->beginFrame();
  layout->visit(*renderer, engine::AffineTransform::identity(), 1.f);
  std::shared_ptr<engine::Image> frame = renderer->readPixels();
  renderer->endFrame();
  // Samples the middle of the shared square. Image rows count from the top while node coordinates
  // count from the bottom, so y 120 in an 800 high frame is row 800 - 1 - 120 = 679.
  const uint32_t pixel = frame->pixelAt(120, frame->height() - 1 - 120);
  // The shift drops the lowest byte, the alpha, and leaves red, green and blue to compare.
  EXPECT_EQ(pixel >> 8, 0xff0000u) << std::hex << pixel;  // red button over the blue image
}

TEST_F(UiLayoutTest, UnknownElementsAreSkippedAndLaterWidgetsStillMade) {
  // The unknown element stands between two known ones, so the test fails if it ends the building
  // early as well as if it produces a node.
  UiLayout* layout = load(layoutXml(widget("label", 1, "") + widget("spinner", 2, "<path>x</path>") +
                                    widget("emptyBox", 3, "")));
  EXPECT_NE(layout->getChildById(1), nullptr);
  EXPECT_EQ(layout->getChildById(2), nullptr);
  EXPECT_NE(layout->getChildById(3), nullptr);
  EXPECT_EQ(layout->getChildrenCount(), 3u);  // two widgets and the menu
}

TEST_F(UiLayoutTest, DigitStripGlyphsAreTheImageWidthOverTheAmount) {
  png("ui/digits.png", 200, 30, 255, 255, 255);
  UiLayout* layout = load(layoutXml(widget("imageNum", 4, "<num>305</num><path>ui/digits.png</path><amount>10</amount>") +
                                    widget("imageNum", 5, "<num>7</num><path>ui/digits.png</path><amount>3</amount>")));
  auto* digits = dynamic_cast<engine::LabelAtlas*>(layout->getChildById(4));
  ASSERT_NE(digits, nullptr);
  EXPECT_EQ(digits->getString(), "305");
  // The strip is 200 wide and holds 10 glyphs, so each is 20 wide; the three digits of 305 then
  // make a label 60 wide.
  EXPECT_EQ(digits->getItemWidth(), 20u);
  EXPECT_EQ(digits->getItemHeight(), 30u);
  EXPECT_EQ(digits->getContentSize(), engine::Size(60, 30));  // three glyphs from '0' on
  auto* thirds = dynamic_cast<engine::LabelAtlas*>(layout->getChildById(5));
  ASSERT_NE(thirds, nullptr);
  EXPECT_EQ(thirds->getItemWidth(), 66u);  // 200 / 3 truncated
}

TEST_F(UiLayoutTest, ADigitStripWithoutAGlyphCountShowsTheWholePictureInsteadOfDividingByZero) {
  png("ui/digits.png", 200, 30, 255, 255, 255);
  // The capture has to exist before the load, because the messages are logged while the layout is
  // being built.
  engine::LogCapture log;
  UiLayout* layout = load(layoutXml(widget("imageNum", 4, "<num>1</num><path>ui/digits.png</path>") +
                                    widget("imageNum", 6, "<num>1</num><path>ui/digits.png</path><amount>-2</amount>")));
  // Widget 4 has no amount, which reads as 0, and widget 6 has -2. Both fall back to one glyph as
  // wide as the whole 200 wide picture.
  for (int id : {4, 6}) {
    auto* digits = dynamic_cast<engine::LabelAtlas*>(layout->getChildById(id));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getItemWidth(), 200u);
  }
  EXPECT_TRUE(log.contains("glyph count 0"));
  EXPECT_TRUE(log.contains("glyph count -2"));
}

// "idle" is movement 0; a movement literally named "0" is movement 1.
const char* kPetArmature = R"({
  "armature": "pet_9",
  "movements": [
    { "name": "idle", "loop": true, "frames": [ { "image": "red.png", "duration": 0.5 } ] },
    { "name": "0", "frames": [ { "image": "red.png", "duration": 0.5 } ] },
    { "name": "walk", "frames": [ { "image": "red.png", "duration": 0.5 } ] } ]
})";

TEST_F(UiLayoutTest, AnimationMovementZeroPlaysTheFirstByIndexAndOthersByName) {
  png("anim/red.png", 40, 20, 255, 0, 0);
  write("anim/pet_9.ExportJson", kPetArmature);
  const char* at = "<x>100</x><y>100</y><anchorPtX>0</anchorPtX><anchorPtY>1</anchorPtY><scale>2</scale>";
  // The armature file has a movement named "0" at index 1, so a lookup by name would start the
  // wrong one; ending up at index 0, "idle", proves that 0 is taken as an index.
  UiLayout* layout = load(layoutXml(widget("animation", 1, "<path>anim/pet_9.ExportJson</path><movement>0</movement>", at) +
                                    widget("animation", 2, "<path>anim/pet_9.ExportJson</path><movement>walk</movement>", at)));
  auto* byIndex = dynamic_cast<engine::Armature*>(layout->getChildById(1));
  auto* byName = dynamic_cast<engine::Armature*>(layout->getChildById(2));
  ASSERT_NE(byIndex, nullptr);
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byIndex->getArmatureName(), "pet_9");
  EXPECT_EQ(byIndex->getAnimation()->getCurrentMovementIndex(), 0);
  EXPECT_EQ(byIndex->getAnimation()->getCurrentMovementID(), "idle");
  EXPECT_EQ(byName->getAnimation()->getCurrentMovementID(), "walk");

  // The anchor is applied by moving the centred armature: 80 × 40 after scaling 2.
  EXPECT_FLOAT_EQ(byIndex->getScale(), 2.f);
  // The armature keeps its centred anchor whatever the file says, so code that reads the anchor
  // back does not get the file's value.
  EXPECT_EQ(byIndex->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  // With the file's anchor of 0,1 the shift is (0.5 - 0) × 80 = 40 in x and (0.5 - 1) × 40 = -20
  // in y, so the centre lands at 140,80.
  EXPECT_EQ(byIndex->getPosition(), engine::Vec2(100 + 0.5f * 80, 100 - 0.5f * 40));
}

TEST_F(UiLayoutTest, MissingOrMalformedFilesAreLoggedAndGiveAnEmptyLayout) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file at all
    const char* message;
  };
  // The cases cover a missing file, one cut off inside an element, text that is no XML, and an
  // empty file, each with its own message.
  for (const Case& c : {Case{"layout/none.xml", nullptr, "cannot open file"},
                        {"layout/cut.xml", "<layout width='480' height='800'><label><id>1</id>", "unexpected end of data"},
                        {"layout/text.xml", "not xml", "expected <"},
                        {"layout/blank.xml", "", "no root element"}}) {
    // A null text writes nothing, so that file stays absent, while the empty string still creates
    // a file with no content.
    if (c.text) write(c.name, c.text);
    // A new capture for each case keeps a message logged by an earlier one from satisfying the
    // checks below.
    engine::LogCapture log;
    UiLayout* layout = UiLayout::create(c.name);
    ASSERT_NE(layout, nullptr) << c.name;
    scene->addChild(layout);
    EXPECT_EQ(layout->getContentSize(), engine::Size(0, 0)) << c.name;
    EXPECT_EQ(layout->getChildrenCount(), 1u) << c.name;  // only the empty menu
    EXPECT_EQ(layout->getChildById(1), nullptr);
    layout->setMenuTouchPriority(-10);  // still usable by its screen
    EXPECT_TRUE(log.contains(c.name)) << c.name;
    // back() is undefined on an empty list, so the failure text checks for that first.
    EXPECT_TRUE(log.contains(c.message)) << c.name << ": " << (log.lines().empty() ? "" : log.lines().back());
  }
  // All four empty layouts are still in the scene, so these frames check that they also survive
  // being run.
  host.stepFrames(2);
}

}  // namespace
