// Sprite frames by name, loaded from sprite sheets.
//
// A sheet is an XML property list beside its texture:
//   <plist version="1.0"><dict>
//     <key>frames</key><dict>
//       <key>card_01.png</key><dict>
//         <key>frame</key><string>{{2,2},{60,80}}</string>      rect in the texture
//         <key>offset</key><string>{1,-2}</string>              trim offset of the centre
//         <key>rotated</key><false/>                           stored turned 90 degrees
//         <key>sourceSize</key><string>{64,84}</string>         untrimmed size
//       </dict> ...
//     </dict>
//     <key>metadata</key><dict>
//       <key>format</key><integer>2</integer>
//       <key>textureFileName</key><string>cards.png</string>  beside the sheet
//     </dict>
//   </dict></plist>
// This is the form of the project's own sheets (format 2). Format 1 is the same without
// "rotated"; format 0 gives x, y, width, height, offsetX, offsetY, originalWidth and
// originalHeight as numbers; format 3 uses textureRect, spriteOffset, spriteSourceSize,
// textureRotated and "aliases" (more names of the frame). Without textureFileName the
// texture is the sheet's name with ".png" for ".plist".
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCSpriteFrame;
class CCTexture2D;
namespace plist {
struct Value;
}

class CCSpriteFrameCache : public CCObject {
public:
  static CCSpriteFrameCache* sharedSpriteFrameCache();
  static void purgeSharedSpriteFrameCache();

  // Adds the sheet's frames (a frame name already known is kept). False, and nothing
  // added, when the sheet cannot be read or its texture cannot be loaded.
  bool addSpriteFramesWithFile(const char* plist);
  bool addSpriteFramesWithFile(const char* plist, const char* textureFileName);
  bool addSpriteFramesWithFile(const char* plist, CCTexture2D* texture);
  // The same from the sheet's text (`plist` names it for removal).
  bool addSpriteFramesWithData(const std::string& data, const char* plist, CCTexture2D* texture);
  void addSpriteFrame(CCSpriteFrame* frame, const char* frameName);

  // Null when unknown.
  CCSpriteFrame* spriteFrameByName(const char* name);
  // A frame asked for by a file path (an addition of this engine build): the path as a
  // name, then relative to the resource root or a search path, then its file name.
  CCSpriteFrame* getSpriteFrameByPath(const char* path);

  void removeSpriteFrames();
  void removeUnusedSpriteFrames();
  void removeSpriteFrameByName(const char* name);
  void removeSpriteFramesFromFile(const char* plist);
  void removeSpriteFramesFromTexture(CCTexture2D* texture);
  unsigned int count() const { return static_cast<unsigned int>(m_frames.size()); }

  // The sheet files of addSpriteFramesWithFile are read and parsed by the sheet source, asked
  // with the sheet's full path; null means a sheet that cannot be read. Without one (null
  // restores that) readSheet does it, each time. A source may keep parsed sheets and share
  // them: a sheet is only ever read, and every addition makes frames of its own.
  typedef std::shared_ptr<const plist::Value> (*SheetSource)(const std::string& path);
  static void setSheetSource(SheetSource source);
  // The file at the full path, read and parsed; null when it cannot be read or parsed.
  static std::shared_ptr<const plist::Value> readSheet(const std::string& path);

private:
  CCSpriteFrameCache() = default;
  ~CCSpriteFrameCache() override;
  void removeNames(const std::set<std::string>& names);
  // The frames of a parsed sheet, recorded under `sheet` (its full path, or "").
  bool addSpriteFramesWithRoot(const plist::Value& root, const std::string& sheet, CCTexture2D* texture);

  // Looked up by any string form without a copy of the name.
  using FrameMap = std::map<std::string, CCSpriteFrame*, std::less<>>;

  FrameMap m_frames;                                      // retained
  std::map<std::string, std::set<std::string>> m_sheets;  // sheet path -> its names
};

}  // namespace cocos2d
