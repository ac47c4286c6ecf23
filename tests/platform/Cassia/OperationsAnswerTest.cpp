// The operations library's texts: the service's answers it accepts and refuses, the client's
// messages it reads, the entry and link messages it writes, and the in-app commands it finds in
// a followed address.
#include "platform/Cassia/OperationsAnswer.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace {

using lmops::Activity;

// One activity of an answer, with one member replaced or left out ("-" leaves it out).
std::string OpsItem(const std::string& name = "\"a1\"", const std::string& state = "1", const std::string& red = "0",
                    const std::string& page = "\"https://ops.example/p?a=1&b=%20\"", const std::string& extra = "") {
  // The values are raw JSON text: a string brings its own quotes, so a test can put a number where
  // a string belongs.
  std::string item = "{";
  auto add = [&item](const char* key, const std::string& value) {
    if (value == "-") return;
    // A length above 1 means a member already follows the brace. With the name left out,
    // entrystate therefore comes first without a stray comma.
    if (item.size() > 1) item += ",";
    item += std::string("\"") + key + "\":" + value;
  };
  add("name", name);
  add("entrystate", state);
  add("redpoint", red);
  add("page", page);
  // The extra text brings its own keys and may hold several members. The comma before it is
  // unconditional, so at least one of the four standard members has to be present.
  if (!extra.empty()) item += "," + extra;
  return item + "}";
}

// An empty vector gives an empty list, which is still a well-formed answer.
std::string OpsAnswer(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& item : items) list += (list.empty() ? "" : ",") + item;
  return "{\"activities\":[" + list + "]}";
}

// Without an out list the activities go to a local one, for tests that only ask whether the text
// is accepted. A null why is handed on as it is.
bool OpsParse(const std::string& text, std::vector<Activity>* out = nullptr, std::string* why = nullptr) {
  std::vector<Activity> ignored;
  return lmops::ParseActivities(text.data(), text.size(), out ? out : &ignored, why);
}

TEST(OperationsAnswerTest, AGoodAnswerGivesEveryActivity) {
  std::vector<Activity> activities;
  // The second item strays from the defaults in ways that must still pass: punctuation in the
  // name, an upper-case scheme with a port, a dialog of its own, and an unknown member holding
  // nested values.
  ASSERT_TRUE(OpsParse(OpsAnswer({OpsItem(), OpsItem("\"b-2.x_y\"", "0", "1", "\"HTTPS://ops.example:8443/b\"",
                                                     "\"dialog\":\"B_Dialog\",\"time\":86400,\"other\":[1,{}]")}),
                       &activities));
  ASSERT_EQ(activities.size(), 2u);
  EXPECT_EQ(activities[0].name, "a1");
  EXPECT_EQ(activities[0].dialog, "a1") << "the name stands for a missing dialog";
  EXPECT_TRUE(activities[0].open);
  EXPECT_FALSE(activities[0].redPoint);
  // The first item carries no time, and its absence reads as 0.
  EXPECT_EQ(activities[0].time, 0);
  // The address is kept as sent: its %20 is not decoded.
  EXPECT_EQ(activities[0].page, "https://ops.example/p?a=1&b=%20");
  EXPECT_EQ(activities[1].name, "b-2.x_y");
  EXPECT_EQ(activities[1].dialog, "B_Dialog");
  EXPECT_FALSE(activities[1].open);
  EXPECT_TRUE(activities[1].redPoint);
  EXPECT_EQ(activities[1].time, 86400);
  // The vector still holds the two activities from above, so this also shows that a good answer
  // replaces the list and does not append to it.
  EXPECT_TRUE(OpsParse("{\"activities\":[]}", &activities));
  EXPECT_TRUE(activities.empty());
}

