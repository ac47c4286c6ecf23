#include "Display/InGameMain/RecipientAvatarAtDesk.h"

#include <algorithm>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/TableAccess.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/ResizeManager.h"
#include "Source/Avatar/AvatarBase.h"
#include "Source/Avatar/AvatarDeskManager.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

const char* const kAvatarImages[3] = {"Img_SelfAvar", "Img_RightAvar", "Img_LeftAvar"};
const char* const kInfoImages[3] = {"Img_Selfxinxi_playing", "Img_Rightxinxi_playing", "Img_Leftxinxi_playing"};
const char* const kInfoPanels[3] = {"Panel_SelfInfo", "Panel_Rightinformation", "Panel_Leftinformation"};

// The seats show their figures at 0.6 (the figures are drawn for a table half again as large as
// the layout) on a table 840 high or higher. A lower one (720 high in a 1280 x 720 window) has no
// room for the left figure between the mission button and the own figure, standing on the bottom
// bar, at that scale: its seats show them smaller. The bar and the buttons keep their sizes
// while the table shrinks, so the figures shrink faster than the table: in proportion to its
// height less kFixedHeight (0.79 of the full scale on a table 720 high, 0.96 on one 810 high).
constexpr float kSeatScale = 0.6f;
constexpr float kFullSeatScaleHeight = 840.f;
constexpr float kFixedHeight = 280.f;
constexpr float kLeastSeatScale = 0.2f;

// A seat with a player: a uin.
bool hasPlayer(const LMPlayerData* player) { return player && player->m_uUin != 0; }

}  // namespace

Widget* CRecipientAvatarAtDesk::getAvatarImage(int nViewChair) const {
  return nViewChair >= 0 && nViewChair < 3 ? m_pAvatarImages[nViewChair] : nullptr;
}

void CRecipientAvatarAtDesk::setProvider(IProvider* pProvider) {
  m_pProvider = pProvider;
  m_pDeskManager = LMAvatarDeskManager::getInstancePtr();
  Widget* root = pProvider ? pProvider->getWidget() : nullptr;
  Widget* container = FindNamedWidget(root, "Panel_Container");
  for (int i = 0; i < 3; ++i) {
    m_pAvatarImages[i] = FindNamedWidget(container, kAvatarImages[i]);
    m_pInfoImages[i] = FindNamedWidget(container, kInfoImages[i]);
    m_pInfoBackgrounds[i] = FindNamedWidget(FindNamedWidget(container, kInfoPanels[i]), "Img_infoBackground");
  }
  Widget* body = pProvider ? pProvider->getBody(1) : nullptr;
  for (int i : {0, 2, 1}) {
    if (!body) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_TOUCHEVENT_BY_PARAM_AND_FUNC]: pBaseWidget NULL!");
      continue;
    }
    Widget* info = FindNamedWidget(body, kInfoImages[i]);
    if (!info) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SET_COMMON_TOUCHEVENT]: wgt NULL");
      continue;
    }
    info->addTouchEventListener(this, toucheventselector(CRecipientAvatarAtDesk::onTouchInfo));
    // The seat's information area is the touched image wherever the layout holds it.
    if (!m_pInfoImages[i]) m_pInfoImages[i] = info;
  }
}

void CRecipientAvatarAtDesk::onEnter() {
  CRecipient::onEnter();
  LMPlayerData* self = playerAt(0);
  if (m_pDeskManager && hasPlayer(self))
    m_pDeskManager->avatarDeskEvent(0, self->GetAvatarID(), m_pAvatarImages[0], true, true);
}

void CRecipientAvatarAtDesk::onResize() {
  CRecipient::onResize();
  // The manager's client size is the window's table even before the root is laid out to it:
  // the own figure is seated, and its desk sized to its seat, before the first resize.
  const float height = CResizeManager::getInstance()->getClientSize().height;
  const float share = (height - kFixedHeight) / (kFullSeatScaleHeight - kFixedHeight);
  const float scale = height > 0.f ? kSeatScale * std::clamp(share, kLeastSeatScale, 1.f) : kSeatScale;
  for (Widget* seat : m_pAvatarImages)
    if (seat) seat->setScale(scale);
}

void CRecipientAvatarAtDesk::registerEvents() {
  subscribeEvent(LM_EV_LGE_AVATAR_CHANGE, this, &CRecipientAvatarAtDesk::onLogicAvatarChange);
}

bool CRecipientAvatarAtDesk::onEvent(int nType, int nEventID, LMFramework::LMEventParam*) {
  if (nType != LM_EV_TP_MODULE_LOCAL || !m_pDeskManager) return true;
  if (nEventID == LOCAL_EVENT_RECIPIENT_RESULT_START) {
    for (int chair = 0; chair < 3; ++chair) m_pDeskManager->updateAvatarLeftCardCound(chair, 0);
  } else if (nEventID == LOCAL_EVENT_RECIPIENT_CLEAR_TABLE) {
    m_pDeskManager->leaveTable(2);
    m_pDeskManager->leaveTable(1);
  }
  return true;
}

void CRecipientAvatarAtDesk::onLogicAvatarChange(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "NDisplay::CRecipientAvatarAtDesk::onLogicAvatarChange");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param || !m_pDeskManager) return;
  const int chair = static_cast<int>(param->unParam1 & 0xFF);
  if (chair > 2) return;
  LMPlayerData* player = playerAt(chair);
  if (!hasPlayer(player)) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "refreshAllPlayerUI: pPlayer->m_nPlayerState = %d", player->m_nPlayerState);
  const int avatar = player->GetAvatarID();
  if (!m_pDeskManager->IsRightAvatarAlreadyInPostion(chair, avatar)) m_pDeskManager->leaveTable(chair);
  m_pDeskManager->avatarDeskEvent(chair, avatar, m_pAvatarImages[chair], true, true);
}

int CRecipientAvatarAtDesk::chairOf(const cocos2d::CCObject* pSender) const {
  if (!pSender) return kNoChair;
  for (int i = 0; i < 3; ++i)
    if (pSender == m_pInfoImages[i] || pSender == m_pInfoBackgrounds[i]) return i;
  return kNoChair;
}

void CRecipientAvatarAtDesk::onTouchInfo(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType) {
  int id = 0;
  if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_IN)
    id = LM_EV_UIE_SHOW_PERSONAL_INFO;
  else if (nType == cocos2d::ui::TOUCH_EVENT_HOVER_OUT)
    id = LM_EV_UIE_HIDE_PERSONAL_INFO;
  else
    return;
  LMFramework::LMEventParamBase param;
  param.nParam1 = chairOf(pSender);
  if (auto* widget = dynamic_cast<Widget*>(pSender)) {
    param.fParam1 = widget->getTouchMovePos().x;
    param.fParam2 = widget->getTouchMovePos().y;
  }
  CEventManager::GetInstancePtr()->SendEvent(id, &param);
}

}  // namespace NDisplay
