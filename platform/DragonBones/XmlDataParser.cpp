/*
 * Turns skeleton and atlas XML into the plain data structs, refusing a whole document at the first
 * rule it breaks. Load checks the size and shape of the text before tinyxml2 builds a tree; a
 * Parser then walks the elements and checks names, ranges and references while filling the
 * structs. Links between armatures are checked last, once all of them are known. Failures inside
 * the tree travel up as false with the reason kept in Parser::error, which the two Parse functions
 * log before returning null. The lookups at the end serve both this parsing and later users of the
 * data.
 */
#include "platform/DragonBones/XmlDataParser.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/BoundedFile.h"
#include "platform/InputLimits.h"
#include "platform/StandInLog.h"

namespace dragonBones {
namespace {

using tinyxml2::XMLElement;

// One Parser serves one document: `frames` adds up over all its animations, and `error` holds the
// reason for the refusal.
struct Parser {
  std::string error;
  size_t frames = 0;

  bool fail(const std::string& why) {
    // The first reason is kept, as it lies nearest to the cause. Returning false lets callers
    // write `return fail(...)`.
    if (error.empty()) error = why;
    return false;
  }
  bool name(const XMLElement& e, std::string& out) {
    const char* v = e.Attribute("name");
    if (!v || !*v) return fail(std::string("<") + e.Name() + "> without a name");
    out = v;
    return true;
  }
  bool number(const XMLElement& e, const char* key, float& out) {
    // An absent attribute is no error: `out` keeps the default its struct gave it.
    if (!e.Attribute(key)) return true;
    float v = 0;
    // The finite test is needed besides the range test, because a NaN compares false with any
    // bound and would slip through.
    if (e.QueryFloatAttribute(key, &v) != tinyxml2::XML_SUCCESS || !std::isfinite(v) || std::fabs(v) > 1e7f)
      return fail(std::string("bad ") + key + " of <" + e.Name() + ">");
    out = v;
    return true;
  }
  bool integer(const XMLElement& e, const char* key, int& out, int lo, int hi, bool required) {
    // An absent optional value leaves `out` untouched; both bounds `lo` and `hi` are themselves
    // allowed.
    if (!e.Attribute(key)) return required ? fail(std::string("<") + e.Name() + "> without " + key) : true;
    int v = 0;
    if (e.QueryIntAttribute(key, &v) != tinyxml2::XML_SUCCESS || v < lo || v > hi)
      return fail(std::string("bad ") + key + " of <" + e.Name() + ">");
    out = v;
    return true;
  }

  bool animation(const XMLElement& e, ArmatureData& a) {
    AnimationData anim;
    if (!name(e, anim.name)) return false;
    if (a.findAnimation(anim.name)) return fail("animation \"" + anim.name + "\" twice");
    if (!integer(e, "duration", anim.frames, 0, kMaxAnimationFrames, true) ||
        !integer(e, "playTimes", anim.playTimes, 0, 1 << 20, false))
      return false;
    // `at` is the frame at which the current element starts, the sum of the durations before it.
    // With durations 5, 3 and 2, an event on the third element fires at frame 8. As durations are
    // not negative, events end up ordered by frame.
    int at = 0;
    for (const XMLElement* f = e.FirstChildElement("frame"); f; f = f->NextSiblingElement("frame")) {
      if (++frames > kMaxFrames) return fail("too many frames");
      int duration = 0;
      if (!integer(*f, "duration", duration, 0, kMaxAnimationFrames, true)) return false;
      if (const char* ev = f->Attribute("event")) {
        // In an animation of 10 frames an event may start at frame 9 but not at 10. An animation
        // of length 0 is exempt, since no frame lies before its end.
        if (at >= anim.frames && anim.frames > 0) return fail("event after the end of \"" + anim.name + "\"");
        anim.events.push_back(FrameEventData{at, ev});
      }
      at += duration;
      // Tested after each step, so the sum never exceeds twice the bound before it is refused.
      if (at > kMaxAnimationFrames) return fail("frames too long");
    }
    a.animations.push_back(std::move(anim));
    return true;
  }

