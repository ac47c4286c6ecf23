// The marks beside the fields of the personal-information forms.
#include "Display/CommonRecipient/PersonalInfo/PersonalFieldMarks.h"

#include "Display/Functional/FunctionalHelpers.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/ui/Widget.h"

namespace personalfields {

// Sets the visibility of all three marks on each call, so a mark from an earlier check never stays
// beside the new one; a value that is neither right nor wrong hides them all.
void ShowFieldMarks(cocos2d::ui::Widget* pHolder, int nMark) {
  if (!pHolder) return;
  const struct {
    const char* name;
    bool shown;
  } kMarks[] = {{kMarkRightName, nMark == kMarkRight},
                {kMarkWrongName, nMark == kMarkWrong},
                {kMarkCircleName, nMark == kMarkWrong}};
  for (const auto& mark : kMarks)
    NDisplay::ShowWidget(NDisplay::FindNamedWidget(pHolder, mark.name), mark.shown, mark.name);
}

void BlinkWrongMark(cocos2d::ui::Widget* pMark) {
  if (!pMark) return;
  using namespace cocos2d;
  const float step = kBlinkStepSeconds;
  pMark->setVisible(true);
  // A blink still running is stopped first, or two sequences would change the opacity at once.
  pMark->stopAllActions();
  // Ends with a fade in, so the mark stays in sight; the null closes the argument list.
  pMark->runAction(CCSequence::create(CCFadeIn::create(step), CCDelayTime::create(step), CCFadeOut::create(step),
                                      CCFadeIn::create(step), CCDelayTime::create(step), CCFadeOut::create(step),
                                      CCDelayTime::create(step), CCFadeIn::create(step), nullptr));
}

}  // namespace personalfields
