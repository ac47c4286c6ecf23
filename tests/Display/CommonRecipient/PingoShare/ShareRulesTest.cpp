// The share card's rules that need no screen: which offers are role cards and which role they
// show, the event picture of a template, the save dialog's offer, and the messenger-share page's
// address, whose inner page address must stay whole inside the outer query.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/PingoShare/RecipientCommonShare.h"
#include "Display/CommonRecipient/PingoShare/ShareCard.h"
#include "framework/StringUtil.h"

namespace {

// Undoes one level of percent-encoding per call, so "%2520" becomes "%20" and a nested address
// needs a second call. A '%' without two characters after it is copied as it stands, and so is
// '+'. Two characters that are no hex digits, such as "%zz", make std::stoi throw.
std::string Decode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The query's (key, raw value) pairs in order.
std::vector<std::pair<std::string, std::string>> Query(const std::string& url) {
  std::vector<std::pair<std::string, std::string>> pairs;
  // Without a '?' find gives npos, and npos + 1 wraps to 0, so the whole text is read as the
  // query.
  std::string rest = url.substr(url.find('?') + 1);
  size_t start = 0;
  // The "<=" keeps an empty last part: "a=1&" gives ("a", "1") and then ("", ""), and an empty
  // query gives one empty pair.
  while (start <= rest.size()) {
    const size_t amp = rest.find('&', start);
    const std::string part = rest.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    const size_t eq = part.find('=');
    // The split is at the first '=' only, so "url=a=b" gives the value "a=b". A part without '='
    // becomes a key with an empty value.
    pairs.emplace_back(part.substr(0, eq), eq == std::string::npos ? "" : part.substr(eq + 1));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return pairs;
}

// The count is set along with the values, so an empty list makes an offer whose count is 0.
NLogic::LMEventShareMsg Message(std::vector<int32_t> values) {
  NLogic::LMEventShareMsg msg;
  msg.m_nTransparentCount = static_cast<int32_t>(values.size());
  for (size_t i = 0; i < values.size(); ++i) msg.m_aiTransparent[i] = values[i];
  return msg;
}

TEST(ShareRulesTest, KindRoleAndEventPictureOfAnOffer) {
  const int worn = ShopDataManager::getInstancePtr()->getCurrentRoleID();
  struct Case {
    std::vector<int32_t> values;
    unsigned char kind;
    int role;  // 0: the worn role
  };
  // An offer is a role card when its first value is 0 or absent. The second value names the role
  // only if it is positive, so -7 falls back to the worn role. An event offer ignores it: {3,
  // 10180000} still gives the worn role.
  const Case cases[] = {
      {{}, CRecipientCommonShare::kKindRole, 0},
      {{0}, CRecipientCommonShare::kKindRole, 0},
      {{0, 0}, CRecipientCommonShare::kKindRole, 0},
      {{0, -7}, CRecipientCommonShare::kKindRole, 0},
      {{0, 10180000}, CRecipientCommonShare::kKindRole, 10180000},
      {{3, 10180000}, CRecipientCommonShare::kKindEvent, 0},
      {{-1}, CRecipientCommonShare::kKindEvent, 0},
  };
  for (const Case& c : cases) {
    const NLogic::LMEventShareMsg msg = Message(c.values);
    EXPECT_EQ(CRecipientCommonShare::kindOf(msg), c.kind) << c.values.size();
    EXPECT_EQ(CRecipientCommonShare::roleOf(msg), c.role ? c.role : worn) << c.values.size();
  }
  // Template ids below 2000, negative ones included, share picture 1000, and from 2000 on the id
  // is its own picture. 1999 and 2000 hold the two sides of that border.
  const std::pair<int, int> pictures[] = {{0, 1000},    {1999, 1000}, {-5, 1000},  {-4000, 1000},
                                          {2000, 2000}, {3999, 3999}, {4000, 4000}};
  for (const auto& [templateId, picture] : pictures)
    EXPECT_EQ(CRecipientCommonShare::eventPictureOf(templateId), picture) << templateId;
}

TEST(ShareRulesTest, TheSaveDialogIsOfferedTheDefaultNameAndLabelledFilters) {
  // A fixed number source makes the file name predictable; 32767 appears twice in it.
  NDisplay::sharecard::SetNameRandom([] { return 32767; });
  // 4000000000 is above the largest signed 32-bit value, 2147483647. Printed through a signed int
  // it would come out as -294967296.
  const lm::SaveFileRequest request = NDisplay::sharecard::SaveRequest(4000000000u);
  // The source is put back before the first check, because a failing ASSERT leaves the test at
  // once and would skip a later reset.
  NDisplay::sharecard::SetNameRandom(nullptr);
  EXPECT_EQ(request.defaultName, "BigShare_32767_32767_4000000000.jpg");
  EXPECT_EQ(request.folder, lm::PicturesDir());
  EXPECT_EQ(request.defaultExtension, "png");
  ASSERT_EQ(request.filters.size(), 3u);
  // Each filter's label names the pattern it filters by.
  for (const lm::SaveFileFilter& filter : request.filters)
    EXPECT_NE(filter.label.find(filter.pattern == "*" ? "*.*" : filter.pattern), std::string::npos) << filter.label;
  EXPECT_EQ(request.filters[0].pattern, "*.jpg");
  EXPECT_EQ(request.filters[1].pattern, "*.png");
}

TEST(ShareRulesTest, TheSharePageKeepsItsInnerAddressWholeOnTheConfiguredHosts) {
  // Each host gets a different name, so an address built on the wrong one shows up in the
  // comparisons below.
  NDisplay::SharePageHosts hosts;
  hosts.widget = "https://w.test";
  hosts.sharePage = "https://s.test";
  hosts.preview = "https://p.test";
  hosts.product = "https://www.test";
  NDisplay::SharePageHosts::set(hosts);
  const std::string url = CRecipientCommonShare::sharePageUrl(2107);
  NDisplay::SharePageHosts::reset();

  ASSERT_EQ(url.rfind("https://w.test/widget/sharepingo/iframe_index.html?", 0), 0u) << url;
  const auto query = Query(url);
  std::vector<std::string> keys;
  for (const auto& pair : query) keys.push_back(pair.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"title", "url", "desc", "pics", "site", "summary"}));
  const std::string picture =
      "https://p.test/PREVIEW_ROOT_DIR/marloweb//htdocs/m/image/texture/newkrl/pc_Pingo_share_Big_templeID2107.png";
  // One decoding takes off the outer query's encoding only. The picture address inside is still
  // encoded once, hence the urlEncode on the expected side.
  EXPECT_EQ(Decode(query[1].second), "https://s.test/act/a20170401test/index_krl_share.html?bodyContent=&imgUrl=" +
                                         StringUtil::urlEncode(picture));
  // Peels both levels: decode the outer "url" value, split its own query, take the second pair
  // (imgUrl, after the empty bodyContent) and decode again. A %2F of the inner address therefore
  // has to stand as %252F in the outer one.
  EXPECT_EQ(Decode(Query(Decode(query[1].second))[1].second), picture);
  EXPECT_EQ(Decode(query[0].second), "翠岭克尔牌");
  EXPECT_EQ(Decode(query[3].second), "https://www.test/m/image/texture/newkrl/AppIcon_pc_260.png");
  EXPECT_EQ(query[4].second, "");
  // Nothing of the inner query leaks into the outer one.
  EXPECT_EQ(url.find("&imgUrl"), std::string::npos);
}

}  // namespace
