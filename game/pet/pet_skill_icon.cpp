// The skill icon of one pet (see pet_skill_icon.h).
#include "pet/pet_skill_icon.h"

#include <string>

#include "engine/core/log.h"
#include "engine/nodes/label_atlas.h"
#include "engine/render/texture_cache.h"
#include "pet/pet_manager.h"

// Builds the icon in one pass: the pet's picture first, then for two kinds a power label centred
// on it. A missing pet or label still counts as success, so the caller gets a usable node.
PetSkillIcon* PetSkillIcon::create(int id) { return engine::createAndInit<PetSkillIcon>(id); }

bool PetSkillIcon::init(int id) {
  if (!engine::Sprite::init()) return false;
  petId = id;
  const PetEntity* pet = PetManager::petMgr()->getPetById(id);
  if (!pet) {
    ZS_LOG_WARN("PetSkillIcon: no pet %d", id);
    return true;
  }
  const PetData& data = pet->getPetData();
  // Comes before the label because the centre is computed from the picture's size.
  initWithFile(data.skillIcon);

  std::string text;
  if (data.kind == kPetKindTiger) {
    // In character order ':' and ';' follow '9', so counted from '0' they pick glyphs 10 and 11 of
    // the row; a power of 25 becomes ":25".
    text = ":" + std::to_string(data.skillPower);
  } else if (data.kind == kPetKindDragon) {
    text = ";" + std::to_string(data.skillPower);
  } else {
    return true;
  }
  const auto digits = engine::TextureCache::instance().addImage(kPowerDigitsFile);
  powerLabel = engine::LabelAtlas::create(text, kPowerDigitsFile, static_cast<unsigned>(digits->width() / kPowerDigitGlyphs),
                                          static_cast<unsigned>(digits->height()), '0');
  if (!powerLabel) return true;
  powerLabel->setAnchorPoint({0.5f, 0.5f});
  const engine::Size& size = getContentSize();
  powerLabel->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(powerLabel);
  return true;
}
