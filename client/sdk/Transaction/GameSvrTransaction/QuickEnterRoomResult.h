// NOVA::TQuickEnterRoomResult: what the directory server recommended and the game server
// answered during one quick room entry, handed to the game side at the entry's end. Integers
// in host order; fields a step did not fill stay zero.
#pragma once

#include <cstdint>

namespace NOVA {

struct TQuickEnterRoomResult {
  // The recommendation's echo of the request.
  uint8_t bTransplatomLength = 0;
  char szTransplatomBuffer[128] = {};
  int32_t iClientVersion = 0;
  int32_t iClientType = 0;
  int32_t iAppID = 0;
  int16_t nGameID = 0;
  uint8_t chMiniOnlinePercent = 0;
  uint8_t chMaxOnlinePercent = 0;
  int32_t iSearchType = 0;
  uint8_t chSearchConditionLen = 0;
  uint32_t dwSearchSceneID = 0;  // search type 3: the scene; 5: the echoed reserve word
  int32_t iExpectAppID = 0;
  int16_t nSearchSvrID = 0;
  int16_t nSearchRoomID = 0;
  uint32_t dwNodeID = 0;
  int16_t nExpectGameID = 0;
  // The recommendation's result, replaced by the room login's.
  int32_t iResultID = 0;
  int16_t nResultStringLen = 0;
  char szResultString[512] = {};
  // The recommended room; the room id is replaced by the login's.
  uint32_t dwSceneID = 0;
  int32_t iRecommendAppID = 0;
  int16_t nSvrID = 0;
  int16_t nRoomID = 0;
  int16_t nOnline = 0;
  int16_t nExtBufLen = 0;
  char szExtBuf[256] = {};
  // The lock, from the recommendation, then from the data store at the login.
  bool bIsLocked = false;
  int16_t nLockType = 0;
  int16_t nLockSvrID = 0;
  int16_t nLockRoomID = 0;
  // The room login's values: the five after its first 16-bit field (the fourth is the dialog
  // id), the two after its extras, its first after the result text, the 16-bit one after
  // its extras and its last.
  uint32_t adwLoginValues[5] = {};
  uint32_t dwLoginValue6 = 0;
  uint32_t dwLoginValue7 = 0;
  uint32_t dwLoginValue8 = 0;
  uint16_t wLoginValue9 = 0;
  uint32_t dwLoginValue10 = 0;
};

}  // namespace NOVA