TEST(OperationsAnswerTest, AnyFaultRefusesTheWholeAnswer) {
  // A valid item to stand beside a faulty one, so that a row can show the good entry does not
  // survive the bad one.
  const std::string good = OpsItem();
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  };
  // Each row names the exact reason, which also pins the order of the checks: the overlong list
  // repeats one item, yet it is refused for its length and not for the repeated name. The
  // oversized answer is padded with trailing blanks, which JSON allows, so only its size is at
  // fault. In the last row a1 sends no dialog and takes its name for one, so a2 clashes by asking
  // for dialog a1.
  const std::vector<Case> cases = {
      {"not JSON", "activities", "the answer is not a JSON object"},
      {"an array", "[" + good + "]", "the answer is not a JSON object"},
      {"no list", "{\"activity\":[]}", "the answer has no list of activities"},
      {"list of another kind", "{\"activities\":{}}", "the answer has no list of activities"},
      {"too many", OpsAnswer(std::vector<std::string>(lmops::kMaxActivities + 1, good)),
       "the answer lists too many activities"},
      {"too large", OpsAnswer({good}) + std::string(lmops::kMaxAnswerBytes, ' '), "the answer is too large"},
      {"item not an object", OpsAnswer({good, "3"}), "an activity is not an object"},
      {"no name", OpsAnswer({OpsItem("-")}), "an activity has no usable name"},
      {"empty name", OpsAnswer({OpsItem("\"\"")}), "an activity has no usable name"},
      {"name of a number", OpsAnswer({OpsItem("7")}), "an activity has no usable name"},
      {"name carrying a parameter", OpsAnswer({OpsItem("\"a~b\"")}), "an activity has no usable name"},
      {"name carrying a list", OpsAnswer({OpsItem("\"a,b\"")}), "an activity has no usable name"},
      {"name too long", OpsAnswer({OpsItem("\"" + std::string(lmops::kMaxNameBytes + 1, 'n') + "\"")}),
       "an activity has no usable name"},
      {"dialog with a blank", OpsAnswer({OpsItem("\"a1\"", "1", "0", "\"https://h/p\"", "\"dialog\":\"a b\"")}),
       "activity a1 has an unusable dialog name"},
      {"state of 2", OpsAnswer({OpsItem("\"a1\"", "2")}), "activity a1 has no entry state or red point of 0 or 1"},
      {"state as text", OpsAnswer({OpsItem("\"a1\"", "\"1\"")}),
       "activity a1 has no entry state or red point of 0 or 1"},
      {"no red point", OpsAnswer({OpsItem("\"a1\"", "1", "-")}),
       "activity a1 has no entry state or red point of 0 or 1"},
      {"negative time", OpsAnswer({OpsItem("\"a1\"", "1", "0", "\"https://h/p\"", "\"time\":-1")}),
       "activity a1 has a time out of range"},
      {"time past a year", OpsAnswer({OpsItem("\"a1\"", "1", "0", "\"https://h/p\"", "\"time\":99999999999")}),
       "activity a1 has a time out of range"},
      {"time as decimal", OpsAnswer({OpsItem("\"a1\"", "1", "0", "\"https://h/p\"", "\"time\":1.5")}),
       "activity a1 has a time out of range"},
      {"no page", OpsAnswer({OpsItem("\"a1\"", "1", "0", "-")}), "activity a1 has no https page"},
      {"plain http page", OpsAnswer({OpsItem("\"a1\"", "1", "0", "\"http://ops.example/p\"")}),
       "activity a1 has no https page"},
      {"file page", OpsAnswer({OpsItem("\"a1\"", "1", "0", "\"file:///etc/passwd\"")}),
       "activity a1 has no https page"},
      {"script page", OpsAnswer({OpsItem("\"a1\"", "1", "0", "\"javascript:alert(1)\"")}),
       "activity a1 has no https page"},
      {"page without a host", OpsAnswer({OpsItem("\"a1\"", "1", "0", "\"https:///p\"")}),
       "activity a1 has no https page"},
      {"page with a blank", OpsAnswer({OpsItem("\"a1\"", "1", "0", "\"https://h/a b\"")}),
       "activity a1 has no https page"},
      {"page with a quote", OpsAnswer({OpsItem("\"a1\"", "1", "0", "\"https://h/a\\\"b\"")}),
       "activity a1 has no https page"},
      {"page too long",
       OpsAnswer({OpsItem("\"a1\"", "1", "0", "\"https://h/" + std::string(lmops::kMaxPageBytes, 'p') + "\"")}),
       "activity a1 has no https page"},
      {"name twice", OpsAnswer({good, good}), "activity a1 is listed twice"},
      {"dialog twice", OpsAnswer({good, OpsItem("\"a2\"", "1", "0", "\"https://h/p\"", "\"dialog\":\"a1\"")}),
       "activity a2 is listed twice"},
  };
  for (const Case& c : cases) {
    // The list starts with one blank activity, so clearing it on failure would show up just as
    // adding the items read before the fault would.
    std::vector<Activity> activities{Activity()};
    std::string why;
    EXPECT_FALSE(OpsParse(c.text, &activities, &why)) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
    EXPECT_EQ(activities.size(), 1u) << c.name << ": the list is left as it was";
  }
}

