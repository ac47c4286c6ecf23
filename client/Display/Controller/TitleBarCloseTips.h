// The confirmation the window's close button asks for on the login scene: "quit the game?".
#pragma once

namespace cocos2d::ui {
class Widget;
}

// Queues the tips dialog over the parent; its OK button ends the application, the others only
// close it. False when no dialog manager made one.
bool ShowCloseConfirmation(cocos2d::ui::Widget* pParent);
