// The bag's controller: loads the bag layout into the running scene and opens it on a tab.
#include "Source/Scene/Bag/BagController.h"

#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/Provider.h"
#include "Source/Scene/SceneManager.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/ActionManager.h"
#include "engine/ui/reader/GUIReader.h"
#include "sdk/Log/LMLog.h"

LMBagController* LMBagController::getInstance() {
  static LMBagController controller;
  return &controller;
}

LMBagController::~LMBagController() {
  if (m_pBagWidget != nullptr) m_pBagWidget->release();
}

bool LMBagController::openBag(int nTab) {
  // A panel whose scene went away has no parent any more: it goes into the scene running now.
  if (m_pBagWidget != nullptr && m_pBagWidget->getParent() == nullptr) closeBag();
  if (m_pBagWidget == nullptr) {
    LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
    NDisplay::CProvider* provider = scenes != nullptr ? scenes->getCurrentProvider() : nullptr;
    cocos2d::ui::Widget* root = provider != nullptr ? provider->getWidget() : nullptr;
    if (root == nullptr) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMBagController::openBag no scene to open the bag in");
      return false;
    }
    cocos2d::ui::Widget* parent = NDisplay::FindNamedWidget(root, kParentPanel);
    if (parent == nullptr) parent = root;
    cocos2d::ui::Widget* bag = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayoutFile);
    if (bag == nullptr) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMBagController::openBag cannot read %s", kLayoutFile);
      return false;
    }
    bag->retain();
    m_pBagWidget = bag;
    parent->addChild(bag);
  }
  m_nOpenTab = nTab;
  m_pBagWidget->setVisible(true);
  cocos2d::extension::ActionManager::shareManager()->playActionByName(kLayoutName, kOpenAction);
  return true;
}

void LMBagController::closeBag() {
  m_nOpenTab = -1;
  if (m_pBagWidget == nullptr) return;
  cocos2d::ui::Widget* bag = m_pBagWidget;
  m_pBagWidget = nullptr;
  bag->removeFromParent();
  bag->release();
}
