#pragma once
// Start-up and the save-all step.
#include <memory>
#include <string>

class TImageFont;

extern std::string windowTitle;
extern std::string programPath;
// Set by the start option "--editor": the level editor runs instead of the screen flow.
extern int startEditor;

// The program's entry: platform set-up, then the start-up sequence once.
int Main(int argc, char** argv);
void InitProgram();
// The first part of the start-up: switches, language, instances, save folders, and
// the save-all step registered for the end. Nothing is drawn yet.
void InitGlobals();
void InitResources();
void RunScreens();
void RunEditor();

// Saving: the profiles and the settings; AutoSave adds the play log. Nothing that was
// never loaded is written, so an early end keeps the files of the last run.
void SaveProfilesAndOptions();
void DrawMouse();
