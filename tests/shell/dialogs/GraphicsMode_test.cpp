#include "shell/dialogs/GraphicsMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Paths.h"

namespace {

struct Request {
  int w, h;
  bool full;
  bool operator==(const Request&) const = default;
};

// GoogleTest finds this through the namespace of Request, so the two must stay together; a failed
// comparison then prints sizes instead of raw bytes.
void PrintTo(const Request& r, std::ostream* os) {
  *os << r.w << "x" << r.h << (r.full ? " full" : " window");
}

TEST(GraphicsMode, modesAreTriedInTheirFallbackOrder) {
  const Request D{1920, 1080, true};  // the desktop, full screen
  const struct {
    const char* what;
    int desktopH, full, wide, failures;  // the first `failures` requests fail
    std::vector<Request> tried;
    int result;
  } rows[] = {
      {"full screen at the desktop size", 1080, 1, 0, 0, {D}, GraphicsResult::FULL_SCREEN},
      {"then 800 by 600", 1080, 1, 0, 1, {D, {800, 600, true}}, GraphicsResult::FULL_SCREEN},
      {"wide: the desktop size again", 1080, 1, 1, 1, {D, D}, GraphicsResult::FULL_SCREEN},
      {"no full screen: a window", 1080, 1, 0, 2, {D, {800, 600, true}, {1024, 768, false}},
       GraphicsResult::WINDOWED},
      {"window on a tall desktop", 1080, 0, 0, 0, {{1024, 768, false}}, GraphicsResult::WINDOWED},
      {"tall desktop, smaller windows in turn", 1080, 0, 0, 2,
       {{1024, 768, false}, {819, 614, false}, {640, 480, false}}, GraphicsResult::WINDOWED},
      {"desktop 768 high", 768, 0, 0, 0, {{819, 614, false}}, GraphicsResult::WINDOWED},
      {"desktop 600 high", 600, 0, 0, 0, {{640, 480, false}}, GraphicsResult::WINDOWED},
      {"nothing opens", 600, 0, 0, 9, {{640, 480, false}}, GraphicsResult::FAILED},
  };
  const int savedW = desktopWidth, savedH = desktopHeight;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // A height of 1080 gets the 16:9 width; the others are 4:3, so 768 gives 1024 and 600 gives
    // 800.
    desktopWidth = r.desktopH == 1080 ? 1920 : r.desktopH * 4 / 3;
    desktopHeight = r.desktopH;
    std::vector<Request> tried;
    int failures = r.failures;
    graphicsModeOpener = [&](int w, int h, bool full) {
      tried.push_back({w, h, full});
      // With failures at 2 the counter reads 2, 1, 0, so the third request is the first to
      // succeed.
      return failures-- <= 0;
    };
    EXPECT_EQ(TryGraphicsMode(r.full, r.wide), r.result);
    EXPECT_EQ(tried, r.tried);
  }
  graphicsModeOpener = nullptr;
  desktopWidth = savedW;
  desktopHeight = savedH;
}

}  // namespace
