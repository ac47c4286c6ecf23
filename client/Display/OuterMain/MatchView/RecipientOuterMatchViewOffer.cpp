// The match panel's offline offer of the tournament series: the invitation with the ticket
// holder's name, the ticket's details with their QR code, saving that code to the desktop as a
// picture to show at the venue, and the ticket activation reply that opens the offer.
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/MatchDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/QRCodeImage.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/WidgetCache.h"
#include "Display/OuterMain/MatchView/RecipientOuterMatchView.h"
#include "engine/core/sprites/CCSprite.h"
#include "engine/core/textures/CCImage.h"
#include "engine/core/textures/CCTexture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/SaveFileDialog.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

// Outer-game texts of the offer.
constexpr uint32_t kOfferTextQRFormat = 284;
// onActiveTicketRsp puts the result number directly after this text, so its wording has to read
// well with digits at the end.
constexpr uint32_t kOfferTextActivateFailed = 287;
constexpr uint32_t kOfferTextSavedTitle = 289;
constexpr uint32_t kOfferTextSavedBody = 290;
constexpr uint32_t kOfferTextTicketUsed = 292;
constexpr uint32_t kOfferTextDesc = 449;
constexpr uint32_t kOfferTextQRDesc = 450;
constexpr uint32_t kOfferTextTitle = 451;
// The activation result that has its own text.
constexpr int kResultTicketUsed = 16008;
// The QR sprite's size within its frame.
constexpr float kOfferQRScale = 0.9f;
// The QR sprite's tag in its frame: a code shown again replaces the one before.
constexpr int kOfferQRTag = 284;

// Neither the data manager nor its outer-game data is checked for null here, so both must exist
// before any text of the offer is asked for.
std::string OfferText(uint32_t id) { return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(id); }

// A child that is missing or is not a Label is passed over silently, because the cast then yields
// null. A layout lacking one label therefore still gets its other texts.
void OfferLabel(Widget* pParent, const char* szName, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindNamedWidget(pParent, szName))) label->setText(text);
}

// The parameter lives on this stack frame: a handler that needs the texts after SendEvent returns
// has to copy them.
void OfferDialog(const std::string& title, const std::string& body = std::string()) {
  LMFramework::LMEventParamBase param;
  param.strParam1 = title;
  param.strParam2 = body;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LOCAL_UI_SHOW_DIALOG, &param);
}

}  // namespace

// Leaves m_pInvitation either null or retained with its three buttons bound. A second call returns
// at once while the panel is held, so callers may run it before each use.
void CRecipientOuterMatchView::loadWidgetResource() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientOuterMatchView::loadWidgetResource");
  if (m_pInvitation || !m_pProvider) return;
  cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
  // The provider's tree is searched first, so a panel that already hangs there is adopted and no
  // second one is built from the layout.
  Widget* offer = dynamic_cast<cocos2d::ui::Layout*>(FindNamedWidget(m_pProvider->getWidget(), kOfferPanel));
  if (!offer) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s m_pInvitation null", "NDisplay::CRecipientOuterMatchView::loadWidgetResource");
    CWidgetCache* cache = CWidgetCache::getInstance();
    // The body is tested before the layout is built, so no panel is created that would have
    // nowhere to hang.
    offer = cache && body ? dynamic_cast<cocos2d::ui::Layout*>(cache->createWidgetFromJsonFile(kOfferLayout)) : nullptr;
    if (!offer) return;
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s m_pInvitation loaded",
           "NDisplay::CRecipientOuterMatchView::loadWidgetResource");
    // Hidden before it joins the tree; initRVQOfferView shows it once it has found a ticket to
    // fill in.
    offer->setVisible(false);
    addFullScreenWidget(offer);
    body->addChild(offer);
  }
  m_pInvitation = offer;
  // This reference is separate from the parent's. It keeps the pointer valid if the panel leaves
  // the tree, and closeOffer gives it back.
  m_pInvitation->retain();
  BindTouch(this, FindNamedWidget(offer, "Btn_CheckInvitation"),
            toucheventselector(CRecipientOuterMatchView::onOfferCheckTouch));
  BindTouch(this, FindNamedWidget(offer, "Btn_Download"),
            toucheventselector(CRecipientOuterMatchView::onOfferDownloadTouch));
  BindTouch(this, FindNamedWidget(offer, "Btn_Close"), toucheventselector(CRecipientOuterMatchView::onOfferCloseTouch));
}

