// Card set: owned cards, code conversion, order and recognition through the analysis buffer.
#include "Data/Source/CardSet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Data/Source/CardWildEx.h"
#include "Data/Source/CardsEx.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsRule.h"
#include "sdk/Log/LMLog.h"

namespace {

constexpr size_t kTextLimit = 260;

// Every card a set creates is a two-wild-rank card; a copy keeps the substitute.
std::unique_ptr<CCard> CloneCard(const CCard& card) {
  if (const CCardWildEx* ex = dynamic_cast<const CCardWildEx*>(&card)) {
    return std::make_unique<CCardWildEx>(*ex);
  }
  auto copy = std::make_unique<CCardWildEx>(card.getNumber(), card.getShape());
  copy->updateWild();
  return copy;
}

}  // namespace

CardSet::CardSet() = default;

CardSet::CardSet(const CardSet& other) : type(other.type), max(other.max) {
  m_cards.reserve(other.m_cards.size());
  for (const auto& card : other.m_cards) m_cards.push_back(CloneCard(*card));
  CopyVerified(other);
}

CardSet::CardSet(CardSet&& other) noexcept : type(other.type), max(other.max), m_cards(std::move(other.m_cards)) {
  CopyVerified(other);
  other.m_cards.clear();
  other.type = 0;
  other.max = 0;
  other.m_bVerified = false;
}

void CardSet::CopyVerified(const CardSet& other) {
  m_bVerified = other.m_bVerified;
  m_nVerifiedType = other.m_nVerifiedType;
  m_nVerifiedMax = other.m_nVerifiedMax;
  m_nVerifiedPrint = other.m_nVerifiedPrint;
}

void CardSet::RememberVerified(uint64_t cardsPrint) const {
  m_bVerified = true;
  m_nVerifiedType = type;
  m_nVerifiedMax = max;
  m_nVerifiedPrint = cardsPrint;
}

CardSet& CardSet::operator=(const CardSet& other) {
  Copy(other);
  return *this;
}

CardSet& CardSet::operator=(CardSet&& other) noexcept {
  if (this == &other) return *this;
  m_cards = std::move(other.m_cards);
  type = other.type;
  max = other.max;
  CopyVerified(other);
  other.m_cards.clear();
  other.type = 0;
  other.max = 0;
  other.m_bVerified = false;
  return *this;
}

CardSet::~CardSet() = default;

CCard* CardSet::GetCard(int16_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_cards[static_cast<size_t>(index)].get();
}

void CardSet::Clear() {
  m_cards.clear();
  type = 0;
  max = 0;
  m_bVerified = false;
}

void CardSet::AppendCard(std::unique_ptr<CCard> card) {
  if (card) m_cards.push_back(std::move(card));
}

CCard* CardSet::AddCard(uint8_t shape, uint8_t number) {
  if (number > CCard::kBigJoker || shape > 4) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[AddCard]: face refused! number=%d, shape=%d", number, shape);
    return nullptr;
  }
  auto card = std::make_unique<CCardWildEx>(number, shape);
  card->updateWild();
  CCard* raw = card.get();
  m_cards.push_back(std::move(card));
  return raw;
}

bool CardSet::AddCardsByCode(const uint8_t* codes, int count) {
  if (codes == nullptr || count <= 0) return count == 0;
  bool all = true;
  for (int i = 0; i < count; ++i) {
    auto card = std::make_unique<CCardWildEx>(0, 0);
    if (!card->setCardByCode(codes[i])) {
      all = false;
      continue;
    }
    m_cards.push_back(std::move(card));
  }
  return all;
}

void CardSet::Add(const CardSet& other) {
  // No record here: a copy is not an event, and a table copies sets many times a frame.
  if (&other == this) {
    const CardSet copy(other);
    Add(copy);
    return;
  }
  for (const auto& card : other.m_cards) m_cards.push_back(CloneCard(*card));
}

void CardSet::Copy(const CardSet& other) {
  if (&other == this) return;
  Clear();
  Add(other);
  type = other.type;
  max = other.max;
  CopyVerified(other);
}

void CardSet::Remove(const CardSet& other) {
  if (&other == this) {
    m_cards.clear();
    return;
  }
  for (const auto& gone : other.m_cards) {
    const uint8_t code = gone->getCode();
    for (auto it = m_cards.begin(); it != m_cards.end(); ++it) {
      if ((*it)->getCode() != code) continue;
      m_cards.erase(it);
      break;
    }
  }
}

CardSet& CardSet::operator-=(const CardSet& other) {
  Remove(other);
  return *this;
}

