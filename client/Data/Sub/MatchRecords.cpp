// Resets of the match records and the bounded copies of a ticket activation.
#include "Data/Sub/MatchRecords.h"

#include <algorithm>
#include <cstring>

namespace {

// Puts match records back to their starting values and fills the counted arrays of a ticket
// activation. The setters share one bounded copy, which takes the limit from the array's own type,
// so resizing an array needs no change here.
template <size_t N>
void CopyCounted(const std::string& text, char (&dest)[N], int16_t* length) {
  // The last byte is kept for the terminator: 40 characters for the 32-byte szPhone are cut to 31,
  // and the count says 31.
  const size_t count = std::min(text.size(), N - 1);
  // Clearing the whole array ends the text with a zero and removes what a longer earlier text left
  // behind.
  std::memset(dest, 0, N);
  std::memcpy(dest, text.data(), count);
  *length = static_cast<int16_t>(count);
}

}  // namespace

void TMatchInfo::reset() {
  nMatchId = 0;
  nMatchType = 0;
  nOnlineNum = 0;
}

void TSeriesInfo::reset() {
  // The texts are moved aside because the assignment below replaces the whole record. A field
  // added later is thus reset too, unless it is saved here as well.
  std::string title = std::move(strTitle);
  std::string desc = std::move(strSeriesDesc);
  *this = TSeriesInfo();
  strTitle = std::move(title);
  strSeriesDesc = std::move(desc);
}

void TSeriesDetail::reset() {
  nSeriesId = 0;
  nMatchID = 0;
  nHasRank = 0;
  nIsHot = 0;
  nInterval = 0;
  vecBonusGroup.clear();
}

void TOfflineTicketInfo::reset() {
  iGetTicketTime = 0;
  iMatchID = 0;
  iTicketNum = 0;
  iTicketIndex = 0;
  strName.clear();
  bHasName = false;
}

void TReqActiveTicket::setName(const std::string& text) { CopyCounted(text, szName, &nNameLen); }
void TReqActiveTicket::setIdent(const std::string& text) { CopyCounted(text, szIdent, &nIdentLen); }
void TReqActiveTicket::setPhone(const std::string& text) { CopyCounted(text, szPhone, &nPhoneLen); }
void TReqActiveTicket::setMail(const std::string& text) { CopyCounted(text, szMail, &nMailLen); }
void TReqActiveTicket::setAddress(const std::string& text) { CopyCounted(text, szAddress, &nAddressLen); }
void TReqActiveTicket::setReserved(const std::string& text) { CopyCounted(text, szReserved, &nReservedLen); }
