// The base of the stage mask's touch strategies (see mask_operator.h).
#include "stage_view/mask_operator.h"

bool MaskOperator::onTouchBegan(engine::Touch*) { return true; }
