// Files, sound ids and picture sizes that the game's code asks for by name.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>

#include "platform/Files.h"
#include "platform/Image.h"
#include "tests/tools/ContentSupport.h"

namespace {

// Gathers the paths the first test looks up. Names that stand alone are written out, and numbered
// or combined families are built by loops, so the loop bounds decide which files must exist. Both
// Orvel.ttf and orvel.ttf are listed, so each spelling has to be found by itself.
std::vector<std::string> CodePaths() {
  std::vector<std::string> p = {
      "data/lang.txt", "txt/en/names.txt", "txt/en/pause.txt", "txt/en/loading.txt", "txt/en/popup.txt",
      "txt/en/resume.txt", "txt/en/heroPick.txt", "txt/en/credits.txt", "txt/en/mainMenu.txt",
      "txt/en/mainGame.txt", "data/globalSnd.dat", "data/settings.dat", "data/tiles.dat", "data/chips.dat",
      "data/bonusy.dat", "data/frames.dat", "data/backgrounds.dat", "data/particles.dat", "data/MORE_GAMES.dat",
      "data/playlog.dat",
      "gfx/fonts/Orvel.ttf", "gfx/fonts/orvel.ttf", "gfx/fonts/Bookman.ttf", "gfx/fonts/bluehigh.ttf",
      "gfx/gui/loading/back.jpg", "gfx/gui/loading/dog.png", "gfx/gui/mainMenu/en/title.png",
      "gfx/gui/mainMenu/en/ribon.png", "gfx/point.png", "gfx/cash.png", "gfx/particles/3.png",
      "gfx/particles/1.png", "gfx/particles/star.png", "gfx/particles/star2.png", "gfx/gui/options/suwak.png",
      "gfx/gui/options/soundPanel.png", "gfx/gui/options/pasek.png", "gfx/gui/popup/panel.png",
      "gfx/gui/popup/panel2.png", "gfx/gui/modeSelection/panel.png", "gfx/gui/heroPick/back.png",
      "gfx/gui/heroPick/0.png", "gfx/gui/heroPick/1.png", "gfx/gui/credits/back.jpg", "gfx/gui/mainMenu/pasek.png",
      "gfx/gui/mainMenu/back.jpg", "gfx/gui/mainMenu/back2.jpg", "gfx/gui/mainMenu/woda.png",
      "gfx/gui/mainMenu/leaves.png", "gfx/gui/mainMenu/przykrywka.png", "gfx/gui/mainMenu/galaz.png",
      "gfx/gui/mainMenu/galazLeft.png", "gfx/gui/mainMenu/light.png", "gfx/gui/mainMenu/pin.png",
      "gfx/gui/more/back.jpg", "gfx/gui/more/read.png", "gfx/gui/more/read2.png", "gfx/select.png",
      "gfx/tiles/tile2.png", "gfx/tiles/tile3.png", "gfx/tiles/chest.png", "gfx/tiles/chest1.png",
      "gfx/tiles/chain.png", "gfx/tiles/chain2.png", "gfx/poswiata-1.png", "gfx/poswiata-2.png",
      "gfx/gui/maingame/linia.png", "gfx/gui/tutorial/arrow.png", "gfx/gui/tutorial/arrow2.png",
      "gfx/gui/editor/chip-creator.png", "gfx/particles/cyfry/plus.png", "_MATERIALY/pomoc.png"};
  // Four cursor families with indices 0 to 3 give 16 paths, such as gfx/gui/cursor-1-3.png.
  for (int i = 0; i < 4; ++i) {
    p.push_back("gfx/gui/cursor" + std::to_string(i) + ".png");
    p.push_back("gfx/gui/cursor-0-" + std::to_string(i) + ".png");
    p.push_back("gfx/gui/cursor-1-" + std::to_string(i) + ".png");
    p.push_back("gfx/gui/options/cursor" + std::to_string(i) + ".png");
  }
  // This family counts from 1, unlike the cursors above, so okno0.png is not asked for.
  for (int i = 1; i <= 3; ++i) p.push_back("gfx/gui/mainMenu/okno" + std::to_string(i) + ".png");
  for (const char* f : {"data/tutorial.dat", "txt/en/tutorial.txt", "data/dialogs.dat", "txt/en/dialogs.txt",
                        "txt/en/storySpecTexts.txt", "gfx/comic/comic.png", "gfx/comic/witch.png"})
    p.push_back(f);
  for (int i = 1; i <= 4; ++i) p.push_back("data/gameStory-" + std::to_string(i) + ".dat");
  // Five places times two heroes give ten pictures, the first being gfx/comic/oldTown_female.png.
  // The std::string around the folder is needed because two plain C strings cannot be joined with
  // +.
  for (const char* place : {"oldTown", "castle", "asia", "museum", "city"})
    for (const char* hero : {"_female", "_male"}) p.push_back(std::string("gfx/comic/") + place + hero + ".png");
  for (int i = 0; i <= 6; ++i) p.push_back("gfx/gui/mainMenu/feather" + std::to_string(i) + ".png");
  // The coin has 21 pictures, coin-1 to coin-21. The size test below measures the first and the
  // last of them, so a new frame count has to be changed there too.
  for (int i = 1; i <= 21; ++i) p.push_back("gfx/chips/coin/coin-" + std::to_string(i) + ".png");
  const std::string hud = "gfx/gui/mainGame/";
  for (const char* f : {"panelup.png", "panelDown.png", "tick.png", "time-podklad.png", "timeLine.png",
                        "timeOver.png", "glass.png", "timeBar.png", "pasek0.png", "pasek1.png", "pasek2.png",
                        "podklad-bonus.png", "podprzycisk.png", "podprzycisk2.png", "tryb_swap.png", "tryb_chain.png",
                        "tryb_group.png", "type_swap.png", "type_chain.png", "type_group.png", "stars0.png",
                        "stars1.png", "stars2.png", "star.png", "en/score.png", "en/level.png", "line0.png",
                        "line1.png", "line2.png"})
    p.push_back(hud + f);
  // Each digit needs three pictures: one for the hud and one in each of the two cyfry folders. The
  // first cyfry folder is also held to grey in the tint test.
  for (int d = 0; d <= 9; ++d) {
    p.push_back(hud + "n" + std::to_string(d) + ".png");
    p.push_back("gfx/particles/cyfry/" + std::to_string(d) + ".png");
    p.push_back("gfx/particles/cyfry1/" + std::to_string(d) + ".png");
  }
  // Six rows by two columns give 12 suffixes, 0_0 to 5_1. Each is used with both prefixes, which
  // makes 24 files.
  for (int i = 0; i <= 5; ++i)
    for (int j = 0; j <= 1; ++j) {
      const std::string s = std::to_string(i) + "_" + std::to_string(j) + ".png";
      p.push_back(hud + "fbonus_" + s);
      p.push_back(hud + "bonus_" + s);
    }
  for (const char* c : {"excellent", "great", "spectacular", "terrific", "go", "level_complited", "noMatch", "ready",
                        "times_up", "matched"})
    p.push_back(std::string("gfx/captions/en/") + c + ".png");
  const std::string park = "gfx/gui/park/";
  for (const char* f : {"sky.jpg", "back.png", "panelUp.png", "panelDown.png", "first.png", "leaves.png",
                        "podprzycisk.png", "panelik.png", "buyButton.png", "used.png", "cash0.png", "cash1.png",
                        "cash2.png", "cloud0.png", "cloud1.png", "cloud2.png", "cloud3.png", "en/park.gui"})
    p.push_back(park + f);
  // Frames are numbered from 1 up to the count given here, so bird with 6 means bird-1.png to
  // bird-6.png. The tint test repeats that 6 in its own loop, and the two must stay equal.
  const struct { const char* name; int frames; } anims[] = {
      {"child", 5}, {"man-A", 8}, {"man-B", 8}, {"girl-dog-A", 8}, {"girl-dog-B", 8},
      {"woman-A", 8}, {"woman-B", 8}, {"bird", 6}, {"boy", 4}};
  for (const auto& a : anims)
    for (int f = 1; f <= a.frames; ++f) p.push_back(park + "anims/" + a.name + "-" + std::to_string(f) + ".png");
  for (const char* f : {"data/parkObjects.dat", "txt/en/park.txt", "sfx/soundfx/ambient1.ogg"}) p.push_back(f);
  return p;
}

}  // namespace

