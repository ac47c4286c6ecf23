// The shared controllers on a scene's entry.
#include "Source/Scene/Main/SceneControllers.h"

#include "Display/Functional/MatchRemindController.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/Scene/Main/GameSceneSeams.h"

void attachBagAndMatchReminds(cocos2d::ui::Widget* pRoot, LMUILayerBase* pLayer) {
  if (ILMBagController* bag = GameSceneServices::bagController) {
    bag->setRootWidget(pRoot, 0, pLayer);
    bag->refreshBagDialog();
  }
  if (CMatchRemindController* reminds = CMatchRemindController::getInstance()) {
    reminds->setParent(pLayer, 0);
    reminds->initReminds();
  }
}
