// The yes/no and information pop-up and the name entry, run headless over a caller
// and driven by scripted keys and clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/TGui.h"
#include "framework/TGuiObject.h"
#include "platform/TestHost.h"
#include "shell/dialogs/TEnterText.h"
#include "shell/dialogs/TPopUp.h"
#include "tests/shell/DialogTestHost.h"

namespace {

class Caller : public TEkran {
 public:
  // The count shows whether a dialog keeps drawing the screen beneath it.
  void draw() override { ++draws; }
  int draws = 0;
};

class PopUpsTest : public DialogTestHost {
 protected:
  PopUpsTest() : DialogTestHost(256, 192) {}
  // Gives the script lines that move to the centre of a widget at the given frame and click one
  // frame later, so frame 25 clicks at 26. An unknown id gives no lines, and the row then runs
  // without its click.
  static std::string clickOn(const TGui& gui, int frame, const char* id) {
    const GuiObjectPtr w = gui.getItem(id);
    if (!w) return "";
    const int x = static_cast<int>((w->dim->x1 + w->dim->x2) / 2), y = static_cast<int>((w->dim->y1 + w->dim->y2) / 2);
    return "@" + std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n@" +
           std::to_string(frame + 1) + " click 1\n";
  }
  Caller caller;
};

// One TEnterText serves all the rows, so this also checks that mainloop starts each time from the
// initial text it is given and not from what the previous row typed. In the second row 17 letters
// are typed and the first 15 stay.
TEST_F(PopUpsTest, nameEntryTakesLettersAndDigitsUpToFifteen) {
  TEnterText e;
  e.setup();
  ASSERT_TRUE(e.Gui && e.Gui->getItem("ok") && e.Gui->getItem("cancel"));
  const struct {
    const char* initial;
    int noCancel;
    const char* typed;  // script lines after the entry has appeared (frame 30 on)
    const char* answer;
  } rows[] = {
      {"", 0, "@30 text abc_1\n@40 char 13", "abc1"},
      {"", 0, "@30 text abcdefghijklmnopq\n@60 char 13", "abcdefghijklmno"},
      {"", 0, "@30 char 08\n@32 text x\n@40 char 13", "x"},
      {"ab", 0, "@30 char 08\n@31 char 08\n@32 char 08\n@33 text Q\n@40 char 13", "Q"},
      {"", 0, "@30 char 13\n@40 text z z\n@50 char 13", "zz"},     // an empty entry is not confirmed
      {"", 0, "@30 char 13\n@40 char 27", "//"},
      {"Bob", 1, "@30 char 27", "//"},                            // Escape cancels without a button
      {"Ann", 0, "@30 text \xC3\xA9-!\n@40 char 13", "Ann"},       // nothing outside the rules
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    // The late Escape closes an entry that the row's own keys left open, so a fault shows as a
    // wrong answer or a late frame and not as an endless loop.
    script(std::string(r.typed) + "\n@300 char 27");
    EXPECT_EQ(e.mainloop(&caller, r.initial, "Name?", r.noCancel), r.answer);
    EXPECT_LT(TestHost::frameCount(), start + 300);
    // The button follows noCancel on each call, so a row without it must not hide it from the
    // next.
    EXPECT_EQ(e.Gui->getItem("cancel")->_v, !r.noCancel);
  }
  EXPECT_GT(caller.draws, 0);
}

TEST_F(PopUpsTest, nameEntryButtonsAndARefusedName) {
  TEnterText e;
  e.setup();
  // An empty string accepts the name; other text refuses it and is kept in refusal.
  e.check = [](const std::string& n) { return n == "Ala" ? std::string("taken") : std::string(); };
  // "ok" is hidden while the entry is empty: a click there does nothing.
  script(clickOn(*e.Gui, 30, "ok") + "@40 text Ala\n@50 char 13\n@60 char 13\n" + "@70 text x\n" +
         clickOn(*e.Gui, 80, "ok") + "@300 char 27");
  int refusedSeen = 0;
  // The refusal exists only while mainloop runs, so a per-frame hook has to look for it. Enter at
  // frame 50 submits "Ala", which is refused; the x typed at 70 makes "Alax", and the click on
  // "ok" at 81 confirms it. The hook refers to a local counter and is removed after the loop.
  TestHost::setFrameHook([&](long) { refusedSeen += e.refusal == "taken"; });
  EXPECT_EQ(e.mainloop(&caller, "", "Name?", 0), "Alax");
  TestHost::setFrameHook(nullptr);
  EXPECT_GT(refusedSeen, 0);
  EXPECT_EQ(e.refusal, "");
  script(clickOn(*e.Gui, 30, "cancel") + "@300 char 13");
  // Cancelling gives "//" and not the initial name. The fallback here is Enter, which would
  // confirm "Ola", so a missed click cannot pass for a cancel.
  EXPECT_EQ(e.mainloop(&caller, "Ola", "Name?", 0), "//");
  EXPECT_LT(TestHost::frameCount(), start + 300);
}

TEST_F(PopUpsTest, popUpAnswersByKeyOrButton) {
  // ConfirmPopUp and InfoPopUp take no dialog as an argument and work on this shared one, so it
  // must be set up before the rows run.
  popUp = std::make_unique<TPopUp>();
  popUp->setup();
  ASSERT_TRUE(popUp->Gui && popUp->Gui->getItem("yes") && popUp->img1 && popUp->img2);
  const TGui& gui = *popUp->Gui;
  const struct {
    bool confirm;
    std::string lines;
    int answer;
  } rows[] = {
      {true, "@5 key 13", 1},
      {true, "@5 key 27", 0},
      {true, "@5 keydown 13\n@5 keydown 27\n@6 keyup 13\n@6 keyup 27", 0},  // both at once: no
      {true, clickOn(gui, 25, "yes"), 1},
      {true, clickOn(gui, 25, "no"), 0},
      {false, "@5 key 13", 1},
      {false, "@5 key 27", 0},
      {false, clickOn(gui, 25, "no") + "@40 key 13", 1},  // no "no" to click
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.lines);
    // Escape at frame 300 also answers 0, so for rows that expect 0 it is the frame check below
    // that tells a real answer from this fallback.
    script(r.lines + "\n@300 key 27");
    const int got = r.confirm ? ConfirmPopUp("Sure?", &caller) : InfoPopUp("Done.", &caller);
    EXPECT_EQ(got, r.answer);
    EXPECT_EQ(popUp->img, r.confirm ? popUp->img1 : popUp->img2);
    // An information box hides "no", and the next confirmation has to bring it back.
    EXPECT_EQ(popUp->Gui->getItem("no")->_v, r.confirm);
    EXPECT_LT(TestHost::frameCount(), start + 300);
  }
  popUp.reset();
  // With no shared dialog the question is answered 0, the same as "no".
  EXPECT_EQ(ConfirmPopUp("Sure?", &caller), 0);
}

TEST_F(PopUpsTest, messageIsCentredOnItsLine) {
  TPopUp p;
  p.setup();
  p.prepare("One short line.", &caller, 1);
  const GuiObjectPtr t1 = p.Gui->getItem("t1");
  const float oneLine = t1->dim->y;
  // Each replace swaps one letter for a space, so the text stays 400 long, in runs of 50, 69, 79
  // and 199 letters that leave places to wrap. The widget fetched earlier is read again, so
  // prepare must move that same object.
  p.prepare(std::string(400, 'w').replace(50, 1, " ").replace(120, 1, " ").replace(200, 1, " "), &caller, 1);
  EXPECT_LT(t1->dim->y, oneLine);  // a taller block starts higher
  EXPECT_LT(oneLine, 339);
}

}  // namespace