// EXPECT rather than ASSERT lets the loop go on after a miss, so one run names every missing file.
TEST(CodePaths, everyFileTheCodeNamesExists) {
  for (const std::string& p : CodePaths()) {
    EXPECT_TRUE(ContentExists(p)) << p;
  }
}

TEST(CodePaths, everySoundAndTrackTheCodePlaysIsDefined) {
  TKvdFilePtr d = LoadKvdFile("data/globalSnd.dat");
  // Looks an id up the way the table is laid out: a count record, then records numbered from 1.
  // For kind snd and count sounds it reads globalSnd::sounds, then globalSnd::snd1::id,
  // globalSnd::snd2::id and so on. A record past the count is not seen, and a count of 0 means
  // nothing is defined. Case is ignored in the comparison.
  auto defined = [&](const std::string& kind, const std::string& count, const std::string& id) {
    const int n = static_cast<int>(d->getFloat("globalSnd::" + count));
    for (int i = 1; i <= n; ++i)
      if (SameId(d->getString("globalSnd::" + kind + std::to_string(i) + "::id"), id)) return true;
    return false;
  };
  std::vector<std::string> effects = {
      "click", "createBonus1", "torch", "createPowerUp", "createPowerUp2", "createPowerUp3", "piorun1", "piorun2",
      "tile-Break", "hammer-break-1", "chain-break", "chipDestroy1", "puzzle-matched", "puzzle-clicked", "bomb1",
      "bomb2", "bomb3", "szu", "chipMove2", "crossfire1", "crossfire2", "crossfire3", "fireWork", "bad-match",
      "chipMove", "level-begin", "boiling", "shuffle1", "shuffle2", "magic1", "magic2", "coinAppear",
      "zip", "bad", "buildClick", "dog-1", "dog-2", "dog-3", "dog-4"};
  // These ids hold a space before the number, as in "building 1", and must match the table with
  // it.
  for (int i = 1; i <= 5; ++i) {
    effects.push_back("building " + std::to_string(i));
    effects.push_back("cleaning " + std::to_string(i));
    effects.push_back("Coin " + std::to_string(i));
  }
  for (int i = 1; i <= 3; ++i) {
    effects.push_back("Air " + std::to_string(i));
    effects.push_back("Water " + std::to_string(i));
  }
  for (const std::string& id : effects) {
    EXPECT_TRUE(defined("snd", "sounds", id)) << id;
  }
  std::vector<std::string> tracks = {"main-menu", "level-completed", "park", "story", "story-2",
                                     "level-music-neutral-1", "level-music-neutral-2"};
  // Five stages with two tracks each, from level-music-oldtown-1 to level-music-city-2. The comic
  // pictures spell the first place oldTown, but here case does not matter because the lookup goes
  // through SameId.
  for (const char* stage : {"oldtown", "castle", "asia", "museum", "city"})
    for (int k = 1; k <= 2; ++k) tracks.push_back(std::string("level-music-") + stage + "-" + std::to_string(k));
  for (const std::string& id : tracks) {
    EXPECT_TRUE(defined("music", "musics", id)) << id;
  }
}