// Reached both from the show event and from a successful activation. It reads the stored ticket
// rather than anything in the event, so the ticket data must be up to date before either one
// arrives.
void CRecipientOuterMatchView::initRVQOfferView() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientOuterMatchView::initRVQOfferView");
  loadWidgetResource();
  const TOfflineTicketInfo& ticket = LMMatchDataManager::getInstance()->getOfflineTicketInfo();
  // Both a positive ticket count and a holder's name are required. Otherwise a panel just made by
  // the call above stays hidden and the QR code is not rebuilt.
  if (ticket.iTicketNum <= 0 || ticket.strName.empty()) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, show m_pInvitation", "NDisplay::CRecipientOuterMatchView::initRVQOfferView");
  // Comes before the panel check, so the image for the download is rebuilt even when the layout
  // could not be loaded.
  genQRCode();
  if (!m_pInvitation) return;
  bringToFront(m_pInvitation);
  m_pInvitation->setVisible(true);
  onResize();
  // The ticket's details start folded away each time the offer is shown; onOfferCheckTouch opens
  // them.
  ShowWidget(FindNamedWidget(m_pInvitation, "Pnl_Message"), false, "Pnl_Message");
  const std::string index = std::to_string(ticket.iTicketIndex);
  Widget* invitation = FindNamedWidget(m_pInvitation, "Pnl_Invitation");
  OfferLabel(invitation, "Lbl_PlayerName", ticket.strName);
  OfferLabel(invitation, "Lbl_Desc", OfferText(kOfferTextDesc));
  OfferLabel(invitation, "Label_Title", OfferText(kOfferTextTitle));
  OfferLabel(FindNamedWidget(m_pInvitation, "Pnl_Message"), "Lbl_Desc_QRCode", OfferText(kOfferTextQRDesc));
  // Four rows each have a child named Lbl_Content, so the search starts from the row; starting
  // from the whole panel could not tell them apart.
  OfferLabel(FindNamedWidget(m_pInvitation, "Pnl_MsgID"), "Lbl_Content", index);
  OfferLabel(FindNamedWidget(m_pInvitation, "Pnl_MsgName"), "Lbl_Content", ticket.strName);
  OfferLabel(FindNamedWidget(m_pInvitation, "Pnl_MsgPIN"), "Lbl_Content", ticket.strIDCard);
  OfferLabel(FindNamedWidget(m_pInvitation, "Pnl_MsgPhone"), "Lbl_Content", ticket.strPhone);
  OfferLabel(m_pInvitation, "Lbl_ID", index);
}

