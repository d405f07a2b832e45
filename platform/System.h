#pragma once
// System services: message boxes, file requester, URLs, functions run at program end.
#include <functional>
#include <string>

// Information box. Headless (or without a window) it is written to standard error
// and never blocks.
void Notify(const std::string& text, bool serious = false);
bool Confirm(const std::string& text);  // yes/no; headless answers no
// Open or save requester (zenity, else kdialog); "" when cancelled, headless or when
// neither is installed. `filter` like "Levels:lvl,dat; All Files:*".
bool HasFileRequester();
std::string RequestFile(const std::string& title, const std::string& filter, bool save,
                        const std::string& initialPath);
// Opens an http or https URL with the desktop's handler (argument vector, no shell).
bool OpenURL(const std::string& url);
// The running program's own file (symbolic links followed); "" when unknown.
std::string ExecutablePath();
std::string CurrentFolder();
bool EnterFolder(const std::string& folder);  // becomes the working folder
void OnEnd(std::function<void()> fn);  // run in reverse order at program end
void RunEndFunctions();               // runs them once; later calls do nothing
[[noreturn]] void EndProgram(int code = 0);  // end functions, then exit
