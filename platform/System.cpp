/*
 * Connects the program to the desktop around it. Messages and questions go through SDL boxes,
 * while file requests and URLs are handed to helper programs found on PATH and started with fork
 * and exec. The requester's filter text is first translated into the chosen helper's own syntax,
 * and its answer is read back through a pipe. Headless runs show no box, requester or browser.
 * Functions registered for program end collect in one list, which is run once, last registered
 * first.
 */
#include "platform/System.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Display.h"
#include "platform/SdlState.h"
#include "platform/TestHost.h"

namespace {

constexpr const char* DEFAULT_TITLE = "Lumbrise";

// Null while graphics are closed, so callers must cope with having no window.
SDL_Window* gameWindow() {
  return GraphicsOpen() ? gfx::state.window : nullptr;
}

std::string boxTitle(SDL_Window* window) {
  const char* title = window ? SDL_GetWindowTitle(window) : nullptr;
  return title && title[0] ? title : DEFAULT_TITLE;
}

// Gives one part more than there are separators, empty ones included: "a,,b" yields "a", "" and
// "b", and empty text yields a single empty part. Callers skip the empties themselves.
std::vector<std::string> splitAt(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t pos = 0;
  for (size_t at; (at = text.find(sep, pos)) != std::string::npos; pos = at + 1)
    parts.push_back(text.substr(pos, at - pos));
  parts.push_back(text.substr(pos));
  return parts;
}

// The program's full path when `name` is an executable on PATH, else "". Finding it
// ourselves lets the child call execv, which is safe after fork in a threaded program.
std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  // The default list serves only when PATH is unset; a PATH set to nothing yields one empty part,
  // which is skipped, so nothing is found.
  for (const std::string& dir : splitAt(path ? path : "/usr/local/bin:/usr/bin:/bin", ':')) {
    if (dir.empty() || dir[0] != '/') continue;  // relative PATH entries depend on the working folder
    std::string full = dir + "/" + name;
    struct stat st;
    // Folders usually pass the X_OK test too, hence the check for a regular file.
    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(full.c_str(), X_OK) == 0)
      return full;
  }
  return "";
}

