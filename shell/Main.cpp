/*
 * Takes the program from its command line to a running game and back out. Main() finds the game
 * folder and calls InitProgram(), which creates the instances and hooks in InitGlobals(), loads
 * settings and opens the window in InitResources(), then runs either the editor or the screen flow
 * until it returns. Profiles and options are saved after that, and the end functions run last. The
 * order is fixed, since later steps use dataRoot and the global pointers without checking them.
 */
#include "shell/Main.h"


#include "framework/FontCache.h"
#include "framework/FrameEnd.h"
#include "framework/Paths.h"
#include "framework/StringUtils.h"
#include "framework/TDeltaTime.h"
#include "framework/TGlobalSnd.h"
#include "framework/TGui.h"
#include "framework/TMouse.h"
#include "framework/TTxtFile.h"
#include "framework/UpdateCommon.h"
#include "framework/VirtualScreen.h"
#include "levelplay/TLevelHost.h"
#include "levelplay/TParticle.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Draw.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "platform/TestHost.h"
#include "editor/TEditor.h"
#include "shell/Control.h"
#include "shell/GameFolder.h"
#include "shell/Globals.h"
#include "telemetry/TPlayLog.h"
#include "telemetry/TPlaylogSender.h"
#include "campaign/TCampaignLevelHost.h"

std::string windowTitle;
std::string programPath;
int startEditor = 0;

namespace {

constexpr int TARGET_FPS = 60;

struct CursorFile {
  const char* id;
  const char* path;
};
// Power-up k for hero h is "cur-k-h"; the girl's (hero 0) pictures are the "cursor-1-"
// files and the boy's the "cursor-0-" ones.
constexpr CursorFile CURSORS[] = {
    {"paw0", "gfx/gui/cursor0.png"},        {"paw1", "gfx/gui/cursor1.png"},
    {"paw2", "gfx/gui/cursor2.png"},        {"paw3", "gfx/gui/cursor3.png"},
    {"cur-0-0", "gfx/gui/cursor-1-0.png"}, {"cur-1-0", "gfx/gui/cursor-1-1.png"},
    {"cur-2-0", "gfx/gui/cursor-1-2.png"}, {"cur-3-0", "gfx/gui/cursor-1-3.png"},
    {"cur-0-1", "gfx/gui/cursor-0-0.png"}, {"cur-1-1", "gfx/gui/cursor-0-1.png"},
    {"cur-2-1", "gfx/gui/cursor-0-2.png"}, {"cur-3-1", "gfx/gui/cursor-0-3.png"},
};

std::string ReadWindowTitle() {
  // Needs dataRoot to be set. A names.txt that is absent or has no lines gives the product folder
  // name as the title.
  const TTxtFilePtr names = LoadTxtFile(dataRoot + "txt/names.txt");
  if (!names || names->lines() < 1) return productFolderName;
  return Trim(GetTxtLine(names, 1));
}

// What the lower layers ask of the shell: the suspend loop at the frame end, the
// save-all step, the settings the mouse needs, the mouse's particles, the campaign
// behind the in-game screen and the sound manager's stage music, and the play log.
void InstallFrameworkHooks() {
  SetSuspendLoopHook(SuspendLoop);
  // Installed before the options are loaded, so the save step has to cope with being called early;
  // its loaded flags see to that.
  SetAutoSaveHook([] {
    SaveProfilesAndOptions();
    WritePlayLog();
  });
  SetPlayLogRecorder(RecordPlayLog);
  InstallMouseParticles();
  InstallCampaignSeams();
  InstallTutorialHooks();
  InstallDialogTables();
  TGlobalSnd::loadingProgress = [] {
    if (loadingScreen) loadingScreen->progress();
  };
  // Both mouse queries have an answer without options: not full screen, and cursor number 0.
  TMouse::fullScreenQuery = [] { return options && options->fullScreen != 0; };
  TMouse::cursorNumberQuery = [] { return options ? options->actCursorN : 0; };
  TOptions::creditsLoop = [] {
    if (credits) credits->mainLoop();
  };
  InstallMenuScene();
}

}  // namespace

