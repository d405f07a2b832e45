#pragma once
// The per-frame steps every screen shares: the common update at the start of a frame,
// the suspend loop the frame end runs while the window is minimised, and the save-all
// step, whose contents (profiles, settings, play log) only the start-up knows and hands
// in with SetAutoSaveHook.
#include <functional>
#include <memory>
#include <string>

class TImageFont;

extern std::shared_ptr<TImageFont> mainFont;  // the pause text's font
extern std::string pauseText;

// The first step of every screen's per-frame update: timer, mouse, sound manager,
// and the quit requests, which end the program at once (the end-time save still runs).
void UpdateCommon(int mode);
// Holds the game while its window is minimised or has lost the focus.
void SuspendLoop();

// Saves whatever the start-up installed; nothing before it does.
void AutoSave();
void SetAutoSaveHook(std::function<void()> hook);
