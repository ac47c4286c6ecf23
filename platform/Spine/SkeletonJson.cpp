/*
 * Reads skeleton JSON into a SkeletonData and refuses the whole document at the first entry it
 * cannot accept. ReadSkeletonJson parses text alone; ReadSkeletonFiles also reads the atlas and
 * ties attachments to its regions. Both go through Parse, where a Reader walks the rapidjson tree
 * from bones to slots, skins, events and animations, replacing names with indices into lists
 * filled by the earlier steps. Refusals travel up as false, with the reason held in the Reader and
 * logged once by Parse. The find methods at the end serve the reader as well as later lookups.
 */
#include "platform/Spine/SkeletonJson.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/BoundedFile.h"
#include "platform/JsonRead.h"
#include "platform/Spine/Atlas.h"
#include "platform/StandInLog.h"

namespace spine {
namespace {

using rapidjson::Value;

// Lives for one Parse call. Its methods return false after recording a reason, and the caller must
// stop then, since the data is left half filled.
struct Reader {
  const std::string& source;
  std::string error;
  size_t keys = 0;

  bool fail(const std::string& why) {
    // The first reason wins: a caller may add a broader one, as boneKeys does with "bad bone key"
    // after countKey has already said "too many keys".
    if (error.empty()) error = why;
    return false;
  }
  bool number(const Value& obj, const char* key, float& out) {
    auto it = obj.FindMember(key);
    // An absent key is no error and leaves out untouched, so the default initialisers in
    // SkeletonData.h serve as the JSON defaults.
    if (it == obj.MemberEnd()) return true;
    if (!it->value.IsNumber()) return fail(std::string("\"") + key + "\" is not a number");
    const double v = it->value.GetDouble();
    if (!std::isfinite(v) || std::fabs(v) > 1e7) return fail(std::string("\"") + key + "\" out of range");
    out = static_cast<float>(v);
    return true;
  }
  bool integer(const Value& obj, const char* key, int& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    // A value written as 3.0 is refused here, since rapidjson stores it as a double.
    if (!it->value.IsInt()) return fail(std::string("\"") + key + "\" is not an integer");
    out = it->value.GetInt();
    return true;
  }
  bool text(const Value& obj, const char* key, std::string& out, bool required) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return required ? fail(std::string("missing \"") + key + "\"") : true;
    if (!it->value.IsString()) return fail(std::string("\"") + key + "\" is not a text");
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
  }
  bool time(const Value& key, float& t) {
    t = 0;
    if (!number(key, "time", t)) return false;
    if (t < 0) return fail("negative time");
    return true;
  }
  // The count runs over the tracks and events of the whole document, because one Reader serves all
  // its animations.
  bool countKey() { return ++keys <= kMaxKeys ? true : fail("too many keys"); }

  bool bones(const Value& arr, SkeletonData& d, float scale) {
    if (!arr.IsArray()) return fail("\"bones\" is not a list");
    if (arr.Size() > kMaxBones) return fail("too many bones");
    for (const Value& b : arr.GetArray()) {
      if (!b.IsObject()) return fail("a bone is not an object");
      BoneData bone;
      std::string parent;
      if (!text(b, "name", bone.name, true) || !text(b, "parent", parent, false)) return false;
      if (d.findBone(bone.name) >= 0) return fail("bone \"" + bone.name + "\" twice");
      if (!parent.empty()) {
        // Only earlier bones are in d yet, so a parent's index is always below its child's and
        // neither a cycle nor a self-parent can pass. Skeleton::updateWorldTransform relies on
        // this order. An absent or empty parent leaves -1, a root.
        bone.parent = d.findBone(parent);
        if (bone.parent < 0) return fail("parent \"" + parent + "\" not before bone \"" + bone.name + "\"");
      }
      if (!number(b, "x", bone.x) || !number(b, "y", bone.y) || !number(b, "rotation", bone.rotation) ||
          !number(b, "scaleX", bone.scaleX) || !number(b, "scaleY", bone.scaleY))
        return false;
      // Only lengths are scaled; rotation is an angle, and scaleX and scaleY are ratios that must
      // stay as written.
      bone.x *= scale;
      bone.y *= scale;
      d.bones.push_back(std::move(bone));
    }
    return true;
  }