bool CardSet::HasCard(const CCard& card) const {
  for (const auto& mine : m_cards) {
    if (mine->getNumber() == card.getNumber() && mine->getShape() == card.getShape()) return true;
  }
  return false;
}

bool CardSet::HasNumber(uint8_t number) const {
  for (const auto& mine : m_cards) {
    if (mine->getNumber() == number) return true;
  }
  return false;
}

bool CardSet::ToCodes(uint8_t* buffer, int capacity) const {
  const int n = GetCount();
  if (buffer == nullptr || capacity < 0) return n == 0;
  const int written = std::min(n, capacity);
  for (int i = 0; i < written; ++i) buffer[i] = m_cards[static_cast<size_t>(i)]->getCode();
  return written == n;
}

bool CardSet::GetCardsSubSetIndex(const CardSet& sub, int* indices, int count) const {
  if (count < 1 || indices == nullptr) return false;
  if (count > sub.GetCount()) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[GetCardsSubSetIndex]: count %d beyond sub set of %d!", count, sub.GetCount());
    return false;
  }
  bool all = true;
  for (int i = 0; i < count; ++i) {
    const CCard& wanted = *sub.m_cards[static_cast<size_t>(i)];
    indices[i] = -1;
    for (int j = 0; j < GetCount(); ++j) {
      if (m_cards[static_cast<size_t>(j)]->isEqual(wanted)) {
        indices[i] = j;
        break;
      }
    }
    if (indices[i] < 0) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[GetCardsSubSetIndex]: cant find card! num=%d, shape=%d", wanted.getNumber(),
             wanted.getShape());
      all = false;
    }
  }
  return all;
}

bool CardSet::operator==(const CardSet& other) const {
  if (GetCount() != other.GetCount()) return false;
  for (size_t i = 0; i < m_cards.size(); ++i) {
    if (m_cards[i]->getCode() != other.m_cards[i]->getCode()) return false;
  }
  return true;
}

const char* CardSet::toString(char* buffer, size_t size) const {
  if (buffer == nullptr || size == 0) return buffer;
  const size_t limit = std::min(size, kTextLimit);
  int used = snprintf(buffer, limit, "Set[%d]:", GetCount());
  for (const auto& card : m_cards) {
    if (used < 0 || static_cast<size_t>(used) >= limit - 1) break;
    char face[32];
    card->toString(face, sizeof(face));
    used += snprintf(buffer + used, limit - static_cast<size_t>(used), " %s", face);
  }
  return buffer;
}

void CardSet::Sort() {
  const auto bigger = [](const std::unique_ptr<CCard>& a, const std::unique_ptr<CCard>& b) { return a->bigger(*b); };
  // Most sets arrive in order (hints, plays, dealt hands once sorted). Among wild-capable cards
  // the order is a strict weak one (free cards first, then level and shape of the card played
  // as), so a set without a neighbour out of order is what the stable sort would give: it is
  // left as it is, without the sort's buffer.
  bool ordered = true;
  for (size_t i = 0; i < m_cards.size() && ordered; ++i) {
    ordered = m_cards[i]->wildKind() != 0 && (i == 0 || !bigger(m_cards[i], m_cards[i - 1]));
  }
  if (!ordered) std::stable_sort(m_cards.begin(), m_cards.end(), bigger);
}

void CardSet::ArrangeByType() {
  CCardsEx buffer;
  buffer.loadCards(*this);
  buffer.sortForArrange();
  buffer.groupByCount();
  std::vector<std::unique_ptr<CCard>> arranged;
  arranged.reserve(m_cards.size());
  // Each entry takes the first card of its face not yet placed, so equal faces keep both cards.
  for (int i = 0; i < buffer.count(); ++i) {
    const CCardsEx::Entry& e = buffer.entry(i);
    for (auto& card : m_cards) {
      if (card && card->getNumber() == static_cast<uint8_t>(e.number) &&
          card->getShape() == static_cast<uint8_t>(e.shape)) {
        arranged.push_back(std::move(card));
        break;
      }
    }
  }
  for (auto& card : m_cards) {
    if (card) arranged.push_back(std::move(card));
  }
  m_cards = std::move(arranged);
}

namespace {

// The number a card plays as: a substituted wild card's substitute, else its own.
uint8_t EffectiveNumber(const CCard& card) {
  const CCardWild* wild = card.wildKind() != 0 ? dynamic_cast<const CCardWild*>(&card) : nullptr;
  if (wild != nullptr && wild->isWild() && wild->realCard() != nullptr) return wild->realCard()->getNumber();
  return card.getNumber();
}

bool IsWildCard(const CCard& card) {
  const CCardWild* wild = card.wildKind() != 0 ? dynamic_cast<const CCardWild*>(&card) : nullptr;
  return wild != nullptr && wild->isWild();
}

}  // namespace

