#pragma once
// Small steps the dialogs share: the default drawing state, forgetting pending input
// when a dialog opens, and a widget shown or hidden with its activity.
#include <string>

#include "framework/TGui.h"

class TEkran;

// One frame of a screen's loop: clear, update, draw, and the frame end with the
// suspend check and the cursor.
void ModalFrame(TEkran& screen);
// White, opaque, alpha blending, scale 1, no rotation.
void ResetDialogDrawState();
// Pending key hits, typed characters and mouse presses are forgotten.
void ForgetPendingInput();
// Visible and active together, or neither; nothing when the GUI lacks the widget.
void ShowWidget(const GuiPtr& gui, const std::string& widgetId, bool on);
