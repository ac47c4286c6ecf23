// Room record of the table that the room-entry, quick-start and sitting behaviours write.
#pragma once

class LMDateInfoData {
public:
  // The table is a private room: the table uses the private-room variants of its messages.
  bool m_bIsPrivateRoom = false;
  // The quick server reported the player still at a game.
  bool m_bIsInGameOnQuickSvr = false;
  // The room's notice text; emptied when the room is left.
  char m_szRoomText[64] = {};
};
