// Timeline document reading.
#include "engine/extension/ccb/CCBReader.h"

#include <rapidjson/document.h>

#include <cmath>

#include "engine/core/base/CCLog.h"
#include "engine/core/base/CCProtocols.h"
#include "engine/core/nodes/CCLayerColor.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/tree/CCLayer.h"
#include "engine/core/tree/CCNode.h"
#include "engine/core/sprites/CCSprite.h"
#include "platform/InputLimits.h"
#include "platform/JsonRead.h"
#include "engine/core/textures/CCSpriteFrameCache.h"
#include "engine/extension/ccb/CCBAnimationManager.h"
#include "engine/extension/ccb/CCNodeLoader.h"
#include "engine/extension/ccb/CCNodeLoaderLibrary.h"
#include "engine/ui/reader/WholeNumber.h"

namespace cocos2d {
namespace extension {

namespace {
// Builds a node tree and its animation manager from a JSON timeline document. Reading goes in two
// passes: readNode walks the tree recursively, creates each node through the loader library and
// files its tracks under their sequence ids, then readNodeGraphFromString builds the sequences and
// picks those tracks up by id. One ReadState carries the tracks, the item count and the failure
// flag through the recursion. The finished manager is handed to the root as its user object, and a
// sequence marked to play by itself is started last. Optional fields that are missing or of the
// wrong type mostly fall back to defaults, while an unknown class or a passed limit refuses the
// whole document.
const int kMaxDepth = 64;
// A node level takes two JSON levels (the node and its children array); deeper documents are
// refused unparsed.
const int kMaxDocumentDepth = lm::kMaxLayoutDepth;
// Nodes and key frames count together against this limit in one read; the number of sequences is
// checked against it separately.
const size_t kMaxItems = 10000;

// What one read needs along the way.
struct ReadState {
  // Both pointers are borrowed for the length of one read.
  CCNodeLoaderLibrary* library;
  CCBReader* reader;
  std::string folder;
  std::map<int, std::vector<CCBTrack>> tracks;  // by sequence id
  size_t count = 0;
  // Once set it stays set, and each level of the recursion checks it after reading a child, so the
  // whole walk unwinds.
  bool failed = false;
};

// The member `key` of object o, or null where o is no object or has none.
const rapidjson::Value* member(const rapidjson::Value& o, const char* key) {
  // FindMember may be called only on an object, so this check lets the helpers below take any JSON
  // value.
  if (!o.IsObject()) return nullptr;
  auto it = o.FindMember(key);
  return it != o.MemberEnd() ? &it->value : nullptr;
}

// A value of another type, such as a number written as a string, gives the fallback too.
float number(const rapidjson::Value& o, const char* key, float fallback) {
  const rapidjson::Value* v = member(o, key);
  return v && v->IsNumber() && std::isfinite(v->GetDouble()) ? static_cast<float>(v->GetDouble()) : fallback;
}

// A whole number (tags, sequence ids, easings): the number truncated, or the fallback where it
// is absent or beyond an int, which it cannot be converted to.
int integer(const rapidjson::Value& o, const char* key, int fallback) {
  const rapidjson::Value* v = member(o, key);
  return v && v->IsNumber() ? WholeNumberOr(v->GetDouble(), fallback) : fallback;
}

// Absent, wrongly typed and empty all come back as an empty string; callers treat them alike.
std::string text(const rapidjson::Value& o, const char* key) {
  const rapidjson::Value* v = member(o, key);
  return v && v->IsString() ? v->GetString() : std::string();
}

// Reads up to three numbers of an array (or one number) into `out`; false when absent.
bool values(const rapidjson::Value& o, const char* key, float* out, int n) {
  const rapidjson::Value* found = member(o, key);
  if (!found) return false;
  const rapidjson::Value& v = *found;
  // A lone number fills only the first slot. Slots the document does not give keep what the caller
  // put there, so the caller's presets act as defaults.
  if (v.IsNumber()) {
    out[0] = static_cast<float>(v.GetDouble());
    return true;
  }
  // Lets a visible track say true or false; the manager reads any non-zero value as visible.
  if (v.IsBool()) {
    out[0] = v.GetBool() ? 1.f : 0.f;
    return true;
  }
  if (!v.IsArray()) return false;
  // An element that is no number is skipped but keeps its place: [5, null, 7] sets slots 0 and 2.
  for (rapidjson::SizeType i = 0; i < v.Size() && static_cast<int>(i) < n; ++i)
    if (v[i].IsNumber()) out[i] = static_cast<float>(v[i].GetDouble());
  return true;
}

// False for a name not in the table, with the output left alone; the caller then drops that track.
bool propertyOf(const std::string& name, CCBProperty* property) {
  static const std::map<std::string, CCBProperty> kNames = {
      {"position", kCCBPropertyPosition},        {"scale", kCCBPropertyScale}, {"rotation", kCCBPropertyRotation},
      {"opacity", kCCBPropertyOpacity},          {"color", kCCBPropertyColor}, {"visible", kCCBPropertyVisible},
      {"displayFrame", kCCBPropertyDisplayFrame}};
  auto it = kNames.find(name);
  if (it == kNames.end()) return false;
  *property = it->second;
  return true;
}

// Reads one node, its tracks and, by recursion, its children. A non-null result is not proof of
// success, since a node may come back half built; state->failed decides.
CCNode* readNode(const rapidjson::Value& json, CCNode* parent, ReadState* state, int depth) {
  if (depth > kMaxDepth || ++state->count > kMaxItems || !json.IsObject()) {
    state->failed = true;
    return nullptr;
  }
  const std::string className = text(json, "class");
  CCNodeLoader* loader = state->library->getCCNodeLoader(className.c_str());
  CCNode* node = loader ? loader->loadCCNode(parent, state->reader) : nullptr;
  // One unknown class fails the document instead of leaving a hole in the tree.
  if (!node) {
    CCLog("CCBReader: no loader for class %s", className.c_str());
    state->failed = true;
    return nullptr;
  }
  node->setName(text(json, "name"));
  node->setTag(integer(json, "tag", -1));
  float v[3] = {0, 0, 0};
  if (CCSprite* sprite = dynamic_cast<CCSprite*>(node)) {
    const std::string frame = text(json, "spriteFrame"), file = text(json, "file");
    // A sprite frame name takes precedence over a file. If the cache lacks that frame, the file is
    // not tried as a substitute.
    if (!frame.empty()) {
      if (CCSpriteFrame* f = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame.c_str()))
        sprite->setDisplayFrame(f);
    } else if (!file.empty()) {
      sprite->initWithFile((state->folder + file).c_str());
    }
  }
  // Comes after the sprite's picture is set, so a size given in the document has the last word.
  if (values(json, "size", v, 2)) node->setContentSize(CCSize(v[0], v[1]));
  v[0] = v[1] = 0;
  if (values(json, "position", v, 2)) node->setPosition(CCPoint(v[0], v[1]));
  if (values(json, "anchor", v, 2)) node->setAnchorPoint(CCPoint(v[0], v[1]));
  // Preset to 1, so "scale": [2] gives 2 across and 1 down, not a height of 0.
  v[0] = v[1] = 1;
  if (values(json, "scale", v, 2)) {
    node->setScaleX(v[0]);
    node->setScaleY(v[1]);
  }
  node->setRotation(number(json, "rotation", 0));
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node)) {
    // Clamped before the cast, as converting an out-of-range float to a byte is undefined; 300
    // becomes 255. The fraction is cut off here, whereas animated values are rounded.
    rgba->setOpacity(static_cast<GLubyte>(std::max(0.f, std::min(255.f, number(json, "opacity", 255)))));
    // Starts as white, so a colour array with fewer than three numbers leaves the remaining
    // channels at 255.
    float c[3] = {255, 255, 255};
    if (values(json, "color", c, 3))
      rgba->setColor(ccc3(static_cast<GLubyte>(std::max(0.f, std::min(255.f, c[0]))),
                          static_cast<GLubyte>(std::max(0.f, std::min(255.f, c[1]))),
                          static_cast<GLubyte>(std::max(0.f, std::min(255.f, c[2])))));
  }
  auto visible = json.FindMember("visible");
  if (visible != json.MemberEnd() && visible->value.IsBool()) node->setVisible(visible->value.GetBool());

