// Fuzz target: the texts of the display and reminder tables take any bytes: version ranges,
// marquee times and texts, paragraph lists and reminder windows. No range without its brackets
// and "-", no display text of another length, no more paragraph ids than pieces.
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/Logic/BehaviorRemindWare.h"
#include "GameLogic/Logic/DisplayTableFields.h"

LM_FUZZ_TARGET(display_text_fields) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (NLogic::ParseVersionRanges(text).size() * 4 > size + 1) __builtin_trap();
  (void)NLogic::ParseMarqueeTime(text);
  if (NLogic::MarqueeDisplayText(text).size() != size) __builtin_trap();
  if (NLogic::ParagraphIdList(text).size() > size) __builtin_trap();
  (void)NLogic::CBehaviorRemindWare::parseWindow(text);
  return 0;
}
