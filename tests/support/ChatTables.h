// The table chat's configuration as a program folder holds it (the emoji table and the quick
// phrase table, written as the configuration tables are), and the chat history's lines as a
// player reads them. Header only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/ResTableList.h"
#include "Source/GUI/CustomListView.h"
#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichText.h"
#include "engine/core/base/CCArray.h"
#include "support/KelpTableWriter.h"
#include "support/TempDir.h"

namespace chattables {

// An emoji: its id and the name of its pictures ("emoj_<name>.png").
struct Emoji {
  int32_t id;
  std::string name;
};
// A quick phrase of every avatar: its id, its text and the scenes it is not said in ("7;1000"),
// empty for none.
struct Phrase {
  int32_t id;
  std::string text;
  std::string excludedScenes;
};

// Writes the emoji table and, when phrases are given, the phrase table under "bincfg/" of the
// program folder (a configuration manager made afterwards reads them).
inline void Write(const lmtest::TempDir& program, const std::vector<Emoji>& emoji, const std::vector<Phrase>& phrases) {
  lmtest::KelpTableWriter emojiTable(12, static_cast<int>(emoji.size()));
  for (const Emoji& e : emoji) {
    const int name = emojiTable.addString(e.name);
    emojiTable.addRecord(lmtest::RecordBytes().i32(0).i32(e.id).i32(name));
  }
  program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_CHAT_EMOJ].fileName, emojiTable.build());
  if (phrases.empty()) return;
  lmtest::KelpTableWriter phraseTable(24, static_cast<int>(phrases.size()));
  for (const Phrase& p : phrases) {
    const int text = phraseTable.addString(p.text);
    const int scenes = p.excludedScenes.empty() ? -1 : phraseTable.addString(p.excludedScenes);
    phraseTable.addRecord(lmtest::RecordBytes().i32(0).i32(p.id).i32(0).i32(0).i32(text).i32(scenes));
  }
  program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_CHAT_VOICE_DOUBLE_KEY].fileName, phraseTable.build());
}

// The history's lines as a player reads them: each line's texts, a picture as "[<its path>]",
// a line break as "|".
inline std::vector<std::string> HistoryTexts(cocos2d::ui::CustomListView* list) {
  std::vector<std::string> lines;
  if (!list || !list->getItems()) return lines;
  for (unsigned i = 0; i < list->getItems()->count(); ++i) {
    std::string line;
    cocos2d::CCArray* children = list->getItem(i)->getChildren();
    for (unsigned j = 0; children && j < children->count(); ++j) {
      auto* rich = dynamic_cast<cocos2d::ui::RichText*>(children->objectAtIndex(j));
      if (!rich) continue;
      for (cocos2d::ui::RichElement* element : rich->getElements()) {
        if (auto* image = dynamic_cast<cocos2d::ui::RichElementImage*>(element))
          line += "[" + image->getFilePath() + "]";
        else if (dynamic_cast<cocos2d::ui::RichElementBreak*>(element))
          line += "|";
        else
          line += element->getText();
      }
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace chattables
