// Skill icons and picker entries: the power shown on the tiger's and dragon's icons, the empty entry, slot backgrounds.
#include "pet/pet_skill_icon.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture_cache.h"
#include "game/pet/pet_screens_fixture.h"
#include "pet/pet_manager.h"
#include "pet/pre_stage_pet_slot_node.h"
#include "storage/data_manager.h"
#include "ui/empty_box.h"
#include "ui/ui_layout.h"

namespace {

using SkillIconTest = pet_screens_test::PetScreensTest;

// The power is drawn with a strip of digits in which the tiger's sign is reached by ':' and the
// dragon's by ';', each written in front of the number. Other pets must get no label at all, not
// an empty one.
TEST_F(SkillIconTest, TigerAndDragonShowTheirPowerAfterTheirSignOthersShowNone) {
  launch();
  struct Case {
    int petId;
    std::string text;  // "" for no power label
  };
  // Reads the number from the pet's own data, so the expected text follows the config.
  const auto power = [](int id) { return std::to_string(PetManager::petMgr()->getPetById(id)->getPetData().skillPower); };
  for (const Case& c : {Case{3, ":" + power(3)}, Case{5, ";" + power(5)}, Case{1, ""}, Case{12, ""}}) {
    SCOPED_TRACE(c.petId);
    PetSkillIcon* icon = PetSkillIcon::create(c.petId);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getFile(), PetManager::petMgr()->getPetById(c.petId)->getPetData().skillIcon);
    EXPECT_FALSE(icon->isPlaceholder());
    if (c.text.empty()) {
      EXPECT_EQ(icon->getPowerLabel(), nullptr);
      continue;
    }
    engine::LabelAtlas* label = icon->getPowerLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), c.text);
    const auto digits = engine::TextureCache::instance().addImage(PetSkillIcon::kPowerDigitsFile);
    // The strip has 12 equal cells: the ten digits, then ':' and ';', the two characters that
    // follow '9' in ASCII. Adding a sign changes this divisor.
    EXPECT_EQ(label->getItemWidth(), static_cast<unsigned>(digits->width() / 12));
    EXPECT_EQ(label->getItemHeight(), static_cast<unsigned>(digits->height()));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getPosition(), engine::Vec2(icon->getContentSize().width / 2, icon->getContentSize().height / 2));
  }
}

TEST_F(SkillIconTest, IconOfAMissingPetIsEmptyRatherThanABrokenPicture) {
  launch();
  // There is no pet 99. create() must still return a node that callers can place, with no power
  // label, and leave a message in the log.
  PetSkillIcon* icon = PetSkillIcon::create(99);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getPowerLabel(), nullptr);
  EXPECT_TRUE(log.contains("no pet 99"));
}

// Id 0 stands for the empty entry. It uses the same layout as a pet, but its picture is the
// silhouette, its skill box holds a plain ring sprite in place of a PetSkillIcon, and its
// background path is empty.
TEST_F(SkillIconTest, PickerEntryShowsThePetOrTheEmptySilhouetteAndNamesItsSlotBackground) {
  launch();
  PreStagePetSlotNode* pet = PreStagePetSlotNode::create(2);
  const PetData& ox = PetManager::petMgr()->getPetById(2)->getPetData();
  EXPECT_EQ(pet->getContentSize(), pet->getLayout()->getContentSize());
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(pet->getLayout()->getChildById(PreStagePetSlotNode::kPetImageId))->getFile(),
            ox.slotImage);
  auto* petBox = dynamic_cast<EmptyBox*>(pet->getLayout()->getChildById(PreStagePetSlotNode::kSkillBoxId));
  ASSERT_NE(petBox, nullptr);
  ASSERT_NE(dynamic_cast<PetSkillIcon*>(petBox->getNode()), nullptr);
  // The background belongs to the pet's colour and not to the pet, so it is looked up in the
  // colour config.
  EXPECT_EQ(pet->getBgPath(), DataManager::GetSelf()->getPetColorConfig(ox.color).slotBackground);

  PreStagePetSlotNode* empty = PreStagePetSlotNode::create(0);
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(empty->getLayout()->getChildById(PreStagePetSlotNode::kPetImageId))->getFile(),
            PreStagePetSlotNode::kEmptyPetImage);
  auto* emptyBox = dynamic_cast<EmptyBox*>(empty->getLayout()->getChildById(PreStagePetSlotNode::kSkillBoxId));
  auto* ring = dynamic_cast<engine::Sprite*>(emptyBox->getNode());
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->getFile(), PreStagePetSlotNode::kEmptySkillImage);
  EXPECT_EQ(empty->getBgPath(), "");
}

}  // namespace