// Reading goes in two steps: ReadClientMessage splits off the type and keeps object content as
// JSON text, and ReadAccount then parses that text.
TEST(OperationsAnswerTest, TheClientsMessagesAndTheAccount) {
  lmops::ClientMessage message;
  const std::string login =
      R"({"type":"login","content":{"accType":"nt","accessToken":"K","appId":"A","gameEnv":"1","openId":"O",)"
      R"("payToken":"P","uid":"12345","gameAppVersion":"1.2.3","roleName":""}})";
  ASSERT_TRUE(lmops::ReadClientMessage(login.data(), login.size(), &message));
  EXPECT_EQ(message.type, "login");
  lmops::Account account;
  ASSERT_TRUE(lmops::ReadAccount(message.objectJson, &account));
  EXPECT_EQ(account.accessToken, "K");
  EXPECT_EQ(account.openId, "O");
  EXPECT_EQ(account.uid, "12345");
  EXPECT_EQ(account.payToken, "P");
  EXPECT_EQ(account.gameAppVersion, "1.2.3");
  // The service hears the account without the pay token, escaped as JSON.
  account.openId = "O\"1";
  // The open id now holds a quote. The request is parsed back because an unescaped quote would end
  // the string early and leave no JSON object.
  const std::string request = lmops::ActivitiesRequest(account);
  rapidjson::Document doc;
  doc.Parse(request.c_str());
  ASSERT_TRUE(doc.IsObject()) << request;
  EXPECT_STREQ(doc["openId"].GetString(), "O\"1");
  EXPECT_FALSE(doc.HasMember("payToken"));

  const std::string show = R"({"type":"showDialog","content":"a2_Dialog"})";
  // The message still holds the login's content. Text content has to fill text and also empty
  // objectJson, or the old account would linger in it.
  ASSERT_TRUE(lmops::ReadClientMessage(show.data(), show.size(), &message));
  EXPECT_EQ(message.type, "showDialog");
  EXPECT_EQ(message.text, "a2_Dialog");
  EXPECT_EQ(message.objectJson, "");

  struct Case {
    const char* text;
    bool message;  // read as a message
    bool account;  // its content read as an account
  };
  // An access token alone makes an account and an open id alone does not; a uid sent as a number
  // spoils it too. Text content still makes a message, just not an account. A missing content, a
  // type that is no string, list content, broken JSON and empty text do not even make a message.
  const Case cases[] = {
      {R"({"type":"login","content":{"accessToken":"K"}})", true, true},
      {R"({"type":"login","content":{"openId":"O"}})", true, false},
      {R"({"type":"login","content":{"accessToken":"K","uid":12345}})", true, false},
      {R"({"type":"login","content":"K"})", true, false},
      {R"({"type":"login","content":{"accessToken":"K","appId":"a"b"}})", false, false},
      {R"({"type":"login"})", false, false},
      {R"({"type":7,"content":"x"})", false, false},
      {R"({"type":"x","content":[1]})", false, false},
      {R"(["type","content"])", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    // A fresh message for each row, so nothing read from an earlier row can carry over.
    lmops::ClientMessage read;
    const std::string text = c.text;
    EXPECT_EQ(lmops::ReadClientMessage(text.data(), text.size(), &read), c.message) << c.text;
    lmops::Account parsed;
    // The expected flag guards the call: for a row that is no message ReadAccount is not run, and
    // its account column has to be false.
    EXPECT_EQ(c.message && lmops::ReadAccount(read.objectJson, &parsed), c.account) << c.text;
  }
}

