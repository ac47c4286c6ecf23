// Carries the red-dot reminders into the running scene: each reminder item names a widget of the
// scene's tree, which is shown while the item is on, gets the item's bubble text (sized to it
// when the item asks) and its animation, and every change is announced with 100185 for panels
// that draw dots of their own. Items whose widget the scene lacks wait for a scene that has it.
// The lobby and every table mode make one; the one of the scene entered last also keeps the
// top layer that draws the top items above everything else.
#pragma once

#include "Display/Logic/Recipient.h"

class LMDelayVisitPanel;
class TRemindWareItem;

namespace NDisplay {

class CRecipientRemindWare : public CRecipient {
public:
  static constexpr const char* kBubbleLabel = "Lbl_Content";
  static constexpr const char* kBubbleBody = "Img_Body";
  // The bubble's body: never narrower than this, else the text and a margin.
  static constexpr float kBodyMinWidth = 138.f;
  static constexpr float kBodyTextLimit = 112.f;
  static constexpr float kBodyMargin = 26.f;
  static constexpr int kTopLayerBody = 1;

  CRecipientRemindWare() = default;
  // Lets the shared top layer go when this recipient built it.
  ~CRecipientRemindWare() override;

  const char* getName() const override { return "class NDisplay::CRecipientRemindWare"; }
  // The base's enter, then every animated item pending again, to be replayed in this scene.
  void onEnter() override;
  // The pending items, then the top layer.
  void onEnterFinish() override;
  void registerEvents() override;

  // 100186: every item of the table, the pending list left as it is.
  int checkAllItems(int nEventID, LMFramework::LMEventParam* pParam);
  // 100355: the pending items; those shown leave the list.
  int checkPendingItems(int nEventID, LMFramework::LMEventParam* pParam);
  void buildTopLayer();

  // The shared top layer (null before the first scene entered).
  static LMDelayVisitPanel* getTopLayer() { return s_pTopLayer; }

private:
  // Shows or hides the item's widget and announces it; false when the scene has no such widget.
  bool showItem(TRemindWareItem* pItem, bool bAutoSize);
  void fillBubble(TRemindWareItem* pItem, bool bAutoSize);

  static LMDelayVisitPanel* s_pTopLayer;       // retained while shared
  static CRecipientRemindWare* s_pTopBuilder;  // the recipient that built it
};

}  // namespace NDisplay
