// The avatars' test bench: a running scene with seat widgets read by the real layout reader,
// skeleton files of both formats written at test time with the bones, slots and actions the
// avatar code names, and avatar ids configured over them:
//   10000000 the default avatar and 20 on the first format, 10240000 too (it sits lower);
//   30 on the second format (its own file name per test: the runtime keeps loaded data).
#pragma once

#include <string>
#include <vector>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/ShopData.h"
#include "Source/Avatar/AvatarBase.h"
#include "Source/Avatar/AvatarBaseFactory.h"
#include "Source/ResManager/AnimationParam.h"
#include "engine/ui/Widget.h"
#include "framework/Event/EventHandler.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LayoutBuilder.h"
#include "support/UIFixture.h"

namespace avatartest {

constexpr int kFirstFormat = 20;
constexpr int kSecondFormat = 30;
// Uses the same files as kFirstFormat, so what differs between the two figures can come only from
// the id.
constexpr int kLowSeated = 10240000;
// Unlike an unknown id, this one is found in the table and fails only when its files are looked
// for.
constexpr int kMissingFiles = 40;  // configured, no files of either format

// Hears LM_EV_ANIM_AVATAR_COMPLETED as "chair:action".
class AvatarDone : public IEventHandler {
public:
  // Listens from construction on, so a test needs only to have the object and read heard. A test
  // that plays several rounds clears heard between them.
  AvatarDone() { subscribeEvent(LM_EV_ANIM_AVATAR_COMPLETED, this, &AvatarDone::onDone); }
  int onDone(int, LMFramework::LMEventParam* p) {
    // A parameter of another type is passed over rather than misread: the cast gives null and
    // nothing is noted.
    auto* param = dynamic_cast<LMAvatarAnimationParam*>(p);
    if (param) heard.push_back(std::to_string(param->m_nViewChair) + ":" + param->m_strActionName);
    return 0;
  }
  std::vector<std::string> heard;
};

// Parts both formats carry: shadows, hand cards, arms and their copies, the table.
inline std::vector<std::string> figureParts() {
  // A name added here goes into both formats: in the first it becomes a bone with a slot, in the
  // second a bone only.
  std::vector<std::string> parts = {"daoying_zhuUI", "daoying_shangcheng", "daoying",       "shouB",       "shangbiB",
                                    "qianbiB",       "shouB_copy",         "shangbiB_copy", "qianbiB_copy"};
  return parts;
}

inline std::vector<std::string> counterParts(bool spineNames) {
  std::vector<std::string> parts;
  for (int i = 1; i <= 20; ++i) {
    // Only this name differs between the formats: "DP_Num1" in the first, "DP_Num_1" in the
    // second. The right and left names are the same in both. Together the three make 60 parts.
    parts.push_back((spineNames ? "DP_Num" : "DP_Num_") + std::to_string(i));
    parts.push_back("DP_right_" + std::to_string(i));
    parts.push_back("DP_left_" + std::to_string(i));
  }
  return parts;
}

// First format: actions in seconds; "chupai" fires PlayCardEvent at 0.5 s of 0.8 s.
inline std::string spineFigure() {
  // The parent is written before its children, and every further part hangs on "avatar". Keep that
  // order, since the reader looks a parent up among the bones it has already read.
  std::string bones = R"({"name":"root"},{"name":"avatar","parent":"root","x":10,"y":20})";
  std::string slots = R"({"name":"zhuo_PC","bone":"avatar"},{"name":"Paibei_PC","bone":"avatar"})";
  std::vector<std::string> parts = figureParts();
  for (int i = 1; i <= 5; ++i) parts.push_back("Num_" + std::to_string(i));
  // Each part becomes a bone and a slot of the same name, so "shouB" can be found either way. The
  // leading commas are right because both lists already have entries.
  for (const std::string& p : parts) {
    bones += R"(,{"name":")" + p + R"(","parent":"avatar"})";
    slots += R"(,{"name":")" + p + R"(","bone":")" + p + R"("})";
  }
  // Builds one action that moves nothing: two equal keys, at 0 and at the given seconds, are there
  // only because the last key's time sets the length. "chupai" with 0.8 therefore lasts 0.8 s.
  auto action = [](const char* name, double seconds, const char* event = nullptr) {
    std::string a = std::string("\"") + name + R"(":{"bones":{"avatar":{"translate":[{"time":0,"x":0,"y":0},{"time":)" +
                    std::to_string(seconds) + R"(,"x":0,"y":0}]}})";
    // The moment is fixed at 0.5 s, so only an action longer than that can sensibly carry an
    // event.
    if (event) a += std::string(R"(,"events":[{"time":0.5,"name":")") + event + "\"}]";
    return a + "}";
  };
  // The event has to be declared here as well, because an action refers to it by name.
  return R"({"bones":[)" + bones + R"(],"slots":[)" + slots + R"(],"events":{"PlayCardEvent":{}},"animations":{)" +
         action("daiji", 1.0) + "," + action("xuanpai", 0.3) + "," + action("chupai", 0.8, "PlayCardEvent") + "," +
         action("deyi", 0.4) + "," + action("wuliao", 2.0) + "," + action("shengli", 1.2) + "," +
         action("shibai", 1.0) + "," + action("zhanshi", 1.0) + "," + action("dazhaohu", 0.5) + "," +
         action("jineng", 0.6) + "}}";
}

inline std::string spineCounter() {
  std::string bones = R"({"name":"root"})";
  std::string slots;
  for (const std::string& p : counterParts(true)) {
    bones += R"(,{"name":")" + p + R"(","parent":"root"})";
    // Slots start out empty, so the comma is left out before the first one. The bones begin with
    // "root" and always take it.
    slots += std::string(slots.empty() ? "" : ",") + R"({"name":")" + p + R"(","bone":")" + p + R"("})";
  }
  // The counter has no actions; its parts are only there to be shown or hidden.
  return R"({"bones":[)" + bones + R"(],"slots":[)" + slots + R"(],"animations":{}})";
}

// Second format at 30 frames a second: "chupai" 2 s with PlayCardEvent at 1.5 s.
inline std::string dragonBonesFigure(const std::string& name) {
  // The skeleton and its main armature share the file's name, which differs per test, so data
  // loaded by one test is not found by the next.
  std::string x = "<dragonBones name=\"" + name + "\" frameRate=\"30\">\n<armature name=\"" + name +
                  "\" defaultAnimation=\"daiji\">\n<bone name=\"root\"/><bone name=\"avatar\" parent=\"root\" x=\"10\" "
                  "y=\"20\"/>";
  std::vector<std::string> parts = figureParts();
  // Parts of this format only. Two of them, "shouA" and "dipai_Num", get slots below that hold
  // armatures of their own.
  for (const char* p : {"zhuoA", "zhuoB", "dipai_Num", "shouA"}) parts.push_back(p);
  for (const std::string& p : parts) x += "<bone name=\"" + p + "\" parent=\"avatar\" x=\"4\" y=\"6\"/>";
  // These slots show a whole armature instead of a picture. The counter is thus reached through
  // the slot "dipai_Num" and its child armature, not among the figure's own bones.
  x += "<slot name=\"shouA\" parent=\"shouA\" childArmature=\"hand\"/>"
       "<slot name=\"dipai_Num\" parent=\"dipai_Num\" childArmature=\"counter\"/>\n";
  // Without an event the action is one frame of the full length. With one it is split, and the
  // event fires where the second part starts: 60 frames with the event at 45 give parts of 45 and
  // 15, so it comes at 45/30 = 1.5 s. A playTimes of 0 loops.
  auto action = [](const char* a, int frames, int playTimes = 1, int eventFrame = -1) {
    std::string s = std::string("<animation name=\"") + a + "\" duration=\"" + std::to_string(frames) +
                    "\" playTimes=\"" + std::to_string(playTimes) + "\">";
    if (eventFrame < 0) return s + "<frame duration=\"" + std::to_string(frames) + "\"/></animation>";
    return s + "<frame duration=\"" + std::to_string(eventFrame) + "\"/><frame duration=\"" +
           std::to_string(frames - eventFrame) + "\" event=\"PlayCardEvent\"/></animation>";
  };
  // At 30 frames a second, 36 frames are 1.2 s and 15 are 0.5 s, the same as "shengli" and
  // "dazhaohu" in the first format, so tests can expect equal times from both.
  x += action("daiji", 30, 0) + action("chupai", 60, 1, 45) + action("shengli", 36) + action("shibai", 30) +
       action("deyi", 12) + action("zhanshi", 30, 0) + action("dazhaohu", 15) + action("jineng", 18);
  // Armatures are nested two deep here: the figure's "shouA" holds "hand", whose "pai" holds
  // "cards" with the Num_ bones.
  x += "</armature>\n<armature name=\"hand\"><bone name=\"root\"/><bone name=\"pai\"/>"
       "<slot name=\"pai\" parent=\"pai\" childArmature=\"cards\"/></armature>\n<armature name=\"cards\">";
  for (int i = 1; i <= 5; ++i) x += "<bone name=\"Num_" + std::to_string(i) + "\"/>";
  x += "</armature>\n<armature name=\"counter\">";
  for (const std::string& p : counterParts(false)) x += "<bone name=\"" + p + "\"/>";
  return x + "</armature>\n</dragonBones>\n";
}

// Which action each event plays: the table's own events, plus the lobby's.
inline stAvatarConfigItem avatarConfig(int id, const std::string& file) {
  stAvatarConfigItem item;
  item.nAvatarID = id;
  item.strFileName = file;
  // Every event gets the idle action first; the rows below then replace the ones that matter. An
  // event without a row stays on "daiji".
  for (int type = 0; type < stAvatarConfigItem::kActionCount; ++type) item.nConfigActionName[type] = "daiji";
  const struct {
    int type;
    const char* action;
    int times;
  } kActions[] = {{enumConfigActionSitDown, "dazhaohu", 1},        {enumConfigActionGiveCard, "chupai", 1},
                  {enumConfigActionJustBigger, "deyi", 1},         {enumConfigActionVictory, "shengli", 1},
                  {enumConfigActionFailed, "shibai", 1},           {enumConfigActionSkill, "jineng", 1},
                  {enumConfigActionOutGameLeft, "dazhaohu", 1},    {enumConfigActionOutGamePersonInfo, "zhanshi", 0},
                  {enumConfigActionOutGameResultWin, "shengli", 1}};
  for (const auto& a : kActions) {
    // The type is the index into both arrays, so a row must stay below kActionCount.
    item.nConfigActionName[a.type] = a.action;
    item.nConfigActionTime[a.type] = a.times;
  }
  return item;
}

class AvatarFixture : public enginetest::UIFixture {
protected:
  void SetUp() override {
    // The base goes first: the file directory and the widget group used below are its members.
    UIFixture::SetUp();
    // Static, so it counts on over all tests of the run: "DbFig1", then "DbFig2".
    static int serial = 0;
    m_dbName = "DbFig" + std::to_string(++serial);
    writeSpine("SpFig");
    writeSpine("Moren");
    // The first format's counter is a file of its own, written once for all first-format figures.
    // The second format carries its counter inside the skeleton.
    m_dir.write("image/Animation/SpineAvatar/Paibei/Paibei_PC.json", spineCounter());
    m_dir.write("image/Animation/SpineAvatar/Paibei/Paibei_PC.atlas", "paibei.png\nsize: 4,4\n");
    writeDragonBones(m_dbName);
    auto& avatars = LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig;
    avatars[LMAvatarBase::kDefaultAvatarId] = avatarConfig(LMAvatarBase::kDefaultAvatarId, "Moren");
    avatars[kFirstFormat] = avatarConfig(kFirstFormat, "SpFig");
    avatars[kLowSeated] = avatarConfig(kLowSeated, "SpFig");
    avatars[kSecondFormat] = avatarConfig(kSecondFormat, m_dbName);
    // The row names a file that is never written.
    avatars[kMissingFiles] = avatarConfig(kMissingFiles, "Nowhere");
    ShopDataManager::getInstancePtr()->m_nCurrentRoleID = -1;  // none of the test ids

    // The figures' holders are plain widgets, as on the shipped tables and lobby.
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Panel_table").size(800, 600).anchor(0, 0);
    // Like the other holders it is anchored at the middle of its lower edge, so its position is
    // also the point where a figure's feet belong.
    root.child("Widget", "Panel_self_avatar").size(200, 300).pos(300, 20).anchor(0.5, 0);
    root.child("Widget", "Panel_right_avatar").size(150, 250).pos(600, 300).anchor(0.5, 0);
    root.child("Widget", "Panel_left_avatar").size(150, 250).pos(100, 300).anchor(0.5, 0);
    // The height of 456 enters the scale the lobby test expects; change both together.
    root.child("Widget", "Panel_room_avatar").size(228, 456).pos(400, 100).anchor(0.5, 0);
    m_dir.write("ui/avatars.json", layout.json());
    m_root = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile("ui/avatars.json");
    // Stops before a null widget is added to the group.
    ASSERT_NE(m_root, nullptr);
    m_group->addWidget(m_root);
  }
  void TearDown() override {
    // The factory, the avatar table and the shop data are single instances that outlive a test, so
    // whatever stayed in them would reach the next one. The figures go first, while the scene is
    // still there.
    LMAvatarBaseFactory::getInstance()->clear();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
    ShopDataManager::getInstancePtr()->m_nCurrentRoleID = 0;
    UIFixture::TearDown();
  }
  void writeSpine(const std::string& file) {
    const std::string base = "image/Animation/SpineAvatar/" + file + "/" + file;
    // The reader's files carry "_PC" after the name, while the avatar table holds the bare name
    // "SpFig".
    m_dir.write(base + "_PC.json", spineFigure());
    m_dir.write(base + "_PC.atlas", file + ".png\nsize: 4,4\n");
  }
  void writeDragonBones(const std::string& file) {
    const std::string base = "image/Animation/SkeletonData/" + file + "/";
    // Tests that need another skeleton write over this file afterwards, before anything has loaded
    // it.
    m_dir.write(base + "skeleton.xml", dragonBonesFigure(file));
    m_dir.write(base + "texture.xml", "<TextureAtlas name=\"" + file +
                                          "\" imagePath=\"texture.png\"><SubTexture name=\"a\" x=\"0\" y=\"0\" "
                                          "width=\"4\" height=\"4\"/></TextureAtlas>");
  }
  cocos2d::ui::Widget* widget(const char* name) { return m_root->getOffspringByName(name); }
  // Steps frames until the time has passed (1/60 s a frame).
  void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

  std::string m_dbName;
  // Only borrowed: the group keeps the widget alive, so the pointer is good from SetUp until the
  // base's TearDown.
  cocos2d::ui::Widget* m_root = nullptr;
};

}  // namespace avatartest
