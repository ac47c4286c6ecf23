// What the touch handlers receive beside the touch: carries nothing here, made by the
// dispatcher for each delivery.
#pragma once

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCEvent : public CCObject {};

}  // namespace cocos2d
