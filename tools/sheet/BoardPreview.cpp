/*
 * Draws still 1024x768 pictures of the main menu and of each level's board and saves them as PNG
 * files. RenderLevelPreviews reads the data tables once into maps from id to picture, then paints
 * each level as background, frame, tiles, chips, chests, chains and HUD, an order that matters
 * because later layers cover earlier ones. The frame is not read from the level: it is worked out
 * from which cells are present. One Pictures object supplies the images for the whole run.
 */
#include "tools/sheet/BoardPreview.h"
#include "tools/sheet/SheetSupport.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

// jpeglib needs size_t and FILE declared before it.
#include <jpeglib.h>

cairo_surface_t* LoadJpegSurface(const std::string& path);

namespace {

// Stops at the first text that is not a number, and an empty string gives an empty list. A row can
// therefore be shorter than the board is wide, which is why the callers check its size before
// indexing.
std::vector<int> Ints(const std::string& s) {
  std::vector<int> v;
  std::istringstream in(s);
  int x;
  while (in >> x) v.push_back(x);
  return v;
}


// Paints a HUD with fixed sample values (level 7, score 12450, time line at 60 percent), so it
// looks the same on each level preview. Backing panels come first because the bars, digits and
// icons lie on top of them.
void DrawHud(cairo_t* cr, Pictures& pics) {
  const std::string H = "gfx/gui/mainGame/";
  pics.draw(cr, H + "podprzycisk.png", 1023 - pics.width(H + "podprzycisk.png"), 767 - pics.height(H + "podprzycisk.png"), false);
  pics.draw(cr, H + "podprzycisk2.png", -10, 770 - pics.height(H + "podprzycisk2.png"), false);
  pics.draw(cr, H + "panelup.png", 512 - pics.width(H + "panelup.png") / 2, 0, false);
  pics.draw(cr, H + "panelDown.png", 512 - pics.width(H + "panelDown.png") / 2, 768 - pics.height(H + "panelDown.png"), false);
  pics.draw(cr, H + "pasek0.png", 545, 0, false);
  cairo_save(cr);
  // The clip shows at most 200 by 60 pixels of the bar, making it look partly filled. The restore
  // below lifts the clip, which would otherwise cut off all later drawing.
  cairo_rectangle(cr, 546, 1, 200, 60);
  cairo_clip(cr);
  pics.draw(cr, H + "pasek1.png", 546, 1, false);
  cairo_restore(cr);
  pics.draw(cr, H + "pasek2.png", 545, 0, false);
  pics.draw(cr, H + "en/score.png", 570, 12, false);
  pics.draw(cr, H + "en/level.png", 190, 14, false);
  double x = 190 + pics.width(H + "en/level.png") + 10;
  // Each digit has its own picture, and x advances by that picture's width, so digits of different
  // widths still sit side by side.
  for (char d : std::string("7")) {
    pics.draw(cr, H + "n" + std::string(1, d) + ".png", x, 15, false);
    x += pics.width(H + "n" + std::string(1, d) + ".png");
  }
  x = 570 + pics.width(H + "en/score.png") + 10;
  for (char d : std::string("12450")) {
    pics.draw(cr, H + "n" + std::string(1, d) + ".png", x, 14, false);
    x += pics.width(H + "n" + std::string(1, d) + ".png");
  }
  pics.draw(cr, H + "stars0.png", 750, 23, true);
  for (int k = 0; k < 6; ++k) {
    const double ix = 180 + 118 * k, iy = 675;
    pics.draw(cr, H + "bonus_" + std::to_string(k) + (k < 2 ? "_0" : "_1") + ".png", ix, iy, false);
    pics.draw(cr, H + "podklad-bonus.png", 240 + 118 * k, 720, false);
    const int w = pics.width(H + "podklad-bonus.png"), h = pics.height(H + "podklad-bonus.png");
    cairo_save(cr);
    // The origin moves to the middle of the slot before scaling, so the factor 0.75 shrinks the
    // chip without shifting it away from that point.
    cairo_translate(cr, 240 + 118 * k + w / 2.0, 720 + h / 2.0);
    cairo_scale(cr, 0.75, 0.75);
    pics.draw(cr, "gfx/chips/chip" + std::to_string(k + 1) + ".png", 0, 0, true);
    cairo_restore(cr);
  }
  const double X = 944;
  pics.draw(cr, H + "time-podklad.png", X + 36, 50, false);
  const int TH = pics.height(H + "timeLine.png");
  // Height of the visible part, measured from the bottom. With a picture 400 high, K is 240 and
  // the clip starts at y = 55 + 400 - 240 = 215, the same edge where the time bar is drawn.
  const double K = TH * 0.6;
  cairo_save(cr);
  cairo_rectangle(cr, X + 41, 55 + TH - K, 40, K);
  cairo_clip(cr);
  pics.draw(cr, H + "timeLine.png", X + 41, 55, false);
  cairo_restore(cr);
  pics.draw(cr, H + "timeBar.png", X + 40, 55 + TH - K, false);
  pics.draw(cr, H + "glass.png", X + 42, 54, false);
  pics.draw(cr, H + "timeOver.png", X + 24, 525, false);
  pics.draw(cr, H + "type_swap.png", 46, 724, true);
  pics.draw(cr, H + "type_chain.png", 46, 630, true, 0.6);
  pics.draw(cr, H + "menu.png", 958, 724, true);
}

// The main menu's scene at rest: background, window glows, chimney, branches,
// button post, title and ribbon, and the first cell of every button strip.
void RenderMenuPreview(Pictures& pics, const std::string& outFolder) {
  const std::string M = "gfx/gui/mainMenu/";
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
  cairo_t* cr = cairo_create(s);
  pics.draw(cr, M + "back.jpg", 0, 0, false);
  // Additive blending makes this picture brighten the background. The operator must return to OVER
  // straight after, or the following pictures would be added as light too.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  pics.draw(cr, M + "woda.png", 140, 608, true, 0.35);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const int okna[3][2] = {{330, 439}, {723, 372}, {539, 221}};
  for (int i = 0; i < 3; ++i) pics.draw(cr, M + "okno" + std::to_string(i + 1) + ".png", okna[i][0], okna[i][1], false, 0.65);
  pics.draw(cr, M + "przykrywka.png", 621, 154, false);
  pics.draw(cr, M + "galaz.png", 1024 - pics.width(M + "galaz.png"), 0, false);
  pics.draw(cr, M + "light.png", 586, 398, false, 0.6);
  pics.draw(cr, M + "galazLeft.png", 0, 0, false);
  pics.draw(cr, M + "pasek.png", 50, 63, false);
  pics.draw(cr, M + "pin.png", 68, 63 + pics.height(M + "pasek.png") + 70, false);
  const int tw = pics.width(M + "en/title.png"), th = pics.height(M + "en/title.png");
  pics.draw(cr, M + "en/title.png", tw / 2 + 10, th / 2 + 10, true);
  pics.draw(cr, M + "en/ribon.png", tw / 2 + 10, th / 2 + 10 + 76, true);
  const struct { const char* name; int x, y; } buttons[] = {{"manager", 95, 194}, {"awards", 95, 306}, {"options", 95, 416},
                                                           {"play", 100, 527}, {"exit", 975, 190}, {"more", 905, 190}};
  for (const auto& b : buttons) {
    const std::string g = M + "btn_" + b.name + ".png";
    cairo_surface_t* img = pics.get(g);
    if (!img) continue;
    // The strip holds four cells side by side. A strip 400 wide gives cw = 100, so for a button at
    // x = 95 the clip runs from 45 to 145 and the other three cells stay hidden.
    const int cw = cairo_image_surface_get_width(img) / 4, ch = cairo_image_surface_get_height(img);
    cairo_save(cr);
    cairo_rectangle(cr, b.x - cw / 2, b.y - ch / 2, cw, ch);
    cairo_clip(cr);
    cairo_set_source_surface(cr, img, b.x - cw / 2, b.y - ch / 2);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_write_to_png(s, (outFolder + "/preview-mainMenu.png").c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

}  // namespace

// Renders the menu once and then one picture per .lvl file, named after it: a.lvl becomes
// preview-a.png.
void RenderLevelPreviews(const std::string& gameRoot, const std::string& outFolder) {
  Pictures pics(gameRoot);
  RenderMenuPreview(pics, outFolder);
  const Flat tiles = ReadFlat(gameRoot + "/data/tiles.dat");
  const Flat chips = ReadFlat(gameRoot + "/data/chips.dat");
  const Flat bonus = ReadFlat(gameRoot + "/data/bonusy.dat");
  const Flat frames = ReadFlat(gameRoot + "/data/frames.dat");
  const Flat backs = ReadFlat(gameRoot + "/data/backgrounds.dat");
  const Flat settings = ReadFlat(gameRoot + "/data/settings.dat");
  const int cell = Num(settings, "settings::size");
  std::map<int, std::string> tileGfx, chipGfx, backGfx;
  // The "i" field is the last index, not a count, hence the inclusive loops. Tiles and frames are
  // numbered from 0, chips and backgrounds from 1. Levels refer to entries by their id field, so
  // the maps are keyed by id and not by position.
  for (int k = 0; k <= Num(tiles, "tiles::i"); ++k)
    tileGfx[Num(tiles, "tiles::tile" + std::to_string(k) + "::id")] = Str(tiles, "tiles::tile" + std::to_string(k) + "::gfx");
  // Both files use the chips:: prefix and fill one map. Bonus entries are read second and win if
  // an id occurs in both.
  for (const Flat* f : {&chips, &bonus})
    for (int k = 1; k <= Num(*f, "chips::i"); ++k)
      chipGfx[Num(*f, "chips::chip" + std::to_string(k) + "::id")] = Str(*f, "chips::chip" + std::to_string(k) + "::gfx");
  for (int k = 1; k <= Num(backs, "backgrounds::i"); ++k)
    backGfx[Num(backs, "backgrounds::back" + std::to_string(k) + "::id")] = Str(backs, "backgrounds::back" + std::to_string(k) + "::url");
  // pieces by id, and the structural ones by direction and kind
  std::map<int, std::string> pieceById;
  // Keys join dx, dy and the kind, as in "-1,0" or "1,-1IN".
  std::map<std::string, int> idByDir;
  for (int k = 0; k <= Num(frames, "frames::i"); ++k) {
    const std::string p = "frames::frame" + std::to_string(k) + "::";
    const int id = Num(frames, p + "id");
    pieceById[id] = Str(frames, p + "gfx");
    const std::string dir = std::to_string(Num(frames, p + "dir", 0)) + "," + std::to_string(Num(frames, p + "dir", 1)) +
                            Str(frames, p + "typ");
    // The first frame listed for a key wins; later ones stay reachable through pieceById only.
    if (!idByDir.count(dir)) idByDir[dir] = id;
  }
  // Returns 0 when no piece matches, and the drawing loop skips 0.
  auto pieceId = [&](int dx, int dy, bool in) {
    auto it = idByDir.find(std::to_string(dx) + "," + std::to_string(dy) + (in ? "IN" : ""));
    return it == idByDir.end() ? 0 : it->second;
  };

  std::vector<std::string> levels;
  for (const auto& e : fs::directory_iterator(gameRoot + "/data/levels"))
    if (e.path().extension() == ".lvl") levels.push_back(e.path().string());
  // Directory order is unspecified, so sorting makes the run order repeatable.
  std::sort(levels.begin(), levels.end());
  for (const std::string& lv : levels) {
    const Flat l = ReadFlat(lv);
    const int rows = Num(l, "level::data::dims", 0), cols = Num(l, "level::data::dims", 1);
    std::vector<std::vector<int>> t, c, ch, cs;
    for (int r = 0; r < rows; ++r) {
      t.push_back(Ints(Str(l, "level::tiles::row" + std::to_string(r))));
      c.push_back(Ints(Str(l, "level::chips::row" + std::to_string(r))));
      ch.push_back(Ints(Str(l, "level::chain::row" + std::to_string(r))));
      cs.push_back(Ints(Str(l, "level::chest::row" + std::to_string(r))));
    }
    auto present = [&](int r, int col) {  // board coordinates
      // Positions off the board, cells past the end of a short row and ids of 0 or less all count
      // as absent, so neighbours can be tested without a range check first.
      return r >= 0 && r < rows && col >= 0 && col < cols && col < static_cast<int>(t[r].size()) && t[r][col] > 0;
    };
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    cairo_t* cr = cairo_create(s);
    pics.draw(cr, backGfx[Num(l, "level::data::background")], 0, 0, false);
    // Centres the board on x = 512, y = 386. A cell size of 45 and 5 columns give sx = 399.5,
    // which pos truncates to 399 so pictures land on whole pixels.
    const double sx = 512 - cell * cols / 2.0, sy = 386 - cell * rows / 2.0;
    auto pos = [&](int r, int col) { return std::pair{std::trunc(sx + cell * col), std::trunc(sy + cell * r)}; };
    // border pieces of every frame cell, by the rules of the frame builder
    std::vector<std::vector<std::vector<int>>> ramka(rows + 2, std::vector<std::vector<int>>(cols + 2));
    // The frame grid has a one-cell margin on each side: ramka[i][j] stands for board cell (i - 1,
    // j - 1), so ramka[0][0] lies diagonally outside the top left corner.
    for (int i = 0; i < rows + 2; ++i)
      for (int j = 0; j < cols + 2; ++j) {
        const int br = i - 1, bc = j - 1;
        // Frame pieces go only into absent cells, which includes holes inside the board.
        if (present(br, bc)) continue;
        std::vector<int>& list = ramka[i][j];
        bool L = false, R = false, U = false, D = false;
        // Offsets are {dx, dy}, so d[0] moves the column and d[1] the row.
        const int dirs[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (const auto& d : dirs) {
          if (!present(br + d[1], bc + d[0])) continue;
          if (d[0] == 0 || d[1] == 0) {
            list.push_back(pieceId(d[0], d[1], false));
            L |= d[0] == -1; R |= d[0] == 1; U |= d[1] == -1; D |= d[1] == 1;
          } else if (!present(br + d[1], bc) && !present(br, bc + d[0])) {
            // A diagonal neighbour counts only if both straight cells beside it are absent;
            // otherwise straight pieces already border that corner. Around a single tile, the cell
            // up and left of it sees only {1, 1} and gets that one outer corner.
            list.push_back(pieceId(d[0], d[1], false));
          }
        }
        // Two adjoining straight neighbours form an inner corner. A cell with tiles to its left
        // and above gets both straight pieces plus the "IN" piece for -1,-1.
        if (L && U) list.push_back(pieceId(-1, -1, true));
        if (L && D) list.push_back(pieceId(-1, 1, true));
        if (R && U) list.push_back(pieceId(1, -1, true));
        if (R && D) list.push_back(pieceId(1, 1, true));
      }
    // Asking beyond the frame grid gives false, so the pass below can look past its edges.
    auto has = [&](int i, int j, int id) {
      if (i < 0 || j < 0 || i > rows + 1 || j > cols + 1) return false;
      return std::find(ramka[i][j].begin(), ramka[i][j].end(), id) != ramka[i][j].end();
    };
    auto plant = [&](int i, int j) {
      if (i < 0 || j < 0 || i > rows + 1 || j > cols + 1) return false;
      for (int id : ramka[i][j])
        if (id >= 14) return true;
      return false;
    };
    // A second pass, because these extra pieces depend on what the first pass put into
    // neighbouring cells. It is skipped when the frame table has no piece 14.
    if (pieceById.count(14))
      for (int i = 0; i < rows + 2; ++i)
        for (int j = 0; j < cols + 2; ++j) {
          auto& cellList = ramka[i][j];
          // Ids 5 to 8 in a neighbouring cell bring in 14 to 21 here. Each line adds at most one
          // piece: with 5 on the left and 6 on the right, only 14 is added.
          if (has(i, j - 1, 5)) cellList.push_back(14); else if (has(i, j + 1, 6)) cellList.push_back(15);
          if (has(i, j - 1, 8)) cellList.push_back(16); else if (has(i, j + 1, 7)) cellList.push_back(17);
          if (has(i - 1, j, 5)) cellList.push_back(18); else if (has(i - 1, j, 6)) cellList.push_back(19);
          if (has(i + 1, j, 7)) cellList.push_back(20); else if (has(i + 1, j, 8)) cellList.push_back(21);
          const int pairs[4][3] = {{0, -1, 4}, {0, -1, 2}, {-1, 0, 3}, {-1, 0, 1}};
          for (int k = 0; k < 4; ++k) {
            const int pi = i + pairs[k][0], pj = j + pairs[k][1], id = pairs[k][2];
            // Needs the same straight piece in two adjoining cells, neither of which holds an id
            // of 14 or more. Additions count at once, so they alternate along a run: of four cells
            // in a row with piece 4 and no extras yet, the second and fourth get 22, while the
            // third is blocked by the second.
            if (has(pi, pj, id) && has(i, j, id) && !plant(pi, pj) && !plant(i, j)) cellList.push_back(22 + k);
          }
        }
    // Pieces are drawn in list order, so those from the second pass cover the basic frame. Ids 0
    // and 13 are left undrawn.
    for (int i = 0; i < rows + 2; ++i)
      for (int j = 0; j < cols + 2; ++j) {
        const auto [x, y] = pos(i - 1, j - 1);
        for (int id : ramka[i][j])
          if (id != 0 && id != 13) pics.draw(cr, pieceById[id], x, y, true);
      }
    for (int r = 0; r < rows; ++r)
      for (int col = 0; col < cols; ++col) {
        if (!present(r, col)) continue;
        const auto [x, y] = pos(r, col);
        const std::string g = tileGfx[t[r][col]];
        // the board draws each cell's own shadow first
        cairo_surface_t* img = pics.get(g);
        // The tile's own alpha serves as a stencil for 40 percent black, shifted 3 pixels right
        // and down. The shadow falls towards cells that are drawn later, so their tiles can cover
        // it.
        if (img) {
          cairo_save(cr);
          cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
          cairo_mask_surface(cr, img, x + 3 - cairo_image_surface_get_width(img) / 2, y + 3 - cairo_image_surface_get_height(img) / 2);
          cairo_restore(cr);
        }
        pics.draw(cr, g, x, y, true);
      }
    // A separate pass after all tiles, so that no neighbouring tile or shadow is painted over a
    // chip.
    for (int r = 0; r < rows; ++r)
      for (int col = 0; col < cols; ++col) {
        if (!present(r, col)) continue;
        const auto [x, y] = pos(r, col);
        if (col < static_cast<int>(c[r].size()) && c[r][col]) pics.draw(cr, chipGfx[c[r][col]], x, y, true);
        // Value 1 selects chest.png and any other non-zero value chest1.png; a 0 or a short row
        // means no chest.
        if (col < static_cast<int>(cs[r].size()) && cs[r][col])
          pics.draw(cr, cs[r][col] == 1 ? "gfx/tiles/chest.png" : "gfx/tiles/chest1.png", x, y, true);
        // Drawn last in the cell so that the chain lies over both chip and chest. Value 2 selects
        // chain2.png, any other non-zero value chain.png.
        if (col < static_cast<int>(ch[r].size()) && ch[r][col])
          pics.draw(cr, ch[r][col] == 2 ? "gfx/tiles/chain2.png" : "gfx/tiles/chain.png", x, y, true);
      }
    DrawHud(cr, pics);
    const std::string name = fs::path(lv).stem().string();
    // The PNG has to be written before the surface is destroyed. Context and surface belong to
    // this one level and are released before the next begins.
    cairo_surface_write_to_png(s, (outFolder + "/preview-" + name + ".png").c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
}
