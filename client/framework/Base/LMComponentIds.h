// The names under which parts of the client find each other without including each other:
// component ids in the component registry and handler names of the window/server event handlers.
// Compared by value only; every file that includes this has its own copies.
#pragma once

#include <string>

const std::string LM_ID_DOWNLOAD = "lm_download";                        // the download manager
const std::string LM_ID_GAME_LOGIC = "lm_GameLogic";                     // the game-logic component and its handler
const std::string LM_ID_UI_IN_GAME = "lm_uiinGame";                      // the in-game controller component
const std::string LM_ID_MAIN_UI = "lm_mainUI";                           // the UI event centre
const std::string LM_ID_FAKE_URL = "lm_FakeUrl";                         // the in-app URL command component
const std::string LM_ID_TITLE_BAR_CONTROLLER = "lm_TitleBarController";  // the title bar controller
const std::string LM_ID_RESIZABLE_MANAGER = "lm_ResizableManger";        // the resize manager
const std::string LM_ID_MUSIC_CONTROLLER = "lm_MusicController";         // the music controller
const std::string LM_ID_DIALOG_MANAGER = "lm_DialogManager";             // the dialog manager
const std::string LM_ID_MATCH_REMIND_CONTROLLER = "lm_MatchRemindController";  // the match reminders
const std::string LM_ID_HEAD_DOWNLOAD = "lm_HeadDownload";                     // the head-picture downloads