  bool slots(const Value& arr, SkeletonData& d) {
    if (!arr.IsArray()) return fail("\"slots\" is not a list");
    if (arr.Size() > kMaxSlots) return fail("too many slots");
    for (const Value& s : arr.GetArray()) {
      if (!s.IsObject()) return fail("a slot is not an object");
      SlotData slot;
      std::string bone;
      if (!text(s, "name", slot.name, true) || !text(s, "bone", bone, true) ||
          !text(s, "attachment", slot.attachment, false) || !number(s, "alpha", slot.alpha))
        return false;
      if (d.findSlot(slot.name) >= 0) return fail("slot \"" + slot.name + "\" twice");
      // Resolved to an index now, so bones must have been read before. The attachment stays a
      // plain name and is not checked against the skin, which is read later.
      slot.bone = d.findBone(bone);
      if (slot.bone < 0) return fail("slot \"" + slot.name + "\" on unknown bone");
      d.slots.push_back(std::move(slot));
    }
    return true;
  }

  // One slot's attachments of the default skin. Only pictures (region attachments) are kept;
  // meshes, bounding boxes and the like are not shown by this reader and are passed over.
  bool slotAttachments(int slot, const Value& obj, SkeletonData& d, float scale) {
    if (!obj.IsObject()) return fail("the attachments of slot \"" + d.slots[slot].name + "\" are not an object");
    std::set<std::string> names;
    for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) {
      const Value& a = it->value;
      RegionAttachment r;
      r.slot = slot;
      r.name.assign(it->name.GetString(), it->name.GetStringLength());
      if (!a.IsObject()) return fail("attachment \"" + r.name + "\" is not an object");
      std::string type = "region";
      if (!text(a, "type", type, false)) return false;
      // Skipped before the name check, so a mesh neither takes up a name nor counts towards the
      // limit.
      if (type != "region") continue;
      // rapidjson keeps repeated members of an object, so duplicates have to be caught here.
      if (!names.insert(r.name).second) return fail("attachment \"" + r.name + "\" twice");
      if (d.attachments.size() >= kMaxAttachments) return fail("too many attachments");
      // Each later source overrides the one before: attachment "arm" with "name": "arm2" and
      // "path": "body/arm" looks up the region "body/arm"; without "path" it would be "arm2", and
      // with neither "arm".
      r.path = r.name;
      // "path" names the atlas region when it differs from the attachment's name.
      if (!text(a, "name", r.path, false) || !text(a, "path", r.path, false)) return false;
      if (!number(a, "x", r.x) || !number(a, "y", r.y) || !number(a, "rotation", r.rotation) ||
          !number(a, "scaleX", r.scaleX) || !number(a, "scaleY", r.scaleY) || !number(a, "width", r.width) ||
          !number(a, "height", r.height))
        return false;
      if (r.width < 0 || r.height < 0) return fail("attachment \"" + r.name + "\" of negative size");
      r.x *= scale;
      r.y *= scale;
      r.width *= scale;
      r.height *= scale;
      d.attachments.push_back(std::move(r));
    }
    return true;
  }

  // The default skin's attachments, as {"default": {slot: {name: attachment}}} or as a list
  // of skins [{"name": "default", "attachments": {...}}]; other skins are not worn here.
  bool skins(const Value& skinsValue, SkeletonData& d, float scale) {
    // Points into the rapidjson tree, so the parsed document must outlive this call. It stays null
    // when there is no default skin, which is accepted and leaves the attachments empty.
    const Value* slotsOfSkin = nullptr;
    if (skinsValue.IsObject()) {
      auto it = skinsValue.FindMember("default");
      if (it != skinsValue.MemberEnd()) slotsOfSkin = &it->value;
    } else if (skinsValue.IsArray()) {
      for (const Value& skin : skinsValue.GetArray()) {
        std::string name;
        if (!skin.IsObject() || !text(skin, "name", name, true)) return fail("a skin is not a named object");
        auto it = skin.FindMember("attachments");
        // The list is walked to its end, so each skin gets validated as a named object; of several
        // called "default" with attachments, the last counts.
        if (name == "default" && it != skin.MemberEnd()) slotsOfSkin = &it->value;
      }
    } else {
      return fail("\"skins\" is neither an object nor a list");
    }
    if (!slotsOfSkin) return true;
    if (!slotsOfSkin->IsObject()) return fail("the default skin is not an object");
    for (auto it = slotsOfSkin->MemberBegin(); it != slotsOfSkin->MemberEnd(); ++it) {
      const int slot = d.findSlot(std::string(it->name.GetString(), it->name.GetStringLength()));
      if (slot < 0) return fail(std::string("skin of unknown slot \"") + it->name.GetString() + "\"");
      if (!slotAttachments(slot, it->value, d, scale)) return false;
    }
    return true;
  }

