// The sixteen binary record tables the client knows: id, file in "bincfg" and the
// configuration-download item that refreshes the file.
#pragma once

#include <cstddef>
#include <cstdint>

enum RES_TABLE_ID {
  RES_TABLE_CHAT_EMOJ = 1,
  RES_TABLE_CHAT_VOICE = 2,
  RES_TABLE_CHAT_VOICE_DOUBLE_KEY = 3,
  RES_TABLE_INTERACTIVE_EMOJ = 4,
  RES_TABLE_WEEK_RECHARGE_MISSION = 5,
  RES_TABLE_EXPLANATION = 6,
  RES_TABLE_EXPLANATION_PARAGRAPH = 7,
  RES_TABLE_VER_UPDATE_ILLUSTRATION = 8,
  RES_TABLE_MARQUEE = 9,
  RES_TABLE_FIGHTER_DUAN = 10,
  RES_TABLE_FIGHTER_DUAN_REWARD = 11,
  RES_TABLE_FIGHTER_DISPLAY = 12,
  RES_TABLE_AVATAR = 13,
  RES_TABLE_AVATAR_SKILL = 14,
  RES_TABLE_FIGHTER_STRATEGY = 15,
  RES_TABLE_CASSIA = 16,
};

struct ResTableInfo {
  int id;
  const char* fileName;
  uint16_t stuffId;  // 0: refreshed by no download
};

// Indexed by id; entry 0 has an empty name.
extern const ResTableInfo s_AllResTable[17];
constexpr size_t kResTableCount = 17;

// Download item of the string table "Config\StringInfo_OL.ini".
constexpr uint16_t kStringTableStuffId = 635;