  auto tracks = json.FindMember("tracks");
  if (tracks != json.MemberEnd() && tracks->value.IsArray()) {
    for (const auto& t : tracks->value.GetArray()) {
      CCBTrack track;
      track.node = node;
      // An entry that is no object reads as an empty property name and is dropped here, which
      // keeps the FindMember call below on objects only.
      if (!propertyOf(text(t, "property"), &track.property)) continue;
      auto keyframes = t.FindMember("keyframes");
      if (keyframes == t.MemberEnd() || !keyframes->value.IsArray()) continue;
      for (const auto& k : keyframes->value.GetArray()) {
        // Stops in the middle of a track once the limit is passed; the flag makes the caller throw
        // the result away.
        if (++state->count > kMaxItems) {
          state->failed = true;
          return node;
        }
        CCBKeyframe frame;
        frame.time = std::max(0.f, number(k, "time", 0));
        frame.easing = integer(k, "easing", 1);
        if (track.property == kCCBPropertyDisplayFrame)
          frame.frameName = text(k, "value");
        else
          values(k, "value", frame.values, 3);
        // Kept in time order.
        auto at = track.keyframes.end();
        while (at != track.keyframes.begin() && (at - 1)->time > frame.time) --at;
        // The walk from the end stops at an equal time, so key frames sharing a time stay in
        // document order. Times 0, 2, 1 are stored as 0, 1, 2, the order showAt relies on.
        track.keyframes.insert(at, frame);
      }
      // A track without a sequence number goes to 0, which is also the id of a sequence that gives
      // none, so a simple document needs neither.
      state->tracks[integer(t, "sequence", 0)].push_back(track);
    }
  }
  auto children = json.FindMember("children");
  if (children != json.MemberEnd() && children->value.IsArray()) {
    for (const auto& c : children->value.GetArray()) {
      CCNode* child = readNode(c, node, state, depth + 1);
      // Checked before addChild, so a child that failed part-way is not attached.
      if (state->failed) return node;
      if (child) node->addChild(child);
    }
  }
  return node;
}
}  // namespace

