// The table's recipient lists, one per mode: which panels a table of that mode holds and in
// which order they are made (the order in which they enter, leave, are offered window events
// and hear a shared local event).
#pragma once

#include "Source/Scene/Main/GameSceneSeams.h"

namespace NDisplay {
class CProvider;
}

namespace tablerecipients {

// Makes the mode's recipients first to last, each registered with the provider before the next
// is made. The developer test panel closes the list only when the switch file lists "TestUI";
// match tables with a bidding kind other than 0 get point bidding instead of call and rob.
void addModeRecipients(NDisplay::CProvider* pProvider, GameSceneMode mode);

}  // namespace tablerecipients