// The client's own close command (its URL operation "send_cmd2cassia" with "0,0") and texts that
// only look like it.
TEST(OperationsAnswerTest, TheClientsCloseCommand) {
  // The first row is the one that matches. Each of the others changes one thing: the command's
  // value, its JSON kind, the kind of the content, or the message type.
  const struct {
    const char* text;
    bool close;
  } cases[] = {
      {R"({"type":"operation","content":{"cassia":"close"}})", true},
      {R"({"type":"operation","content":{"cassia":"open"}})", false},
      {R"({"type":"operation","content":{"cassia":1}})", false},
      {R"({"type":"operation","content":"close"})", false},
      {R"({"type":"closeDialog","content":{"cassia":"close"}})", false},
  };
  for (const auto& c : cases) {
    lmops::ClientMessage message;
    const std::string text = c.text;
    // Each row has to be readable as a message, so that a false below is the verdict of
    // IsCloseCommand and not the result of a failed read.
    ASSERT_TRUE(lmops::ReadClientMessage(text.data(), text.size(), &message)) << c.text;
    EXPECT_EQ(lmops::IsCloseCommand(message), c.close) << c.text;
  }
}

// The messages are compared as whole text, so the order of the members counts as well as their
// values. The flags set as booleans come out as 1 and 0.
TEST(OperationsAnswerTest, EntryAndLinkMessagesAsTheBridgeReadsThem) {
  Activity activity;
  activity.name = "a1";
  activity.open = true;
  activity.redPoint = false;
  activity.time = 60;
  EXPECT_EQ(
      lmops::EntryMessage(activity),
      R"({"type":"cassia_activity_entry","content":{"activityname":"a1","cmd":7,"entrystate":1,"redpoint":0,"time":60}})");
  // Inside the raw string the backslash is a real character: the quote in the link has to leave
  // escaped.
  EXPECT_EQ(lmops::FakeLinkMessage("llcustom@cassia_ui~a\"2"),
            R"({"type":"cassia_fake_link","content":{"fakelink":"llcustom@cassia_ui~a\"2"}})");

  struct Case {
    const char* address;
    const char* link;
  };
  // The link runs from the lower-case marker to the end of the address, whatever comes before it,
  // and its escapes are decoded: %2C becomes the comma between command and argument. An escape
  // that decodes to a line break gives no link at all, while an incomplete one such as % or %4
  // stays as it is written.
  const Case cases[] = {
      {"https://ops.example/pages/llcustom@cassia_ui~a2", "llcustom@cassia_ui~a2"},
      {"https://ops.example/pages/llcustom@cmd_string_2_cassia~showDialog%2Ca2",
       "llcustom@cmd_string_2_cassia~showDialog,a2"},
      {"llcustom@mission_ui", "llcustom@mission_ui"},
      {"https://ops.example/pages/a2", ""},
      {"https://ops.example/LLCUSTOM@mission_ui", ""},
      {"https://ops.example/llcustom@mail_ui%0Allcustom@bag_ui", ""},
      {"https://ops.example/llcustom@x%", "llcustom@x%"},
      {"https://ops.example/llcustom@x%4", "llcustom@x%4"},
  };
  for (const Case& c : cases) EXPECT_EQ(lmops::FakeLinkOf(c.address), c.link) << c.address;
  // The nine characters of the marker push this link past the limit, and the result is empty, not
  // a shortened link.
  EXPECT_EQ(lmops::FakeLinkOf("https://h/llcustom@" + std::string(lmops::kMaxFakeLinkBytes, 'x')), "");
}

}  // namespace
