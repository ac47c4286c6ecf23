// The shared controllers on a scene's entry.
#include "Source/Scene/Main/SceneControllers.h"

#include "Display/Functional/MatchRemindController.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/Scene/Bag/BagController.h"
#include "Source/Scene/Main/GameSceneSeams.h"

namespace {

// The scenes' seam to the bag's one controller, registered before main; the controller is made
// on first use.
class BagControllerSeam : public ILMBagController {
public:
  BagControllerSeam() {
    if (!GameSceneServices::bagController) GameSceneServices::bagController = this;
  }
  bool setRootWidget(cocos2d::ui::Widget* pRoot, int nFlag, LMUILayerBase*) override {
    return LMBagController::getInstance()->bindScene(pRoot, nFlag, 0);
  }
  void refreshBagDialog() override { LMBagController::getInstance()->refreshBagTabs(); }
  void closeBag() override { LMBagController::getInstance()->closeAndRelease(); }
};

BagControllerSeam g_bagControllerSeam;

}  // namespace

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
