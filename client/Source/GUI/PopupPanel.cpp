// Popup panels: requests to the popup queue.
#include "Source/GUI/PopupPanel.h"

#include "Source/GUI/PopupPanelManager.h"

// The manager must forget the panel before its memory goes; without a manager there is nothing to
// undo.
LMPopupPanelBase::~LMPopupPanelBase() {
  if (LMPopupPanelManager* manager = LMPopupPanelManager::peekInstance()) manager->forgetPanel(this);
}

void LMPopupPanelBase::requestShow() {
  if (LMPopupPanelManager* manager = LMPopupPanelManager::getInstance()) manager->addPanel(this);
}

void LMPopupPanelBase::hidePanel() {
  // The panel's own hiding comes first and happens even without a manager, which is told of the
  // close afterwards.
  onHide();
  if (LMPopupPanelManager* manager = LMPopupPanelManager::getInstance()) manager->onPanelClosed(this);
}

LMPopupPanelNormal::~LMPopupPanelNormal() {
  if (LMPopupPanelManager* manager = LMPopupPanelManager::peekInstance()) manager->forgetNormalPanel(this);
}

// Normal panels use the manager's separate add, close and forget calls throughout.
void LMPopupPanelNormal::requestShow() {
  if (LMPopupPanelManager* manager = LMPopupPanelManager::getInstance()) manager->addNormalPanel(this);
}

void LMPopupPanelNormal::hidePanel() {
  onHide();
  if (LMPopupPanelManager* manager = LMPopupPanelManager::getInstance()) manager->onNormalPanelClosed(this);
}