  bool armature(const XMLElement& e, DragonBonesData& d) {
    ArmatureData a;
    if (!name(e, a.name)) return false;
    if (d.findArmature(a.name)) return fail("armature \"" + a.name + "\" twice");
    if (const char* def = e.Attribute("defaultAnimation")) a.defaultAnimation = def;
    for (const XMLElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement()) {
      const char* tag = c->Name();
      if (std::strcmp(tag, "bone") == 0) {
        if (a.bones.size() >= kMaxBones) return fail("too many bones");
        BoneData b;
        if (!name(*c, b.name)) return false;
        if (a.findBone(b.name) >= 0) return fail("bone \"" + b.name + "\" twice");
        if (const char* parent = c->Attribute("parent")) {
          // Only bones already read can be found, so a parent's index is always lower than its
          // child's. This rules out cycles, and a bone naming itself is refused too, as it is not
          // in the list yet.
          b.parent = a.findBone(parent);
          if (b.parent < 0) return fail(std::string("parent \"") + parent + "\" not before bone \"" + b.name + "\"");
        }
        if (!number(*c, "x", b.x) || !number(*c, "y", b.y)) return false;
        int visible = 1;
        if (!integer(*c, "visible", visible, 0, 1, false)) return false;
        b.visible = visible != 0;
        a.bones.push_back(std::move(b));
      } else if (std::strcmp(tag, "slot") == 0) {
        if (a.slots.size() >= kMaxSlots) return fail("too many slots");
        SlotData s;
        if (!name(*c, s.name)) return false;
        if (a.findSlot(s.name) >= 0) return fail("slot \"" + s.name + "\" twice");
        const char* parent = c->Attribute("parent");
        // A missing parent and an unknown one both give -1 and are refused, so a stored slot
        // always has a valid bone index. The bone must therefore stand before the slot in the
        // document.
        s.parent = parent ? a.findBone(parent) : -1;
        if (s.parent < 0) return fail("slot \"" + s.name + "\" on no known bone");
        if (const char* child = c->Attribute("childArmature")) s.childArmature = child;
        if (const char* display = c->Attribute("display")) {
          if (!*display) return fail("empty display of slot \"" + s.name + "\"");
          // An empty childArmature attribute counts as none, so it does not clash with a picture.
          if (!s.childArmature.empty())
            return fail("slot \"" + s.name + "\" shows both a picture and a child armature");
          s.display = display;
        }
        if (!number(*c, "x", s.x) || !number(*c, "y", s.y)) return false;
        a.slots.push_back(std::move(s));
      } else if (std::strcmp(tag, "animation") == 0) {
        if (a.animations.size() >= kMaxAnimations) return fail("too many animations");
        if (!animation(*c, a)) return false;
      }
    }
    // Checked after the loop because the attribute is read before the animations it may name.
    if (!a.defaultAnimation.empty() && !a.findAnimation(a.defaultAnimation))
      return fail("default animation of \"" + a.name + "\" missing");
    d.armatures.push_back(std::move(a));
    return true;
  }