// Turns the ticket into text, the text into an image kept for the download, and the image into a
// sprite inside the frame. Without a panel or a frame it stops after the image, which can still be
// saved.
void CRecipientOuterMatchView::genQRCode() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientOuterMatchView::genQRCode");
  const TOfflineTicketInfo& ticket = LMMatchDataManager::getInstance()->getOfflineTicketInfo();
  // The format is downloaded: filled through the checked formatter, never used as a format.
  std::string text =
      StringUtil::formatText(OfferText(kOfferTextQRFormat),
                             {std::to_string(ticket.iTicketIndex), ticket.strName, ticket.strIDCard, ticket.strPhone});
  // The limit counts bytes, not characters: 259 bytes pass whole, while 260 or 300 are cut to 259.
  if (text.size() >= 260) text.resize(259);
  // The old image is released just before the pointer is overwritten. If creation fails the member
  // becomes null, not stale, and the download button then does nothing.
  if (m_pQRImage) m_pQRImage->release();
  m_pQRImage = createQRCodeImage(text, kOfferQRModule, kOfferQRMargin);
  if (!m_pQRImage) return;
  Widget* frame = m_pInvitation ? FindNamedWidget(m_pInvitation, "Img_QRCode") : nullptr;
  if (!frame) return;
  auto* texture = new cocos2d::CCTexture2D();
  const bool made = texture->initWithImage(m_pQRImage);
  if (made) {
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::createWithTexture(texture);
    if (sprite) {
      sprite->setScale(kOfferQRScale);
      frame->removeNodeByTag(kOfferQRTag);
      frame->addNode(sprite, 0, kOfferQRTag);
    }
  }
  // Balances the new above on every path. A sprite made from the texture holds its own reference,
  // so the texture lives on with the sprite and is freed here when none was made.
  texture->release();
}

int CRecipientOuterMatchView::onShowRVQOffer(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "NDisplay::CRecipientOuterMatchView::onShowRVQOffer");
  initRVQOfferView();
  return 0;
}

// Zero opens the offer, a used ticket gets its own text, and any other result is shown as a
// number; -1, for example, appears as 4294967295. A parameter of another type is ignored.
void CRecipientOuterMatchView::onActiveTicketRsp(LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return;
  const int result = param->m_nResultID;
  if (result == 0) {
    initRVQOfferView();
    return;
  }
  if (result == kResultTicketUsed) {
    OfferDialog(OfferText(kOfferTextTicketUsed));
    return;
  }
  // The code as the server's unsigned number: a negative one reads as its 32-bit value.
  OfferDialog(OfferText(kOfferTextActivateFailed) + std::to_string(static_cast<uint32_t>(result)));
}

// Acts on the end of a touch only, so one press flips the details once instead of once per touch
// phase.
void CRecipientOuterMatchView::onOfferCheckTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pInvitation) return;
  if (Widget* message = FindNamedWidget(m_pInvitation, "Pnl_Message")) message->setVisible(!message->isVisible());
}

void CRecipientOuterMatchView::onOfferDownloadTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pQRImage) return;
  // Saved only where the player has a desktop folder; the tips come all the same.
  const std::string desktop = lm::DesktopDir();
  if (!desktop.empty()) {
    // The file name is fixed, so saving again, even for another ticket, goes to the same path.
    const std::string path = desktop + "/" + kOfferQRFileName;
    if (!m_pQRImage->saveToFile(path.c_str(), true))
      LM_LOG(NOVA::LOG_ERROR, "GAME", "the QR code could not be saved to %s", path.c_str());
  } else {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s", "the QR code was not saved: no desktop folder");
  }
  OfferDialog(OfferText(kOfferTextSavedTitle), OfferText(kOfferTextSavedBody));
}

void CRecipientOuterMatchView::onOfferCloseTouch(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || !m_pInvitation) return;
  closeOffer();
}

// Keeps m_pQRImage, which releaseOffer or the next genQRCode lets go. With m_pInvitation null
// again, the next loadWidgetResource looks for the panel or builds it afresh.
void CRecipientOuterMatchView::closeOffer() {
  if (!m_pInvitation) return;
  removeFullScreenWidget(m_pInvitation);
  m_pInvitation->removeFromParent();
  // Our reference goes last: the two calls above still need a live widget, and leaving the parent
  // drops the parent's reference.
  m_pInvitation->release();
  m_pInvitation = nullptr;
}

// Both pointers are null afterwards, so a repeated call does nothing.
void CRecipientOuterMatchView::releaseOffer() {
  closeOffer();
  if (m_pQRImage) {
    m_pQRImage->release();
    m_pQRImage = nullptr;
  }
}

}  // namespace NDisplay