  bool events(const Value& obj, SkeletonData& d) {
    if (!obj.IsObject()) return fail("\"events\" is not an object");
    if (obj.MemberCount() > kMaxEvents) return fail("too many events");
    for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) {
      if (!it->value.IsObject()) return fail("an event is not an object");
      EventData e;
      e.name.assign(it->name.GetString(), it->name.GetStringLength());
      if (!integer(it->value, "int", e.intValue) || !number(it->value, "float", e.floatValue) ||
          !text(it->value, "string", e.stringValue, false))
        return false;
      d.events.push_back(std::move(e));
    }
    return true;
  }

  // Fills tl, whose kind must already be set because it selects which members are read, and raises
  // the caller's duration to the latest key time.
  bool boneKeys(const Value& arr, BoneTimeline& tl, float scale, float& duration) {
    if (!arr.IsArray()) return fail("a bone track is not a list");
    for (const Value& k : arr.GetArray()) {
      if (!k.IsObject() || !countKey()) return fail("bad bone key");
      BoneKey key;
      if (!time(k, key.time)) return false;
      if (tl.kind == BoneTimeline::kTranslate) {
        if (!number(k, "x", key.a) || !number(k, "y", key.b)) return false;
        key.a *= scale;
        key.b *= scale;
      } else if (!number(k, "angle", key.a)) {
        return false;
      }
      // Equal times are allowed; only a step back is refused, which keeps the list sorted as
      // BoneTimeline promises.
      if (!tl.keys.empty() && key.time < tl.keys.back().time) return fail("keys out of order");
      duration = std::max(duration, key.time);
      tl.keys.push_back(key);
    }
    return true;
  }

  // Builds the animation in a local object and appends it only at the end, so a refusal adds
  // nothing to d.animations. The bones, slots and events it names must already be in d.
  bool animation(const std::string& name, const Value& obj, SkeletonData& d, float scale) {
    if (!obj.IsObject()) return fail("animation \"" + name + "\" is not an object");
    Animation a;
    a.name = name;
    auto bonesIt = obj.FindMember("bones");
    if (bonesIt != obj.MemberEnd()) {
      if (!bonesIt->value.IsObject()) return fail("animation bones are not an object");
      for (auto b = bonesIt->value.MemberBegin(); b != bonesIt->value.MemberEnd(); ++b) {
        const int bone = d.findBone(b->name.GetString());
        if (bone < 0) return fail(std::string("animation of unknown bone \"") + b->name.GetString() + "\"");
        if (!b->value.IsObject()) return fail("bone tracks are not an object");
        for (auto t = b->value.MemberBegin(); t != b->value.MemberEnd(); ++t) {
          BoneTimeline tl;
          tl.bone = bone;
          const std::string kind = t->name.GetString();
          if (kind == "translate") {
            tl.kind = BoneTimeline::kTranslate;
          } else if (kind == "rotate") {
            tl.kind = BoneTimeline::kRotate;
          } else {
            continue;  // tracks this stand-in does not animate (scale, shear) are skipped
          }
          if (!boneKeys(t->value, tl, scale, a.duration)) return false;
          // A track with an empty list is still stored, so code that plays timelines has to cope
          // with keys being empty.
          a.boneTimelines.push_back(std::move(tl));
        }
      }
    }
    auto slotsIt = obj.FindMember("slots");
    if (slotsIt != obj.MemberEnd()) {
      if (!slotsIt->value.IsObject()) return fail("animation slots are not an object");
      for (auto s = slotsIt->value.MemberBegin(); s != slotsIt->value.MemberEnd(); ++s) {
        const int slot = d.findSlot(s->name.GetString());
        if (slot < 0) return fail(std::string("animation of unknown slot \"") + s->name.GetString() + "\"");
        if (!s->value.IsObject()) return fail("slot tracks are not an object");
        auto alphaIt = s->value.FindMember("alpha");
        if (alphaIt == s->value.MemberEnd()) continue;
        if (!alphaIt->value.IsArray()) return fail("an alpha track is not a list");
        SlotTimeline tl;
        tl.slot = slot;
        for (const Value& k : alphaIt->value.GetArray()) {
          if (!k.IsObject() || !countKey()) return fail("bad alpha key");
          AlphaKey key;
          if (!time(k, key.time) || !number(k, "alpha", key.alpha)) return false;
          if (!tl.keys.empty() && key.time < tl.keys.back().time) return fail("keys out of order");
          // The duration is the largest time over bone keys, alpha keys and events: with bone keys
          // up to 1.0, alpha keys up to 1.5 and events up to 1.2 it ends as 1.5.
          a.duration = std::max(a.duration, key.time);
          tl.keys.push_back(key);
        }
        a.slotTimelines.push_back(std::move(tl));
      }
    }
    auto eventsIt = obj.FindMember("events");
    if (eventsIt != obj.MemberEnd()) {
      if (!eventsIt->value.IsArray()) return fail("animation events are not a list");
      for (const Value& k : eventsIt->value.GetArray()) {
        if (!k.IsObject() || !countKey()) return fail("bad event key");
        EventKey key;
        std::string eventName;
        if (!time(k, key.time) || !text(k, "name", eventName, true)) return false;
        key.event = -1;
        // The scan does not stop at a match, so of several events with one name the last is used.
        for (size_t i = 0; i < d.events.size(); ++i)
          if (d.events[i].name == eventName) key.event = static_cast<int>(i);
        if (key.event < 0) return fail("unknown event \"" + eventName + "\"");
        // The event's own values are copied first, and a key then overrides only what it spells
        // out: an event with int 5 and float 2, used by a key with "int": 7, yields 7 and 2.
        const EventData& defaults = d.events[key.event];
        key.intValue = defaults.intValue;
        key.floatValue = defaults.floatValue;
        key.stringValue = defaults.stringValue;
        if (!integer(k, "int", key.intValue) || !number(k, "float", key.floatValue) ||
            !text(k, "string", key.stringValue, false))
          return false;
        if (!a.events.empty() && key.time < a.events.back().time) return fail("events out of order");
        a.duration = std::max(a.duration, key.time);
        a.events.push_back(std::move(key));
      }
    }
    d.animations.push_back(std::move(a));
    return true;
  }

  // The order of these steps matters: slots look up bones, skins look up slots, and animations
  // look up bones, slots and events. FindMember fetches each section by name, so the JSON itself
  // may list them in any order. Only "bones" is required, and that list may be empty.
  bool document(const Value& root, SkeletonData& d, float scale) {
    if (!root.IsObject()) return fail("not an object");
    auto bonesIt = root.FindMember("bones");
    if (bonesIt == root.MemberEnd()) return fail("no bones");
    if (!bones(bonesIt->value, d, scale)) return false;
    auto slotsIt = root.FindMember("slots");
    if (slotsIt != root.MemberEnd() && !slots(slotsIt->value, d)) return false;
    auto skinsIt = root.FindMember("skins");
    if (skinsIt != root.MemberEnd() && !skins(skinsIt->value, d, scale)) return false;
    auto eventsIt = root.FindMember("events");
    if (eventsIt != root.MemberEnd() && !events(eventsIt->value, d)) return false;
    auto animIt = root.FindMember("animations");
    if (animIt == root.MemberEnd()) return true;
    if (!animIt->value.IsObject()) return fail("\"animations\" is not an object");
    if (animIt->value.MemberCount() > kMaxAnimations) return fail("too many animations");
    for (auto a = animIt->value.MemberBegin(); a != animIt->value.MemberEnd(); ++a) {
      const std::string name(a->name.GetString(), a->name.GetStringLength());
      if (d.findAnimation(name)) return fail("animation \"" + name + "\" twice");
      if (!animation(name, a->value, d, scale)) return false;
    }
    return true;
  }
};