  // Every child armature exists and no chain is a cycle or longer than the bound. Depths are
  // remembered per armature, so wide documents cost one visit per armature and slot.
  bool childArmatures(const DragonBonesData& d) {
    // The marks are negative so that they cannot be mistaken for a depth, which starts at 0.
    enum { kUnknown = -1, kVisiting = -2 };
    std::vector<int> depth(d.armatures.size(), kUnknown);
    std::function<int(size_t)> visit = [&](size_t i) -> int {
      // Meeting an armature still being visited means the chain has led back to it. The comma
      // drops the false from fail and returns -1, the sign of failure for the calling visit.
      if (depth[i] == kVisiting) return fail("child armatures of \"" + d.armatures[i].name + "\" form a cycle"), -1;
      if (depth[i] != kUnknown) return depth[i];
      depth[i] = kVisiting;
      int deepest = 0;
      for (const SlotData& s : d.armatures[i].slots) {
        if (s.childArmature.empty()) continue;
        const ArmatureData* child = d.findArmature(s.childArmature);
        if (!child) return fail("child armature \"" + s.childArmature + "\" missing"), -1;
        // findArmature returns a pointer into the vector's storage, so subtracting its start gives
        // the index. This holds because the vector does not change during the check.
        const int c = visit(static_cast<size_t>(child - d.armatures.data()));
        if (c < 0) return -1;
        // An armature without children has depth 0. If A holds B and B holds C, then C gets 0, B
        // gets 1 and A gets 2.
        deepest = std::max(deepest, c + 1);
      }
      if (deepest > kMaxChildArmatureDepth)
        return fail("child armatures nested too deep at \"" + d.armatures[i].name + "\""), -1;
      return depth[i] = deepest;
    };
    // Starting from every armature also covers those that no slot refers to.
    for (size_t i = 0; i < d.armatures.size(); ++i)
      if (visit(i) < 0) return false;
    return true;
  }
};

bool Load(tinyxml2::XMLDocument& doc, const std::string& xml, const std::string& sourceName) {
  if (xml.size() > kMaxXmlBytes) {
    lm::StandInLog("DragonBones: %s refused: too large", sourceName.c_str());
    return false;
  }
  // Runs on the raw text, before the parser spends memory and recursion on a deeply nested
  // document.
  if (!lm::XmlShapeWithin(xml.data(), xml.size(), lm::kMaxXmlDepth, lm::kMaxXmlAttributes)) {
    lm::StandInLog("DragonBones: %s refused: nested deeper than %d or an element with over %d attributes",
                   sourceName.c_str(), lm::kMaxXmlDepth, lm::kMaxXmlAttributes);
    return false;
  }
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    lm::StandInLog("DragonBones: %s refused: not XML (%s)", sourceName.c_str(), doc.ErrorName());
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<DragonBonesData> ParseDragonBonesXml(const std::string& xml, const std::string& sourceName) {
  tinyxml2::XMLDocument doc;
  if (!Load(doc, xml, sourceName)) return nullptr;
  Parser p;
  auto data = std::make_shared<DragonBonesData>();
  const XMLElement* root = doc.RootElement();
  // A document without any root element is refused here as well, so `root` is not null once `ok`
  // is true.
  bool ok = root && std::strcmp(root->Name(), "dragonBones") == 0 ? true : p.fail("root is not <dragonBones>");
  if (ok) ok = p.name(*root, data->name) && p.number(*root, "frameRate", data->frameRate);
  if (ok && !(data->frameRate >= 1 && data->frameRate <= 1000)) ok = p.fail("bad frameRate");
  // After a failure the loop starts from null, so a null root is not followed.
  for (const XMLElement* a = ok ? root->FirstChildElement("armature") : nullptr; a && ok;
       a = a->NextSiblingElement("armature")) {
    ok = data->armatures.size() < kMaxArmatures ? p.armature(*a, *data) : p.fail("too many armatures");
  }
  // Has to wait for the loop above, as a slot may name an armature that comes later in the
  // document.
  if (ok) ok = p.childArmatures(*data);
  if (!ok) {
    lm::StandInLog("DragonBones: %s refused: %s", sourceName.c_str(), p.error.c_str());
    return nullptr;
  }
  return data;
}

std::shared_ptr<TextureAtlasData> ParseTextureAtlasXml(const std::string& xml, const std::string& sourceName) {
  tinyxml2::XMLDocument doc;
  if (!Load(doc, xml, sourceName)) return nullptr;
  Parser p;
  auto atlas = std::make_shared<TextureAtlasData>();
  const XMLElement* root = doc.RootElement();
  bool ok = root && std::strcmp(root->Name(), "TextureAtlas") == 0 ? true : p.fail("root is not <TextureAtlas>");
  if (ok) {
    ok = p.name(*root, atlas->name);
    if (const char* image = root->Attribute("imagePath")) {
      atlas->imagePath = image;
      // Checked before the atlas is handed out, because BaseFactory appends this path to the
      // atlas's folder unchecked.
      if (!lm::PlainRelativePath(atlas->imagePath))
        ok = p.fail("imagePath \"" + atlas->imagePath + "\" is not a plain relative file path");
    }
  }
  for (const XMLElement* t = ok ? root->FirstChildElement("SubTexture") : nullptr; t && ok;
       t = t->NextSiblingElement("SubTexture")) {
    if (atlas->textures.size() >= kMaxTextures) {
      ok = p.fail("too many textures");
      break;
    }
    TextureData tex;
    // All four numbers are required and may run from 0 to 65536. The chain stops at the first bad
    // one, which is the one logged.
    ok = p.name(*t, tex.name) && p.integer(*t, "x", tex.x, 0, 1 << 16, true) &&
         p.integer(*t, "y", tex.y, 0, 1 << 16, true) && p.integer(*t, "width", tex.width, 0, 1 << 16, true) &&
         p.integer(*t, "height", tex.height, 0, 1 << 16, true);
    if (ok) atlas->textures.push_back(std::move(tex));
  }
  if (!ok) {
    lm::StandInLog("DragonBones: %s refused: %s", sourceName.c_str(), p.error.c_str());
    return nullptr;
  }
  return atlas;
}

// Uses the same byte limit as Load, which tests it again for text that did not come from a file.
bool ReadXmlFile(const std::string& path, std::string& out) { return lm::ReadBoundedFile(path, kMaxXmlBytes, out); }

// The index returned is what BoneData::parent and SlotData::parent store, and -1 means not found.
int ArmatureData::findBone(const std::string& boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int ArmatureData::findSlot(const std::string& slotName) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

// The pointer leads into `animations` and is valid only until that vector changes; null means no
// such name.
const AnimationData* ArmatureData::findAnimation(const std::string& animationName) const {
  for (const AnimationData& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

const ArmatureData* DragonBonesData::findArmature(const std::string& armatureName) const {
  for (const ArmatureData& a : armatures)
    if (a.name == armatureName) return &a;
  return nullptr;
}

}  // namespace dragonBones
