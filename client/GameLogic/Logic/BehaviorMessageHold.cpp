/*
 * Turns three UI events into calls on the table message channel: pause, resume and reset. It keeps
 * no hold state of its own. The pause flag and the count of held messages live in the channel,
 * which is looked up again on each use, so without a service or channel an event is logged and has
 * no other effect. Leaving the table resets a channel that still shows signs of a hold.
 */
#include "GameLogic/Logic/BehaviorMessageHold.h"

#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/LMNOVAMsgChannel.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

LMNOVAFacade::LMNOVAMsgChannel* Channel() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  return facade == nullptr ? nullptr : facade->getMsgChannel();
}

}  // namespace

void CBehaviorMessageHold::registerEvents() {
  subscribeEvent(kEvPause, this, &CBehaviorMessageHold::onPauseGameMsg);
  subscribeEvent(kEvResume, this, &CBehaviorMessageHold::onResumeGameMsg);
  subscribeEvent(kEvReset, this, &CBehaviorMessageHold::onResetGameMsgReq);
}

void CBehaviorMessageHold::onExit() {
  if (LMNOVAFacade::LMNOVAMsgChannel* channel = Channel()) {
    // Either sign is enough: a pause with nothing held yet would stop later messages, and held
    // messages can remain while the pause flag is off.
    if (channel->IsPauseGameMsg() || channel->GetHeldCount() != 0)
      channel->ResetGameMsg("NLogic::CBehaviorMessageHold::onExit");
  }
  CBehavior::onExit();
}

void CBehaviorMessageHold::onPauseGameMsg(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "onPauseGameMsg");
  if (LMNOVAFacade::LMNOVAMsgChannel* channel = Channel())
    channel->PauseGameMsgFire("NLogic::CBehaviorMessageHold::onPauseGameMsg");
}

void CBehaviorMessageHold::onResumeGameMsg(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "onResumeGameMsg");
  if (LMNOVAFacade::LMNOVAMsgChannel* channel = Channel())
    channel->ContinueGameMsgFire("NLogic::CBehaviorMessageHold::onResumeGameMsg");
}

void CBehaviorMessageHold::onResetGameMsgReq(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "onResetGameMsg");
  if (LMNOVAFacade::LMNOVAMsgChannel* channel = Channel())
    channel->ResetGameMsg("NLogic::CBehaviorMessageHold::onResetGameMsgReq");
}

}  // namespace NLogic
