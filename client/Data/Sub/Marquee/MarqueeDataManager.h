// The scrolling notices of the lobby and the table with the figures that pace them, and the
// rotation that hands each marquee panel the next notice of its scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/DateTime.h"

struct MarqueeData {
  DateTime tStartTime;
  DateTime tEndTime;
  // 1: shown only inside its window; otherwise always.
  int32_t nTimeLimited = 0;
  // The scene kinds the notice shows on.
  std::vector<int32_t> vecSceneFlag;
  std::string strContent;
  // 1 for notices of the marquee table; the marquee behaviour removes notices by kind.
  int32_t nType = 0;
};

class LMMarqueeDataManager {
public:
  // Created on first use and reset; never destroyed.
  static LMMarqueeDataManager* getInstance();

  LMMarqueeDataManager() { reset(); }

  // Drops every notice and restores the pacing figures.
  void reset();
  // The next notice for a scene from the panel's own index on, wrapping; moves the index past
  // it. "" and the index unchanged when none is due.
  std::string getMarqueeStringByIdx(int32_t sceneFlag, int32_t& index);

  std::vector<std::unique_ptr<MarqueeData>> m_vecMarqueeItem;
  int32_t m_nMarqueeCount = 0;
  int32_t m_nSpeed = 50;
  float m_fStayTime = 5.0f;
  int32_t m_nReqIntervalTime = 20;

private:
  static bool IsDue(const MarqueeData& notice, int32_t sceneFlag);
};
