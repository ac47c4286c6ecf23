// The announcer of a round's wild ranks: hides any wild shown before, tells the reveal where
// the wild card flies (the bottom-bar panel that will show it) and asks for the reveal; when the
// reveal's first part has ended it redraws the visible hands with their wild marks, or, for the
// extra wild of two-wild play, reports its end and releases the table messages held meanwhile.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class LMCardPanel;
}
}  // namespace cocos2d

namespace NDisplay {

class CRecipientShowWild : public cocos2d::CCObject, public CRecipient {
public:
  CRecipientShowWild() = default;

  const char* getName() const override { return "class NDisplay::CRecipientShowWild"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  // Leaving while the extra wild holds the table messages releases them.
  void onExit() override;
  void registerEvents() override;

  void onShowWildRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onShowWildAnimPreEnd(int nEventID, LMFramework::LMEventParam* pParam);

private:
  void refreshHandsWithWild();
  void endSecondWildAnim();

  cocos2d::ui::LMCardPanel* m_pCardPanels[3] = {};
  bool m_bExtraHeld = false;
};

}  // namespace NDisplay
