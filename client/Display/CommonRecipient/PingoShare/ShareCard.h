// What the share cards have in common: the player's head, name and scene on a card, and saving
// a card as a picture file the player chooses (the default name, the save dialog, the card drawn
// into a picture, the tip that tells how it went).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/SaveFileDialog.h"

struct LMOneSceneData;

namespace cocos2d::ui {
class Widget;
}

namespace NDisplay {

class IProvider;

namespace sharecard {

// Outer-game string of the saved tip.
inline constexpr int kStrSaved = 344;
// Shown when the picture could not be written (the configured texts have none).
inline constexpr const char* kSaveFailedText = "图片保存失败，请换个位置再试";
inline constexpr const char* kTipsLayout = "image/UI/Tips_1/Tips_5.json";
inline constexpr const char* kTipsLabel = "Label_wenzi_tips";
inline constexpr int kTipsSeconds = 3;

// Draws the two numbers of the default name, each 0 to 32767. A private source seeded from the
// time on first use unless a test installs its own (null: back to the private one).
using NameRandom = std::function<int()>;
void SetNameRandom(NameRandom source);
// "BigShare_" + n + "_" + n + "_" + uin + ".jpg".
std::string DefaultFileName(uint32_t uin);
// The dialog's offer: the default name in the pictures folder, PNG and JPEG filters, "png" for a
// name without extension.
lm::SaveFileRequest SaveRequest(uint32_t uin);

enum class SaveResult { Cancelled, Saved, Failed };

// The save flow of a share card: the player chooses the file; the card's "Pnl_BackGround" is
// drawn into a picture of the size of its "Img_Center" and written (PNG or JPEG by the name).
// A cancel changes nothing; otherwise the log line names the caller and the path, and a tip over
// the provider's root tells the player whether the picture was saved. A failed write leaves no
// file.
SaveResult SaveCardPicture(cocos2d::ui::Widget* pPanel, IProvider* pProvider, const char* szCaller);

// The player's head picture and nickname on the card's background.
void FillPlayer(cocos2d::ui::Widget* pBackground);
// The scene of the running table, else the one chosen in the lobby; null for none.
LMOneSceneData* CurrentScene();

}  // namespace sharecard
}  // namespace NDisplay
