// The card-type effects over the table: bomb, rocket, pairs straight, straight, plane and
// shown cards, each playing one or two timeline documents at the seat that played.
#pragma once

#include <cstdint>
#include <string>

#include "Source/ResManager/Animation.h"

class LMAnimationCCBCardTypeInfo;

// Registers the six effects with the manager under their type names.
void RegisterCardTypeAnimations(LMAnimationManager& manager);

// What every card-type effect holds: its info (owned) and seat.
class LMCardTypeAnimation : public LMCCBAnimation {
public:
  ~LMCardTypeAnimation() override;
  bool play(LMAnimationInfo* pInfo, int nID) override;

  // The played-cards panel of a seat, and the hand anchor of a seat.
  static const char* playedCardsPanel(int nSeat);
  static const char* handAnchor(int nSeat);

protected:
  // The first phase, once id, info and seat are stored.
  virtual void start() = 0;
  // Reports the end (with the info when the effect says so), then removes the phase's nodes.
  void finish(bool bWithInfo, cocos2d::ui::Widget* pParent, int nTag);

  LMAnimationCCBCardTypeInfo* m_pInfo = nullptr;  // owned
  int8_t m_cSeat = 0;
  cocos2d::ui::Widget* m_pAnchor = nullptr;  // not retained
};

class LMAniCCBCardTypeBomb : public LMCardTypeAnimation {
public:
  static LMAnimation* create();
  bool stop() override;
  const std::string& getTypeName() const override;

private:
  void start() override;
  void onFlightEnd();
  void onExplosionEnd();
};

class LMAniCCBCardTypeKingBomb : public LMCardTypeAnimation {
public:
  static LMAnimation* create();
  bool stop() override;
  const std::string& getTypeName() const override;

private:
  void start() override;
  void onLaunchEnd();
  void onShake(float dt);
  void onExplosionEnd();
};

// One sprite over the played cards of the seat, removed when it ends.
class LMPlayedCardsAnimation : public LMCardTypeAnimation {
public:
  bool stop() override;

protected:
  // Files by seat (0, 1, 2), the tag, the x offset from the panel's middle, and whether the
  // end carries the seat.
  LMPlayedCardsAnimation(const char* const (&files)[3], int nTag, float fOffsetX, bool bEndWithSeat);

private:
  void start() override;
  void onEnd();

  const char* const* m_files;
  int m_nTag;
  float m_fOffsetX;
  bool m_bEndWithSeat;
};

class LMAniCCBCardTypeLiandui : public LMPlayedCardsAnimation {
public:
  LMAniCCBCardTypeLiandui();
  static LMAnimation* create();
  const std::string& getTypeName() const override;
};

class LMAniCCBCardTypeShunzi : public LMPlayedCardsAnimation {
public:
  LMAniCCBCardTypeShunzi();
  static LMAnimation* create();
  const std::string& getTypeName() const override;
};

class LMAniCCBCardTypePlane : public LMCardTypeAnimation {
public:
  static LMAnimation* create();
  bool stop() override;
  const std::string& getTypeName() const override;

private:
  void start() override;
  void onEnd();
};

// Shown cards: the end carries the seat.
class LMAniCCBMingPai : public LMPlayedCardsAnimation {
public:
  LMAniCCBMingPai();
  static LMAnimation* create();
  const std::string& getTypeName() const override;
};