// Strips are cut by the image size, so the sizes decide the cells the game sees.
TEST(CodePaths, stripsAndPicturesHaveTheSizesTheCodeCuts) {
  const auto select = ImageSize("gfx/select.png");
  // The check above zero is needed because ImageSize gives 0 x 0 when it cannot read a size, and 0
  // divides evenly by 5.
  EXPECT_TRUE(select.first > 0 && select.first % 5 == 0 && select.second % 5 == 0) << "5 x 5 hover cells";
  for (const char* t : {"swap", "chain", "group"})
    EXPECT_EQ(ImageSize(std::string("gfx/gui/mainGame/type_") + t + ".png"), std::make_pair(93, 94)) << t;
  for (const char* plate : {"gfx/tiles/tile2.png", "gfx/tiles/tile3.png", "gfx/tiles/chest.png", "gfx/tiles/chest1.png"}) {
    const auto s = ImageSize(plate);
    // Four pieces of 12 px make exactly 48 across. The height only has to reach 48, so a taller
    // picture passes.
    EXPECT_EQ(s.first, 48) << plate << ": cut into 4 x 4 pieces of 12 px";
    EXPECT_GE(s.second, 48) << plate;
  }
  // The two beam pictures are compared with the height of line0.png instead of a fixed number, so
  // all three can be redrawn at another height as long as they change together.
  const auto cap = ImageSize("gfx/gui/mainGame/line0.png");
  for (const char* beam : {"gfx/gui/mainGame/line1.png", "gfx/gui/mainGame/line2.png"})
    EXPECT_EQ(ImageSize(beam), std::make_pair(1, cap.second)) << beam << ": stretched one pixel at a time";
  EXPECT_GT(ImageSize("gfx/gui/mainGame/pasek1.png").first, 240) << "the third star fills past 240 px";
  const auto icon = ImageSize("gfx/gui/mainGame/bonus_0_0.png");
  EXPECT_EQ(icon.first, icon.second) << "the orbit assumes square icons";
  // A width of 117 still leaves one pixel between neighbours, while 118 would make them touch.
  EXPECT_LT(icon.first, 118) << "icons stand 118 px apart";
  // At 1.8 times, a caption 559 px wide grows to about 1006 px, which still fits the 1024 px width
  // of the backgrounds checked below.
  for (const char* c : {"excellent", "great", "spectacular", "terrific", "go", "level_complited", "noMatch", "ready",
                        "times_up", "matched"})
    EXPECT_LT(ImageSize(std::string("gfx/captions/en/") + c + ".png").first, 560) << c << ": wobbles up to 1.8x";
  // The cell size comes from the settings, so changing settings::size without redrawing the coin
  // frames fails here.
  TKvdFilePtr s = LoadKvdFile("data/settings.dat");
  const int cell = static_cast<int>(s->getFloat("settings::size"));
  EXPECT_EQ(ImageSize("gfx/chips/coin/coin-1.png"), std::make_pair(cell, cell));
  EXPECT_EQ(ImageSize("gfx/chips/coin/coin-21.png"), std::make_pair(cell, cell));
  for (const char* bg : {"gfx/gui/mainMenu/back.jpg", "gfx/gui/mainMenu/back2.jpg", "gfx/gui/loading/back.jpg",
                         "gfx/gui/credits/back.jpg", "gfx/gui/more/back.jpg", "gfx/gui/park/sky.jpg"})
    EXPECT_EQ(ImageSize(bg), std::make_pair(1024, 768)) << bg;
}