void CardSet::ArrangeWildFirst() {
  const size_t n = m_cards.size();
  size_t start = 0;
  while (start < n) {
    const uint8_t number = EffectiveNumber(*m_cards[start]);
    size_t end = start + 1;
    while (end < n && EffectiveNumber(*m_cards[end]) == number) ++end;
    // Each plain card trades places with the next wild card of the run, until none is left.
    for (size_t i = start; i < end; ++i) {
      if (IsWildCard(*m_cards[i])) continue;
      size_t w = i + 1;
      while (w < end && !IsWildCard(*m_cards[w])) ++w;
      if (w == end) break;
      std::swap(m_cards[i], m_cards[w]);
    }
    start = end;
  }
}

bool CardSet::GetType(int32_t* outType) const {
  // A typed set answers its own type, and whether its cards form any type; an untyped one the
  // type of its first reading. Neither needs the buffer sorted or more than that reading.
  CCardsEx buffer;
  buffer.loadCards(*this);
  CCardsRule rule;
  const bool found = rule.FindFirstReading(buffer);
  if (outType != nullptr) *outType = type != 0 ? type : (buffer.readingCount() > 0 ? buffer.readingType(0) : 0);
  return found;
}

bool CardSet::GetAllTypedSets(std::vector<std::unique_ptr<CardSet>>& out) const {
  out.clear();
  CCardsEx buffer;
  buffer.loadCards(*this);
  CCardsRule rule;
  std::vector<CCardsEx> readings;
  const bool found = rule.GetCardTypes(buffer, readings);
  const bool filter = type != 0 && max != 0;
  for (const CCardsEx& reading : readings) {
    if (filter && (reading.readingType(0) != type || reading.readingKey(0) != max)) continue;
    auto set = std::make_unique<CardSet>();
    reading.toCardSet(*set);
    set->ArrangeByType();
    // The reading is the card model's own: comparisons need not recognise the set again.
    CCardsEx loaded;
    loaded.loadCards(*set);
    set->RememberVerified(loaded.cardsPrint());
    out.push_back(std::move(set));
  }
  return found;
}

namespace {

// initFromSet, except that an untyped set is recognised up to its first reading only (the
// comparison reads counts and readings, never the order of the entries).
void LoadForComparison(const CardSet& set, CCardsEx& buffer) {
  if (set.type != 0) {
    buffer.initFromSet(set);
    return;
  }
  buffer.loadCards(set);
  CCardsRule rule;
  rule.FindFirstReading(buffer);
}

}  // namespace

bool CardSet::operator>(const CardSet& other) const {
  // Only each side's first reading counts in the comparison: recognition may stop there.
  CCardsEx mine;
  CCardsEx theirs;
  LoadForComparison(*this, mine);
  LoadForComparison(other, theirs);
  if (mine.readingCount() == 0) LM_LOG(NOVA::LOG_ERROR, "NOVA", "[operator>]: this card no type!");
  if (theirs.readingCount() == 0) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[operator>]: that card no type!");
  }
  CCardsRule rule;
  const bool knownBefore = mine.readingVerified();
  const bool bigger = rule.Bigger(mine, theirs);
  // Bigger found this set's own type borne out by its cards: the set keeps that.
  if (type != 0 && !knownBefore && mine.readingVerified()) RememberVerified(mine.cardsPrint());
  return bigger;
}

bool CardSet::GetBiggerSets(const CardSet& other, std::vector<CardSet>& out) const {
  CCardsEx last;
  last.initFromSet(other);
  if (last.readingCount() == 0) return false;
  CCardsEx hand;
  hand.loadCards(*this);
  hand.sortByLevel();
  CCardsHinter hinter;
  std::vector<CCardsEx> hints;
  hinter.GetHints(last, hand, hints);
  out.clear();
  out.reserve(hints.size());
  for (const CCardsEx& hint : hints) {
    CardSet set;
    hint.toCardSet(set);
    out.push_back(std::move(set));
  }
  return !out.empty();
}

void CardSet::GetLowestGroup(CardSet& out) const {
  CCardsEx hand;
  hand.loadCards(*this);
  CCardsHinter hinter;
  CCardsEx lead;
  hinter.GetLeadCards(hand, lead);
  CCardsRule rule;
  std::vector<CCardsEx> readings;
  rule.GetCardTypes(lead, readings);
  lead.toCardSet(out);
}
