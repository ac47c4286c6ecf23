// The engine node of the second skeletal kind: an armature built from "skeleton.xml" and
// "texture.xml", whose time moves only by advanceTime (its owner drives it once a frame).
// Its slots draw their pictures from the atlas of the same name; engine nodes can be shown on
// bones (wrapped in CocosNode) and follow them, drawn as the node's children.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/core/tree/CCNode.h"
#include "platform/DragonBones/Armature.h"
#include "platform/DragonBones/BaseFactory.h"

namespace dragonBones {

// An engine node as a bone's display; retains the node while it is shown.
class CocosNode : public IBoneDisplay {
public:
  explicit CocosNode(cocos2d::CCNode* node);
  ~CocosNode() override;
  cocos2d::CCNode* getNode() const { return m_node; }

private:
  cocos2d::CCNode* m_node;
};

// The process-wide factory: skeleton data and atlases by name, its loader thread started by
// the first background load.
class CCDBFactory : public BaseFactory {
public:
  static CCDBFactory& factory();
};

class CCDragonBones : public cocos2d::CCNode {
public:
  // Loads both files into the shared factory under `dragonBonesName` unless it holds them,
  // builds `armatureName` and plays `animationName` when one is given. Null (logged) on failure.
  static CCDragonBones* create(const char* skeletonXMLFile, const char* textureXMLFile, const char* dragonBonesName,
                               const char* armatureName, const char* animationName);
  // From skeleton data the shared factory already holds.
  static CCDragonBones* createByName(const char* armatureName, const char* animationName, const char* skeletonName);
  ~CCDragonBones() override;

  Armature* getArmature() const { return m_armature.get(); }
  Animation* getAnimation() const { return &m_armature->getAnimation(); }
  void advanceTime(float seconds);

  // selector(this node, EventObject*) for every event of `type`; one per (type, key).
  void addEventListener(const std::string& type, const std::string& key, cocos2d::CCObject* target,
                        cocos2d::SEL_CallFuncND selector);
  void removeEventListener(const std::string& type, const std::string& key);

  // Shows the node on the bone (null clears it); false for a missing bone.
  bool setBoneDisplay(const char* boneName, cocos2d::CCNode* node);
  // Clears the display of every bone showing `node`.
  void removeDisplayNode(cocos2d::CCNode* node);
  cocos2d::CCNode* getBoneDisplayNode(const char* boneName) const;

  // The slots of that name, in the armature or any child armature, whose pictures must read the
  // right way round (a number): while the node shows mirrored on screen, each draws turned back
  // about its own middle, in the same place.
  void setSlotKeptReadable(const std::string& slotName, bool readable = true);

  // The pictures of the shown slots, in slot order; a child armature's in its slot's place.
  // Placeholders stand in for them when the atlas's image cannot be loaded.
  void draw() override;

private:
  struct Pictures;
  struct Frame;

  CCDragonBones();
  static CCDragonBones* createWith(std::unique_ptr<Armature> armature, const char* animationName,
                                   const std::string& dataName);
  void syncDisplays();
  // Tried once per node, at the first picture drawn: a missing image is not looked for again.
  void loadImage();
  void drawArmature(Armature& armature, float offsetX, float offsetY, Frame& frame);

  std::unique_ptr<Armature> m_armature;
  std::string m_dataName;  // the skeleton data's name, which is also its atlas's
  std::unique_ptr<Pictures> m_pictures;
  std::set<std::string> m_readableSlots;
};

}  // namespace dragonBones