TEST(CodePaths, textTablesHaveTheLinesTheCodeReads) {
  // The numbers are least line counts: extra lines pass, a missing one fails.
  const struct { const char* file; int lines; } tables[] = {
      {"txt/en/names.txt", 1},   {"txt/en/pause.txt", 1},    {"txt/en/loading.txt", 1}, {"txt/en/popup.txt", 3},
      {"txt/en/resume.txt", 4},  {"txt/en/heroPick.txt", 3}, {"txt/en/mainMenu.txt", 8}, {"txt/en/mainGame.txt", 29},
      {"txt/en/park.txt", 2}};
  for (const auto& t : tables) {
    EXPECT_GE(TextLines(t.file), t.lines) << t.file;
    // ReadText opens files in binary mode, so a CR is not hidden by line-end translation on
    // Windows.
    EXPECT_EQ(ReadText(t.file).find('\r'), std::string::npos) << t.file << ": a CR would be drawn";
  }
  // Nine characters are the eight letters and the line end, so a trailing blank or a longer first
  // line fails.
  EXPECT_EQ(ReadText("txt/en/names.txt").substr(0, 9), "Lumbrise\n");
  EXPECT_EQ(ReadText("data/lang.txt").substr(0, 2), "en");
  // the level number follows line 8 directly
  const std::string game = ReadText("txt/en/mainGame.txt");
  size_t pos = 0;
  for (int i = 1; i < 8; ++i) pos = game.find('\n', pos) + 1;
  EXPECT_EQ(game[game.find('\n', pos) - 1], ' ');
}

