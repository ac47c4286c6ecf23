// The ranked final boards' common life cycle.
#include "Display/CommonRecipient/CompetitiveFinal/CompetitiveFinalBase.h"

#include "engine/ui/Widget.h"

namespace NDisplay {

void CCompetitiveFinalBase::setOwner(CRecipientCompetitiveFinal* pOwner, int) { m_pOwner = pOwner; }

void CCompetitiveFinalBase::show() {
  onBeforeShow();
  if (!m_pRoot) return;
  if (cocos2d::CCNode* parent = m_pRoot->getParent()) {
    // Taken off without clean-up (its actions go on) and added back: drawn above its siblings.
    m_pRoot->retain();
    parent->removeChildForReattach(m_pRoot);
    parent->addChildForReattach(m_pRoot);
    m_pRoot->release();
  }
  m_pRoot->setVisible(true);
}

void CCompetitiveFinalBase::hide() {
  if (m_pRoot) m_pRoot->setVisible(false);
}

}  // namespace NDisplay
