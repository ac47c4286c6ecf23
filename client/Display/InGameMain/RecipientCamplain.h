// The table's player report: places the report form's layout in the table, binds the report
// panel to it, opens it for the chair a request names, and shows the result of a sent report in
// a tips dialog. Requests come from the personal information panel and the result boards.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"

class LMCheatReportPanel;

namespace NDisplay {

class CRecipientCamplain : public CRecipient {
public:
  static constexpr const char* kLayoutPath = "image/UI/Tips_1/Panel_jubao.json";
  static constexpr const char* kResultLayout = "image/UI/Tips_1/Panel_jubaochenggong.json";
  static constexpr uint32_t kStrAccepted = 273;
  static constexpr uint32_t kStrRefused = 274;

  CRecipientCamplain() = default;
  ~CRecipientCamplain() override;

  const char* getName() const override { return "class NDisplay::CRecipientCamplain"; }
  void init(IProvider* pProvider) override;
  void onExit() override;
  void onResourceReady(std::string strResource) override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  using CRecipient::onEvent;
  void registerEvents() override;

  void onShowComplain(LMFramework::LMEventParam* pParam);
  void onCheatReportRsp(int nEventID, LMFramework::LMEventParam* pParam);

  LMCheatReportPanel* getCheatReportPanel() const { return m_pCheatReportPanel; }

private:
  void buildReportPanel();
  void releasePanel();

  cocos2d::ui::Widget* m_pRootJubao = nullptr;        // in the table, not owned
  LMCheatReportPanel* m_pCheatReportPanel = nullptr;  // retained
};

}  // namespace NDisplay