// Every sound decodes; effects stay short and music tracks are short loops, so
// the build stays quick and nothing drags on.
TEST(CodePaths, everySoundDecodesAndKeepsItsLength) {
  TKvdFilePtr d = LoadKvdFile("data/globalSnd.dat");
  // Each kind pairs a record prefix and count key with its upper limit in seconds, so both go
  // through the same loop.
  struct Kind { const char* record; const char* count; double longest; } kinds[] = {
      {"snd", "sounds", 2.0}, {"music", "musics", 12.0}};
  for (const Kind& k : kinds) {
    const int n = static_cast<int>(d->getFloat(std::string("globalSnd::") + k.count));
    for (int i = 1; i <= n; ++i) {
      const std::string url = d->getString("globalSnd::" + std::string(k.record) + std::to_string(i) + "::url");
      OggVorbis_File vf;
      // ASSERT leaves the test here because vf must not be used after a failed open.
      ASSERT_EQ(ov_fopen(ResolvePath(url).c_str(), &vf), 0) << url;
      // The -1 asks for the length of the whole file instead of one logical stream. An error comes
      // back as a negative number, which fails the lower bound.
      const double seconds = ov_time_total(&vf, -1);
      // Closes the file as well, so it has to follow the length query and run once for every
      // successful open.
      ov_clear(&vf);
      EXPECT_GT(seconds, 0.02) << url;
      EXPECT_LT(seconds, k.longest) << url;
    }
  }
}

// Every picture opens with the game's own decoder at the size its header gives.
TEST(CodePaths, everyPictureDecodesWithTheGamesLoader) {
  const auto files = ContentFiles("gfx", ".png");
  // An empty list would let the loop below pass without testing anything, for instance when the
  // tests run from the wrong folder.
  ASSERT_FALSE(files.empty());
  std::vector<std::string> all = files;
  for (const std::string& j : ContentFiles("gfx", ".jpg")) all.push_back(j);
  for (const std::string& f : all) {
    const auto pix = LoadPixmap(f);
    ASSERT_TRUE(pix) << f;
    // The two sizes come from separate readers, the game's decoder and the header bytes, so a
    // mistake in either one shows up.
    EXPECT_EQ(std::make_pair(pix->width(), pix->height()), ImageSize(f)) << f;
  }
}

// What the game tints (colour multiply, mostly additive) is authored without colour
// of its own, or the tint would come out wrong.
TEST(CodePaths, tintedPicturesAreGrey) {
  std::vector<std::string> tinted = {"gfx/poswiata-1.png", "gfx/poswiata-2.png", "gfx/particles/star.png",
                                     "gfx/particles/star2.png", "gfx/gui/mainGame/line0.png",
                                     "gfx/gui/mainGame/line1.png", "gfx/gui/mainGame/line2.png",
                                     "gfx/particles/cyfry/plus.png"};
  TKvdFilePtr d = LoadKvdFile("data/particles.dat");
  // particles::i is the last index, not a count, hence the <=: a value of 3 reads p0 to p3.
  for (int k = 0; k <= static_cast<int>(d->getFloat("particles::i")); ++k)
    tinted.push_back(d->getString("particles::p" + std::to_string(k)));
  for (int n = 0; n <= 9; ++n) tinted.push_back("gfx/particles/cyfry/" + std::to_string(n) + ".png");
  for (int n = 1; n <= 6; ++n) tinted.push_back("gfx/gui/park/anims/bird-" + std::to_string(n) + ".png");
  for (const std::string& f : tinted) {
    const auto pix = LoadPixmap(f);
    ASSERT_TRUE(pix) << f;
    int coloured = 0;
    for (int y = 0; y < pix->height(); ++y)
      for (int x = 0; x < pix->width(); ++x) {
        const uint32_t p = pix->pixel(x, y);
        // Alpha sits in the top byte, so pixels with alpha 0 to 15 are left out.
        if ((p >> 24) < 16) continue;  // nearly transparent edges round unevenly
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        // Grey means the channels lie within 6 of each other: 200, 200, 206 passes and 200, 200,
        // 207 counts as coloured. The comparison adds 0 or 1, so the sum is a number of pixels.
        coloured += std::max({r, g, b}) - std::min({r, g, b}) > 6;
      }
    EXPECT_EQ(coloured, 0) << f;
  }
}
