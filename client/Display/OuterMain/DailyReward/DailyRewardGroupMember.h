// The common part of the daily-reward window's two views: the sign-in data they read, and the
// panel, provider and window they were initialised with.
#pragma once

#include <string>

#include "Display/OuterMain/DailyRewardViews.h"
#include "engine/core/base/CCObject.h"

class CDailyRewardData;

class CDailyRewardGroupMember : public cocos2d::CCObject, public IDailyRewardMember {
public:
  // The data is the window's (not owned).
  explicit CDailyRewardGroupMember(CDailyRewardData* pData) : m_pData(pData) {}
  ~CDailyRewardGroupMember() override = default;

  // Keeps the three (none owned).
  void init(cocos2d::ui::Widget* pRoot, NDisplay::IProvider* pProvider, IRecipientOuterDailyReward* pOwner) override;

  // The configured name of the item, or an empty text.
  std::string getItemName(int nItemId) const;

  CDailyRewardData* getData() const { return m_pData; }
  cocos2d::ui::Widget* getRoot() const { return m_pRoot; }
  NDisplay::IProvider* getProvider() const { return m_pProvider; }
  IRecipientOuterDailyReward* getOwner() const { return m_pOwner; }

protected:
  CDailyRewardData* m_pData = nullptr;
  cocos2d::ui::Widget* m_pRoot = nullptr;
  NDisplay::IProvider* m_pProvider = nullptr;
  IRecipientOuterDailyReward* m_pOwner = nullptr;
  const std::string m_strEmpty;
};