CCBReader::CCBReader(CCNodeLoaderLibrary* library)
    : m_pLibrary(library ? library : CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary()) {
  // Balanced by the release in the destructor; the shared library is retained in the same way as
  // one passed in.
  m_pLibrary->retain();
}

CCBReader::~CCBReader() { CC_SAFE_RELEASE(m_pLibrary); }

CCNode* CCBReader::readNodeGraphFromFile(const char* fileName) { return readNodeGraphFromFile(fileName, nullptr); }

CCNode* CCBReader::readNodeGraphFromFile(const char* fileName, CCObject* owner) {
  // Replaced even when the read then fails. Reading from a string directly leaves the earlier
  // owner in place.
  m_pOwner = owner;
  if (!fileName) return nullptr;
  // Joined with no separator, so a root path naming a folder has to end in a slash.
  const std::string path = m_rootPath + fileName;
  const std::string data = CCFileUtils::sharedFileUtils()->getStringFromFile(path);
  // An empty file is treated like one that cannot be read.
  if (data.empty()) {
    CCLog("CCBReader: cannot read %s", path.c_str());
    return nullptr;
  }
  return readNodeGraphFromString(data, path.c_str());
}

CCNode* CCBReader::readNodeGraphFromString(const std::string& json, const char* name) {
  const std::string file = name ? name : "";
  rapidjson::Document doc;
  const lm::JsonRead read = lm::ReadJson(&doc, json.data(), json.size(), kMaxDocumentDepth);
  if (read == lm::JsonRead::kTooDeep) {
    CCLog("CCBReader: %s is refused: it nests deeper than %d levels", file.c_str(), kMaxDocumentDepth);
    return nullptr;
  }
  // The object check has to come before HasMember, which may be asked only of an object.
  if (read != lm::JsonRead::kParsed || !doc.IsObject() || !doc.HasMember("root")) {
    CCLog("CCBReader: %s is not a timeline document", file.c_str());
    return nullptr;
  }
  const std::string normalized = CCFileUtils::normalizePath(file);
  const size_t slash = normalized.rfind('/');
  // The folder keeps its trailing slash, so image names are simply appended: a document at
  // ui/main.json looks for its files under ui/. Without a slash in the path the names are used as
  // written.
  ReadState state{m_pLibrary, this, slash == std::string::npos ? std::string() : normalized.substr(0, slash + 1),
                  {},         0,    false};
  // Must run before the sequences are read, because it fills the track lists they take.
  CCNode* root = readNode(doc["root"], nullptr, &state, 0);
  if (!root || state.failed) {
    CCLog("CCBReader: %s is malformed or too large", file.c_str());
    return nullptr;
  }
  CCBAnimationManager* manager = new CCBAnimationManager();
  // Set before any addSequence call: tracks on the root are then recognised and not retained,
  // which would otherwise make root and manager keep each other alive.
  manager->setRootNode(root);
  auto sequences = doc.FindMember("sequences");
  if (sequences != doc.MemberEnd() && sequences->value.IsArray()) {
    if (sequences->value.Size() > kMaxItems) {
      CCLog("CCBReader: %s has too many sequences", file.c_str());
      manager->release();
      return nullptr;
    }
    for (const auto& s : sequences->value.GetArray()) {
      if (!s.IsObject()) continue;  // no sequence, nothing to name or play
      CCBSequence sequence;
      sequence.name = text(s, "name");
      sequence.id = integer(s, "id", 0);
      sequence.duration = std::max(0.f, number(s, "duration", 0));
      sequence.chainedId = integer(s, "chainedId", -1);
      // Copied by id, so two sequences with the same id get the same tracks; one that no track
      // names gets an empty list.
      sequence.tracks = state.tracks[sequence.id];
      auto callbacks = s.FindMember("callbacks");
      if (callbacks != s.MemberEnd() && callbacks->value.IsArray()) {
        for (const auto& c : callbacks->value.GetArray()) {
          // The "0:" prefix marks the document's own callbacks. A key named jump is looked up as
          // "0:jump", and setCallFunc has to be given that full string.
          CCBCallbackKey key{std::max(0.f, number(c, "time", 0)), "0:" + text(c, "name")};
          auto at = sequence.callbacks.end();
          while (at != sequence.callbacks.begin() && (at - 1)->time > key.time) --at;
          sequence.callbacks.insert(at, key);
        }
      }
      // If several sequences ask to play by themselves, the last one in the document wins.
      auto autoPlay = s.FindMember("autoPlay");
      if (autoPlay != s.MemberEnd() && autoPlay->value.IsBool() && autoPlay->value.GetBool())
        manager->setAutoPlaySequenceId(sequence.id);
      manager->addSequence(sequence);
    }
  }
  // The root must take its reference before the release below, which gives up the one from new;
  // after that the manager lives as long as the root holds it.
  root->setUserObject(manager);
  manager->release();  // the root holds it
  m_pAnimationManager = manager;
  // Started only after every sequence is added, because the manager keeps a pointer into its
  // sequence list and adding more could move the entries. A negative id, such as the default -1,
  // means nothing starts by itself.
  if (manager->getAutoPlaySequenceId() >= 0)
    manager->runAnimationsForSequenceIdTweenDuration(manager->getAutoPlaySequenceId(), 0);
  return root;
}

}  // namespace extension
}  // namespace cocos2d
