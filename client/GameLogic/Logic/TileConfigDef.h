// A tester's card-preset file: the three hands, the bottom cards and up to two wild faces of
// the next deal, in a readable form ("1;" then the seat, four rows of cards and the wild
// faces) or a raw one (every number of the record in order). GetConfigInfo reads it into a
// TileConfigInfo; the readable form is completed to a full deal with the cards left over.
#pragma once

#include <cstdint>
#include <string>

struct TileConfigInfo {
  static constexpr int kRows = 6;
  static constexpr int kRowCards = 60;

  int32_t iRowNum = 0;
  int32_t iChair = 0;
  int32_t iFormat = 0;
  int32_t aiCardNum[kRows] = {};
  int32_t aiCards[kRows][kRowCards] = {};
};

// The face number of a word: 1 to 13, 14 small joker, 15 big joker, -1 for anything else.
int GetCardNumber(const char* word);

// Reads the file (tried twice) into the record: false when it cannot be opened or the preset
// is refused (logged); the fields written so far keep their values.
bool GetConfigInfo(TileConfigInfo* info, const std::string& path);
// The same from the file's text.
bool GetConfigInfoFromText(TileConfigInfo* info, const std::string& text);

// A tile configuration: six rows of tile positions.
class TileConfig {
public:
  virtual ~TileConfig() = default;
  virtual void InitTiles() = 0;
  virtual const void* GetTiles() const = 0;
  virtual int GetTileCount() const = 0;

  int32_t aiTiles[TileConfigInfo::kRows][TileConfigInfo::kRowCards] = {};
  int32_t iInitFlag = 0;
  int32_t iTileTotal = 0;
};

// The configuration of the 54-card deck; the third and fourth suits are listed swapped
// against the card codes.
class CPAITileCofig : public TileConfig {
public:
  struct TileEntry {
    int32_t iValue = 0;
    uint8_t cCode = 0;
  };
  static constexpr int kTileCount = 54;

  CPAITileCofig();
  void InitTiles() override;
  // The first of the 54 entries.
  const void* GetTiles() const override { return &m_aEntries[0]; }
  int GetTileCount() const override { return kTileCount; }
  const TileEntry& entry(int index) const { return m_aEntries[index]; }

private:
  TileEntry m_aEntries[kTileCount];
};
