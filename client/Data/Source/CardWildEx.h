// Card of the two-wild-rank game: wild when its number is either wild number of the round.
#pragma once

#include "Data/Source/CardWild.h"

class CCardWildEx : public CCardWild {
public:
  CCardWildEx(uint8_t number, uint8_t shape);
  // Copies face, level, isWild and the substitute; isExWild waits for the next updateWild.
  CCardWildEx(const CCardWildEx& other);
  CCardWildEx& operator=(const CCardWildEx& other);
  ~CCardWildEx() override;

  void updateWild() override;

  bool isExWild() const { return m_bIsExWild; }

private:
  bool m_bIsExWild = false;
};