// Starts a program from an argument vector (no shell). With `output` its standard
// output is collected and the call waits for it to end; without, the program is
// detached (its own session, output to /dev/null) and the call returns at once.
// False when it could not be started, or (when waited for) did not exit with 0.
bool runProgram(const std::string& program, const std::vector<std::string>& args, std::string* output) {
  std::vector<char*> argv;
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  // Pointers are taken only once `all` is complete, because growing it would move the strings.
  // This happens before the fork because the child may not allocate memory.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  int outPipe[2] = {-1, -1};
  // Close-on-exec keeps the pipe ends out of the started program. The copy that dup2 makes on
  // standard output lacks that flag and so survives exec.
  if (output && ::pipe2(outPipe, O_CLOEXEC) != 0) return false;
  // Tells the parent whether exec worked: closed by exec, or carrying errno.
  int execPipe[2];
  if (::pipe2(execPipe, O_CLOEXEC) != 0) {
    if (output) {
      ::close(outPipe[0]);
      ::close(outPipe[1]);
    }
    return false;
  }
  const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

  pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    if (!output) {
      ::setsid();
      if (::fork() != 0) ::_exit(0);  // the grandchild is adopted, so nobody waits on it
    }
    if (devNull >= 0) {
      ::dup2(devNull, STDIN_FILENO);
      ::dup2(output ? outPipe[1] : devNull, STDOUT_FILENO);
      ::dup2(devNull, STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    // Saved at once, since the write may change errno.
    int err = errno;
    ssize_t ignored = ::write(execPipe[1], &err, sizeof err);
    (void)ignored;
    ::_exit(127);
  }
  // The parent must drop its write ends before reading: a pipe reports its end only when no write
  // end is left open, so the reads below would otherwise never finish.
  if (devNull >= 0) ::close(devNull);
  ::close(execPipe[1]);
  if (output) ::close(outPipe[1]);
  if (pid < 0) {
    ::close(execPipe[0]);
    if (output) ::close(outPipe[0]);
    return false;
  }
  int err = 0;
  ssize_t got;
  do {
    got = ::read(execPipe[0], &err, sizeof err);
  } while (got < 0 && errno == EINTR);
  ::close(execPipe[0]);
  // End of file (0 bytes) means exec succeeded and closed the pipe; a positive count means an
  // errno arrived instead.
  bool started = got <= 0;
  // Drained before waiting for the exit: a child blocked on a full pipe would never end, and
  // waitpid would never return.
  if (output) {
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(outPipe[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      output->append(buf, static_cast<size_t>(n));
    }
    ::close(outPipe[0]);
  }
  int status = 0;
  // For a detached program this collects only the short-lived middle child, so it returns quickly
  // and leaves no zombie.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!output) return started;
  return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Strips spaces only, not tabs. For "  ab " the first kept index is 2 and the last 3, so 3 - 2 + 1
// = 2 characters remain.
std::string trimmed(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// "lvl,dat" -> "*.lvl *.dat"; "*" stays "*".
std::string filterPatterns(const std::string& extensions) {
  std::string patterns;
  for (const std::string& part : splitAt(extensions, ',')) {
    const std::string ext = trimmed(part);
    if (ext.empty()) continue;
    patterns += (patterns.empty() ? "" : " ") + (ext == "*" ? std::string("*") : "*." + ext);
  }
  return patterns;
}

// "Levels:lvl,dat; All Files:*" -> kdialog's "Levels (*.lvl *.dat)|All Files (*)".
std::string kdialogFilter(const std::string& filter) {
  std::string out;
  for (const std::string& group : splitAt(filter, ';')) {
    const size_t colon = group.find(':');
    // A group without a colon is dropped here, whereas zenityFilters uses its text as both name
    // and extension list.
    if (colon == std::string::npos) continue;
    const std::string patterns = filterPatterns(group.substr(colon + 1));
    if (patterns.empty()) continue;
    out += (out.empty() ? "" : "|") + trimmed(group.substr(0, colon)) + " (" + patterns + ")";
  }
  return out.empty() ? "All Files (*)" : out;
}

// "Levels:lvl,dat;Images:png" -> zenity filters "Levels | *.lvl *.dat", ...
std::vector<std::string> zenityFilters(const std::string& filter) {
  std::vector<std::string> out;
  bool everyFile = false;
  for (const std::string& group : splitAt(filter, ';')) {
    size_t colon = group.find(':');
    std::string name = trimmed(colon == std::string::npos ? group : group.substr(0, colon));
    const std::string patterns = filterPatterns(colon == std::string::npos ? group : group.substr(colon + 1));
    if (patterns == "*") everyFile = true;
    if (!patterns.empty()) out.push_back("--file-filter=" + name + " | " + patterns);
  }
  // Adds a way to see every file unless some group consists of "*" alone; an empty filter adds
  // nothing.
  if (!out.empty() && !everyFile) out.push_back("--file-filter=All files | *");
  return out;
}

// A local static is built on first use, so registering works even during the start-up of other
// static objects.
std::vector<std::function<void()>>& endFunctions() {
  static std::vector<std::function<void()>> fns;
  return fns;
}
bool endFunctionsRan = false;

}  // namespace

void Notify(const std::string& text, bool serious) {
  SDL_Window* window = TestHost::headless() ? nullptr : gameWindow();
  // SDL returns 0 on success; if the box can't be shown, the text still reaches standard error.
  if (window && SDL_ShowSimpleMessageBox(serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                                         boxTitle(window).c_str(), text.c_str(), window) == 0)
    return;
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

bool Confirm(const std::string& text) {
  if (TestHost::headless()) return false;
  SDL_Window* window = gameWindow();
  // Kept in a named variable because the box data stores only a pointer to its characters.
  const std::string title = boxTitle(window);
  SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.window = window;
  box.title = title.c_str();
  box.message = text.c_str();
  box.numbuttons = 2;
  box.buttons = buttons;
  int pressed = 0;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return false;
  // Only the Yes button has id 1, so closing the box some other way counts as no.
  return pressed == 1;
}

bool HasFileRequester() {
  return !TestHost::headless() && (!findProgram("zenity").empty() || !findProgram("kdialog").empty());
}

// Blocks the calling thread until the requester closes. Zenity is preferred when both helpers are
// installed.
std::string RequestFile(const std::string& title, const std::string& filter, bool save,
                        const std::string& initialPath) {
  if (TestHost::headless()) return "";
  std::string program = findProgram("zenity");
  std::vector<std::string> args;
  if (!program.empty()) {
    args.push_back("--file-selection");
    if (!title.empty()) args.push_back("--title=" + title);
    if (save) {
      args.push_back("--save");
      args.push_back("--confirm-overwrite");
    }
    if (!initialPath.empty()) args.push_back("--filename=" + initialPath);
    for (std::string& f : zenityFilters(filter)) args.push_back(std::move(f));
  } else if (!(program = findProgram("kdialog")).empty()) {
    args.push_back(save ? "--getsavefilename" : "--getopenfilename");
    // kdialog takes the start path and filter by position, so a missing path needs "." to keep the
    // filter in its place.
    args.push_back(initialPath.empty() ? "." : initialPath);
    args.push_back(kdialogFilter(filter));
    if (!title.empty()) args.push_back("--title=" + title);
  } else {
    return "";
  }
  std::string chosen;
  if (!runProgram(program, args, &chosen)) return "";  // cancelled, or the requester failed
  while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
  return chosen;
}

bool OpenURL(const std::string& url) {
  auto startsWith = [&](const std::string& prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  // Blanks and control characters have no place in a URL; refuse rather than guess.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7F) return false;
  // A test run never starts a browser.
  if (TestHost::headless()) return true;
  const std::string opener = findProgram("xdg-open");
  // True means the opener was started, not that a page appeared.
  return !opener.empty() && runProgram(opener, {url}, nullptr);
}

void OnEnd(std::function<void()> fn) {
  // Calling an empty std::function throws, so empty ones are not stored.
  if (fn) endFunctions().push_back(std::move(fn));
}

void RunEndFunctions() {
  if (endFunctionsRan) return;
  // Set before anything runs, so an end function that itself calls EndProgram does not start the
  // round again.
  endFunctionsRan = true;
  std::vector<std::function<void()>> fns;
  // Runs from a local list, since an end function calling OnEnd could otherwise reallocate the
  // vector being walked.
  fns.swap(endFunctions());
  for (auto it = fns.rbegin(); it != fns.rend(); ++it) (*it)();
}

std::string ExecutablePath() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  // readlink writes no terminating zero, so the length comes from its result.
  return std::string(buffer, static_cast<size_t>(n));
}

std::string CurrentFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

bool EnterFolder(const std::string& folder) { return chdir(folder.c_str()) == 0; }

void EndProgram(int code) {
  // Must come before std::exit, which destroys static objects that end functions may still use.
  RunEndFunctions();
  std::exit(code);
}