std::shared_ptr<SkeletonData> Parse(const std::string& json, const std::string& sourceName, float scale) {
  if (json.size() > kMaxDocumentBytes) {
    lm::StandInLog("Spine: skeleton %s refused: too large", sourceName.c_str());
    return nullptr;
  }
  rapidjson::Document doc;
  // Bounded and iterative: a deeply nested document cannot exhaust the stack.
  lm::ReadJson(&doc, json.data(), json.size());
  if (doc.HasParseError()) {
    lm::StandInLog("Spine: skeleton %s refused: not JSON (offset %zu)", sourceName.c_str(), doc.GetErrorOffset());
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  Reader reader{sourceName, {}, 0};
  if (!reader.document(doc, *data, scale)) {
    lm::StandInLog("Spine: skeleton %s refused: %s", sourceName.c_str(), reader.error.c_str());
    return nullptr;
  }
  return data;
}

}  // namespace

// No atlas takes part here: page and region of each attachment stay -1, and atlasPages and the
// skeleton's name stay empty.
std::shared_ptr<SkeletonData> ReadSkeletonJson(const std::string& json, const std::string& sourceName) {
  return Parse(json, sourceName, 1.0f);
}

std::shared_ptr<SkeletonData> ReadSkeletonFiles(const std::string& jsonPath, const std::string& atlasPath,
                                                float scale) {
  std::string json, atlas;
  if (!lm::ReadBoundedFile(jsonPath, kMaxDocumentBytes, json)) {
    lm::StandInLog("Spine: cannot read skeleton %s", jsonPath.c_str());
    return nullptr;
  }
  if (!lm::ReadBoundedFile(atlasPath, kMaxDocumentBytes, atlas)) {
    lm::StandInLog("Spine: cannot read atlas %s", atlasPath.c_str());
    return nullptr;
  }
  std::vector<AtlasPage> pages;
  if (!ReadAtlas(atlas, atlasPath, pages)) return nullptr;
  // A scale that is zero, negative, infinite or NaN falls back to 1 rather than failing the load.
  if (!std::isfinite(scale) || scale <= 0) scale = 1.0f;
  std::shared_ptr<SkeletonData> data = Parse(json, jsonPath, scale);
  if (!data) return nullptr;
  const size_t atlasSlash = atlasPath.find_last_of('/');
  // Keeps the trailing slash: "ui/hero.atlas" gives "ui/", and page "hero.png" becomes
  // "ui/hero.png". A path without a slash gives no prefix.
  const std::string folder = atlasSlash == std::string::npos ? std::string() : atlasPath.substr(0, atlasSlash + 1);
  // Maps a region name to its page index and region index. emplace leaves an existing entry alone,
  // so when two pages have a region of the same name the first wins.
  std::map<std::string, std::pair<int, int>> regions;
  for (size_t p = 0; p < pages.size(); ++p) {
    pages[p].file = folder + pages[p].name;
    for (size_t r = 0; r < pages[p].regions.size(); ++r)
      regions.emplace(pages[p].regions[r].name, std::make_pair(static_cast<int>(p), static_cast<int>(r)));
  }
  for (RegionAttachment& a : data->attachments) {
    auto it = regions.find(a.path);
    // A missing region does not fail the load: the attachment stays in the list with page and
    // region at -1, which code using those indices must test for.
    if (it == regions.end()) {
      lm::StandInLog("Spine: %s: no region \"%s\" in %s", jsonPath.c_str(), a.path.c_str(), atlasPath.c_str());
      continue;
    }
    a.page = it->second.first;
    a.region = it->second.second;
  }
  data->atlasPages = std::move(pages);
  const size_t slash = jsonPath.find_last_of('/');
  data->name = jsonPath.substr(slash == std::string::npos ? 0 : slash + 1);
  return data;
}

// A linear search giving the first match. While bones are being read it sees only those already
// stored, which is what the parent and duplicate checks build on.
int SkeletonData::findBone(const std::string& boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::findSlot(const std::string& slotName) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::findAttachment(int slot, const std::string& attachmentName) const {
  for (size_t i = 0; i < attachments.size(); ++i)
    if (attachments[i].slot == slot && attachments[i].name == attachmentName) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the animations list and may become invalid if that list grows.
const Animation* SkeletonData::findAnimation(const std::string& animationName) const {
  for (const Animation& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

}  // namespace spine
