// A pet's skill icon with its energy ring (see stage_pet_skill_icon_progress.h).
#include "stage_view/stage_pet_skill_icon_progress.h"

#include <algorithm>
#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/actions/progress_to.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "pet/pet_entity.h"
#include "pet/pet_manager.h"
#include "stage_view/view_factory.h"
#include "ui/ui_layout.h"

namespace {

// Draws a pet's skill icon twice, dimmed below and in full colour as a radial timer above, so that
// the bright part grows with the energy. Between onEnter and onExit the node is a view of the pet
// manager, whose energy reports lead through setPercentage to the ring and then to the ready mark.
// Pet data is looked up by id at each use instead of being kept. Two kinds of pet also get a
// number for their skill power, made once in init.
constexpr const char* kLayoutFile = "layout/stage_pet_skill_icon.xml";
constexpr const char* kDigitsFile = "num/ty_ziti6.png";
constexpr unsigned kDigitGlyphs = 12;  // '0'…'9', ':' and ';'
// The icon under the ring is dimmed, so the sweep shows how far the energy has come.
constexpr engine::Color3B kUnchargedTint{110, 110, 110};

const PetData* petData(int petId) {
  const PetEntity* pet = PetManager::petMgr()->getPetById(petId);
  return pet == nullptr ? nullptr : &pet->getPetData();
}

// The casts avoid integer division: 30 of 120 gives 0.25, not 0. A maximum of 0 or less counts as
// empty, and a result above 1 is left for setPercentage to clamp.
float energyFraction(int energy, int maxEnergy) {
  return maxEnergy <= 0 ? 0.f : static_cast<float>(energy) / static_cast<float>(maxEnergy);
}

}  // namespace

StagePetSkillIconProgress* StagePetSkillIconProgress::create(int petId) {
  return stage_view::initAndAutorelease(new StagePetSkillIconProgress(petId));
}

bool StagePetSkillIconProgress::init() {
  if (!engine::Node::init()) return false;
  const PetData* data = petData(petId);
  const std::string iconFile = data == nullptr ? std::string() : data->skillIcon;

  layout = UiLayout::create(kLayoutFile);
  addChild(layout);
  // Stays zero when the layout has no icon sprite; the node then has no size and the ring sits at
  // its parent's origin.
  engine::Size iconSize;
  if (auto* icon = dynamic_cast<engine::Sprite*>(layout->getChildById(kIconWidget))) {
    icon->initWithFile(iconFile);
    icon->setColor(kUnchargedTint);
    // Read after initWithFile, because the picture decides the size.
    iconSize = icon->getContentSize();
  }
  setScale(kNodeScale);
  setContentSize(engine::Size(iconSize.width * kNodeScale, iconSize.height * kNodeScale));

  progress = engine::ProgressTimer::create(engine::Sprite::create(iconFile));
  progress->setType(engine::ProgressTimer::Type::Radial);
  progress->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  progress->setPosition(iconSize.width * 0.5f, iconSize.height * 0.5f);
  if (engine::Node* box = layout->getChildById(kProgressWidget)) {
    box->addChild(progress);
  } else {
    layout->addChild(progress);
  }

  // Comes after the ring and layout exist, since setPercentage uses both. It jumps, so the ring
  // and the ready mark are right from the first frame.
  setPercentage(data == nullptr ? 0.f : energyFraction(data->energy, data->maxEnergy), false);
  addPowerLabel();
  return true;
}

void StagePetSkillIconProgress::addPowerLabel() {
  const PetData* data = petData(petId);
  if (data == nullptr) return;
  std::string text;
  // The prefix picks a picture from the digit strip: counted from '0', ':' is glyph 10 and ';' is
  // glyph 11. A skill power of 5 becomes ";5" or ":5" depending on the kind.
  if (data->kind == kPetKindDragon) {
    text = ";" + std::to_string(data->skillPower);
  } else if (data->kind == kPetKindTiger) {
    text = ":" + std::to_string(data->skillPower);
  } else {
    return;
  }
  // The glyph size comes from the digit picture itself.
  engine::Sprite* probe = engine::Sprite::create(kDigitsFile);
  // The strip holds its glyphs side by side, so a picture 240 wide gives glyphs of 240 / 12 = 20.
  // The probe is measured and not added to the tree.
  const engine::Size size = probe->getContentSize();
  powerLabel = engine::LabelAtlas::create(text, kDigitsFile, static_cast<unsigned>(size.width / kDigitGlyphs),
                                          static_cast<unsigned>(size.height), '0');
  if (powerLabel == nullptr) return;
  powerLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  const engine::Size& own = getContentSize();
  powerLabel->setPosition(own.width * 0.5f, own.height * 0.5f);
  addChild(powerLabel);
}

void StagePetSkillIconProgress::setPercentage(float fraction, bool animated) {
  const float percentage = std::clamp(fraction * 100.f, 0.f, 100.f);
  // Needed before a jump too: a sweep still running would overwrite the new percentage on its next
  // step.
  progress->stopActionByTag(kSweepActionTag);
  if (!animated) {
    progress->setPercentage(percentage);
    refreshReadyMark();
    return;
  }
  // The mark is refreshed 0.5 + 0.2 = 0.7 s after the start, once the ring has arrived. If another
  // change stops this sweep, its callback is dropped and the newer call refreshes the mark.
  engine::Action* sweep = engine::Sequence::create(engine::ProgressTo::create(kSweepDuration, percentage),
                                                   engine::DelayTime::create(kReadyDelay),
                                                   engine::CallFunc::create([this] { refreshReadyMark(); }));
  sweep->setTag(kSweepActionTag);
  progress->runAction(sweep);
}

void StagePetSkillIconProgress::refreshReadyMark() {
  engine::Node* mark = layout->getChildById(kReadyWidget);
  if (mark == nullptr) return;
  const PetData* data = petData(petId);
  // Judged by the pet's current energy, not by the ring, so energy spent during a sweep keeps the
  // mark hidden when the sweep ends.
  mark->setVisible(data != nullptr && data->energy >= data->maxEnergy);
}

void StagePetSkillIconProgress::onPetEnergyChanged(int changedPetId, int oldEnergy, int newEnergy) {
  if (changedPetId != petId) return;
  const PetData* data = petData(petId);
  if (data == nullptr) return;
  // Gains sweep and losses jump: with a maximum of 80, going from 40 to 60 sweeps to 75 percent,
  // while going from 80 to 0 empties the ring at once.
  setPercentage(energyFraction(newEnergy, data->maxEnergy), newEnergy >= oldEnergy);
}

void StagePetSkillIconProgress::onEnter() {
  engine::Node::onEnter();
  PetManager::petMgr()->addView(this);
}

void StagePetSkillIconProgress::onExit() {
  PetManager::petMgr()->removeView(this);
  engine::Node::onExit();
}
