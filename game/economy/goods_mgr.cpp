// Grants goods (currencies, props, pets, extra steps) to the models that own them.
#include "economy/goods_mgr.h"

#include "economy/prop_manager.h"
#include "economy/user_info.h"
#include "engine/core/log.h"
#include "pet/pet_manager.h"
#include "stage/stage_data_mgr.h"
#include "storage/goods_data.h"

GoodsMgr* GoodsMgr::theMgr() {
  static GoodsMgr* instance = new GoodsMgr();
  return instance;
}

void GoodsMgr::addGoods(const GoodsData& goods) {
  UserInfo* info = UserInfo::theInfo();
  switch (goods.kind) {
    case 0:
      info->setDiamond(info->getDiamond() + goods.amount);
      break;
    case 1:
      info->setFood(info->getFood() + goods.amount);
      break;
    case 2:
      // Bought or won strength may go past the maximum; only the timed refill stops there.
      info->setStrength(info->getStrength() + goods.amount);
      break;
    case 3:
      info->setRuneStone(info->getRuneStone() + goods.amount);
      break;
    case 4:
      info->setKey(info->getKey() + goods.amount);
      break;
    case 5: {
      PropManager* props = PropManager::propMgr();
      props->setPropItemAmount(goods.itemId, props->getPropItemAmount(goods.itemId) + goods.amount);
      break;
    }
    case 6:
      PetManager::petMgr()->addNewPet(goods.itemId);
      break;
    case 7: {
      // Fewer steps used means more steps left in the running stage.
      StageDataMgr* stage = StageDataMgr::theMgr();
      stage->setCurStep(stage->curStep - goods.amount);
      break;
    }
    default:
      ZS_LOG_WARN("GoodsMgr: goods kind %d grants nothing", goods.kind);
      break;
  }
}

void GoodsMgr::addGoods(const std::vector<GoodsData>& goods) {
  for (const GoodsData& one : goods) addGoods(one);
}