int Main(int argc, char** argv) {
  static bool started = false;
  // A second call returns at once, so start-up runs only once in a process.
  if (started) return 0;
  started = true;
  programPath = argc > 0 && argv && argv[0] ? argv[0] : "";
  for (int i = 1; argv && i < argc; ++i)
    if (argv[i] && std::string(argv[i]) == "--editor") startEditor = 1;
  TestHost::configureFromEnvironment();
  // Must come before InitProgram(), which begins to read the game's files; without them the
  // program ends with code 1.
  if (!EnterGameFolder(programPath)) EndProgram(1);
  InitProgram();
  RunEndFunctions();
  return 0;
}

void InitGlobals() {
  // Set first because the title, the play log, the cursors and the font all build their paths from
  // it.
  dataRoot = GetDataRoot("", "");
  ReadNoTutorialSwitch();
  // A clock that already exists is kept, and the next line sets its rate either way.
  if (!deltaTime) deltaTime = TDeltaTime::Create(TARGET_FPS);
  deltaTime->SetFPS(TARGET_FPS);
  guiReloadEnabled = 1;  // the reload key itself answers only in developer mode
  CreateGlobalInstances();
  InstallFrameworkHooks();
  DesktopSize(desktopWidth, desktopHeight);
  ReadPlayLogSwitch();
  CreatePlayLogSender(dataRoot + "data/playlog.dat");
  CreateBranding();
  DesktopSize(desktopWidth, desktopHeight);
  // Read while the language is still "en": the title is the same in every language.
  windowTitle = ReadWindowTitle();
  SetWindowTitle(windowTitle);
  productFolderName = "Lumbrise";
  ReadLanguageCode();
  ReadDeveloperSwitch();
  mouse->_v = 0;
  HideSystemPointer();
  // Being static, the flag outlives the call, so running InitGlobals() again does not register the
  // save a second time.
  static bool autoSaveRegistered = false;
  if (!autoSaveRegistered) {
    OnEnd(AutoSave);
    autoSaveRegistered = true;
  }
  InitPaths();
}

void InitProgram() {
  InitGlobals();
  InitResources();
  if (startEditor)
    RunEditor();
  else
    RunScreens();
  SaveProfilesAndOptions();
}

void InitResources() {
  // The settings are read before the window opens, so that openScreen() runs with the player's
  // saved choices already loaded.
  options->loadOptions();
  options->openScreen();
  SetWindowTitle(windowTitle);  // the window exists only now
  for (const CursorFile& c : CURSORS) mouse->loadCursor(c.id, dataRoot + c.path, 1, 1, 1, 0);
  mouse->setCursor("paw");
  mainFont = GetFont(dataRoot + "gfx/fonts/Orvel.ttf", 72);
  pauseText = GetTxtLine(LoadTxtFile(dataRoot + "txt/pause.txt"), 1);
  SetWindowIcon(programPath);
  options->setupMouse();
  // A file named noLogo.txt in the data root skips the branding screen; its content is not read.
  if (FileType(dataRoot + "noLogo.txt") == PathType::None) {
    branding->setup();
    branding->mainLoop();
  }
  loadingScreen->PART1();
  loadingScreen->PART2();
  loadingScreen->PART3();
  loadingScreen->PART4();
  loadingScreen->PART5();
  loadingScreen->ShowEnd();
  mouse->_v = 1;
}

void RunScreens() {
  // Sets the first state to the main menu; mainLoop() then returns only when a screen answers
  // "END".
  Control::start();
  Control::mainLoop();
}

void RunEditor() {
  SetupEditor();
  editor->mainLoop();
}

// Each part is saved only once it has been loaded. Without the flags, an exit during start-up
// could replace the player's saved profiles or options with values that were never read from disk.
void SaveProfilesAndOptions() {
  if (profileManager && profileManager->profilesLoaded) profileManager->save();
  if (options && options->settingsLoaded) options->saveOptions();
}

void DrawMouse() {
  if (mouse) mouse->draw();
}
