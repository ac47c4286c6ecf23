// A small rank-tier world for the ranked screens' tests: a tier table of four groups (three,
// four, five, seven and two stars a tier), the groups' display texts (group 1 with an animated
// base document that has a "_start" and a loop timeline, the others with static bases only),
// timeline documents written at test time, and the badge widgets ("Img_FightDuan" with icon,
// base, names and star panels) described for the layout builder.
#pragma once

#include <string>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/DataManager.h"
#include "support/LayoutBuilder.h"
#include "support/TempDir.h"

namespace fightduankit {

// Tiers: 11 and 12 (group 1, three and four stars), 21 (group 2, five), 31 (group 3, seven),
// 41 (group 4, two).
struct Tier {
  int id;
  int total;
};
constexpr Tier kTiers[] = {{11, 3}, {12, 4}, {21, 5}, {31, 7}, {41, 2}};
constexpr const char* kAnimBase = "image/CCB/CCBEffect/duanbase_g1.ccbi";
// Fight points one star needs in each tier; score one star needs.
constexpr int kPointsPerStar = 100;
constexpr int kScorePerStar = 50;

inline std::string GroupIcon(int group) { return "image/Icon/Duan/icon_" + std::to_string(group) + ".png"; }
inline std::string GroupBase(int group) { return "image/Icon/Duan/base_" + std::to_string(group) + ".png"; }
inline std::string TierName(int tier, int star) { return "T" + std::to_string(tier) + "s" + std::to_string(star); }

// A timeline document with the named timelines of the given length.
inline void WriteDocument(lmtest::TempDir& dir, const std::string& path, std::initializer_list<std::string> timelines,
                          float seconds) {
  std::string sequences;
  int id = 0;
  for (const std::string& name : timelines) {
    sequences += std::string(id ? "," : "") + "{\"name\":\"" + name + "\",\"id\":" + std::to_string(id) +
                 ",\"duration\":" + std::to_string(seconds) + ",\"autoPlay\":false,\"callbacks\":[]}";
    ++id;
  }
  dir.write(path,
            "{\"root\":{\"class\":\"CCNode\",\"name\":\"doc\",\"children\":[{\"class\":\"CCLayerColor\","
            "\"size\":[20,20]}]},\"sequences\":[" +
                sequences + "]}");
}

// Fills the data store's tier table and display texts; writes the animated base of group 1.
inline void FillTiers(lmtest::TempDir& dir) {
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  ranked->m_vecFightDuan.clear();
  for (const Tier& tier : kTiers)
    for (int star = 0; star <= tier.total; ++star) {
      FightDuanEntry entry;
      entry.iFightDuanID = tier.id;
      entry.iFightStar = star;
      entry.strName = TierName(tier.id, star);
      entry.iExtra1 = tier.total;
      entry.iExtra2 = kScorePerStar;
      entry.iExtra3 = kPointsPerStar;
      ranked->m_vecFightDuan.push_back(entry);
    }
  for (int group = 1; group <= 4; ++group) {
    FightDisplayEntry display;
    const char* const kGroupNames[] = {"青铜", "白银", "黄金", "钻石"};
    display.strText[0] = kGroupNames[group - 1];
    display.strText[1] = GroupIcon(group);
    display.strText[2] = GroupBase(group);
    display.strText[3] = group == 1 ? kAnimBase : "image/CCB/CCBEffect/missing_base.ccbi";
    ranked->m_mapFightDisplay[group] = display;
  }
  WriteDocument(dir, kAnimBase, {"duanbase_g1_start", "duanbase_g1"}, 0.2f);
}

inline void ClearTiers() {
  LMCompetitiveData* ranked = LMDataManager::GetInstancePtr()->getCompetitiveData();
  ranked->m_vecFightDuan.clear();
  ranked->m_mapFightDisplay.clear();
}

// The badge "Img_FightDuan" under the given parent, at (x, y).
inline lmtest::LayoutBuilder::Widget& AddBadge(lmtest::LayoutBuilder::Widget& parent, double x, double y) {
  auto& badge = parent.child("ImageView", "Img_FightDuan").size(200, 200).pos(x, y);
  badge.child("ImageView", "Img_Icon").size(120, 120).pos(0, 20);
  badge.child("ImageView", "Img_Base").size(160, 60).pos(0, -50);
  badge.child("Label", "Lab_Shadow").pos(0, -80).child("Label", "CLab_DuanName");
  badge.child("Label", "Lab_Shadow_Copy0").pos(0, -80).child("Label", "CLab_DuanName_Copy");
  auto& stars = badge.child("Layout", "Pnl_Star").size(200, 40).pos(-100, 70);
  for (int total = 3; total <= 5; ++total) {
    auto& panel = stars.child("Layout", "Pnl_Star" + std::to_string(total)).size(200, 40);
    for (int k = 1; k <= total; ++k)
      panel.child("ImageView", "Img_StartSpark0" + std::to_string(k)).size(30, 30).pos(20 + 36 * (k - 1), 20);
  }
  stars.child("Layout", "Pnl_StarMore").size(200, 40).child("Label", "Lab_StarNum").pos(100, 20);
  return badge;
}

}  // namespace fightduankit
