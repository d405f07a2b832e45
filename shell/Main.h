#pragma once
// Start-up, the common per-frame update, the suspend loop and the save-all step.
#include <memory>
#include <string>

class TImageFont;

extern std::shared_ptr<TImageFont> mainFont;  // the pause text's font
extern std::string pauseText;
extern std::string windowTitle;
extern std::string programPath;

// The program's entry: platform set-up, then the start-up sequence once.
int Main(int argc, char** argv);
void InitProgram();
// The first part of the start-up: switches, language, instances, save folders, and
// the save-all step registered for the end. Nothing is drawn yet.
void InitGlobals();
void InitResources();
void RunScreens();

// The first step of every screen's per-frame update: timer, mouse, sound manager,
// and the quit requests, which end the program at once (the end-time save still runs).
void UpdateCommon(int mode);
// Holds the game while its window is minimised or has lost the focus.
void SuspendLoop();

// Saving: the profiles and the settings; AutoSave adds the play log. Nothing that was
// never loaded is written, so an early end keeps the files of the last run.
void SaveProfilesAndOptions();
void AutoSave();
void DrawMouse();
