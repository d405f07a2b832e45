/*
 * Paints two campaign scenes, laid out for a 1024 by 768 canvas, onto a cairo context that the
 * caller owns. Both functions read positions from the data files through ReadFlat and borrow
 * surfaces from a Pictures cache that lives for one call. The park scene first works out which
 * object ids stand, then gathers their pieces, sorts them and paints them; the map paints fixed
 * pictures, then an outline and star slots for each stage. Nothing has a depth, so the order of
 * the draw calls is the stacking order.
 */
#include "tools/sheet/CampaignPreview.h"

#include <algorithm>
#include <set>
#include <vector>

#include "tools/sheet/SheetSupport.h"

namespace {

// The rounds of offers in the order the park shows them.
constexpr int ROUNDS[9][4] = {{7, 6, 8, 12},    {9, 10, 14, 13},  {16, 15, 26, 22}, {19, 20, 23, 27}, {24, 25, 21, 32},
                              {29, 28, 31, 30}, {42, 41, 43, 33}, {44, 37, 38, 34}, {36, 39, 40, 35}};

struct Piece {
  std::string gfx;
  int x, y, position, order;
};

}  // namespace

void DrawParkScene(cairo_t* cr, const std::string& root, bool complete) {
  Pictures pic(root);
  const std::string P = "gfx/gui/park/";
  pic.draw(cr, P + "sky.jpg", 0, 0, false);
  for (int i = 0; i < 4; ++i) pic.draw(cr, P + "cloud" + std::to_string(i) + ".png", 60 + 250 * i, 20 + 25 * (i % 2), false);
  pic.draw(cr, P + "back.png", 0, 768 - pic.height(P + "back.png"), false);
  const Flat d = ReadFlat(root + "/data/parkObjects.dat");
  // Turns an object id into the prefix of its block, such as "objects::obj3::". It searches by the
  // stored id because the block's number need not equal it, and an unknown id gives an empty
  // prefix.
  auto key = [&](int id) {
    for (int i = 1; i <= Num(d, "objects::i"); ++i)
      if (Num(d, "objects::obj" + std::to_string(i) + "::id") == id) return "objects::obj" + std::to_string(i) + "::";
    return std::string();
  };
  // What stands: the new park, then every offer bought in turn; cleaning takes the
  // rubbish itself away, a building what it replaces.
  std::vector<int> held;
  for (int id = 1; id <= 18; ++id) held.push_back(id);
  if (complete)
    for (const auto& round : ROUNDS)
      for (int id : round) {
        const std::string k = key(id);
        // An offer that neither cleans nor replaces leaves gone at 0; held ids start at 1, so the
        // erase then removes nothing.
        const int gone = Num(d, k + "toClean") ? id : Num(d, k + "removes");
        held.erase(std::remove(held.begin(), held.end(), gone), held.end());
        if (!Num(d, k + "toClean") && std::find(held.begin(), held.end(), id) == held.end()) held.push_back(id);
      }
  std::vector<Piece> pieces;
  for (int id : held) {
    const std::string k = key(id);
    for (int j = 1; j <= Num(d, k + "objects"); ++j) {
      const std::string n = std::to_string(j);
      pieces.push_back({Str(d, k + "gfx" + n), Num(d, k + "drawXY" + n, 0), Num(d, k + "drawXY" + n, 1),
                        Num(d, k + "position" + n), static_cast<int>(pieces.size())});
    }
  }
  // The sort must be stable: pieces with equal positions keep the order of held, so a later
  // purchase is painted over an earlier one.
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.position < b.position; });
  for (const Piece& p : pieces) pic.draw(cr, p.gfx, p.x, p.y, false);
  pic.draw(cr, P + "first.png", 1024 - pic.width(P + "first.png"), 768 - pic.height(P + "first.png"), false);
  pic.draw(cr, P + "panelUp.png", 512 - pic.width(P + "panelUp.png") / 2, 0, false);
  const int leavesH = pic.height(P + "leaves.png");
  pic.draw(cr, P + "leaves.png", 1024 - pic.width(P + "leaves.png"), 768 - leavesH - 15, false);
  pic.draw(cr, P + "podprzycisk.png", -5, 768 - leavesH + 5, false);
  if (!complete) {
    // Centring at half the panel's height above 768 rests its lower edge on the bottom of the
    // screen. The four offer buttons go on top, at x 320, 425, 530 and 635.
    pic.draw(cr, P + "panelDown.png", 512, 768 - pic.height(P + "panelDown.png") / 2, true);
    for (int i = 0; i < 4; ++i) pic.draw(cr, Str(d, key(ROUNDS[0][i]) + "button"), 320 + 105 * i, 678, false);
  }
}

void DrawMapScene(cairo_t* cr, const std::string& root) {
  Pictures pic(root);
  const std::string M = "gfx/gui/mapa/";
  pic.draw(cr, M + "back.jpg", 0, 0, false);
  pic.draw(cr, M + "parkOld0.png", 500, 347, true);
  pic.draw(cr, M + "roofs.png", 0, 180, false);
  pic.draw(cr, M + "rainbow.png", 672, 48, false, 0.6);
  const char* outlines[5] = {"oldTownPoly", "castlePoly", "chinaPoly", "museumPoly", "cityPoly"};
  const Flat stages = ReadFlat(root + "/data/stages.dat");
  // The outlines array must follow the stage numbering: index 0 is paired with stage1 in
  // stages.dat.
  for (int s = 0; s < 5; ++s) {
    const Flat o = ReadFlat(root + "/data/" + outlines[s] + ".dat");
    // The path starts empty, so the first cairo_line_to acts as a move and the first point needs
    // no special case.
    cairo_new_path(cr);
    for (int k = 1; k <= Num(o, "poly::i"); ++k)
      cairo_line_to(cr, Num(o, "poly::point" + std::to_string(k), 0), Num(o, "poly::point" + std::to_string(k), 1));
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const std::string g = "stages::stage" + std::to_string(s + 1) + "::position";
    const int x = Num(stages, g, 0), y = Num(stages, g, 1);
    // the empty star slots, as the map shows them before a level is won: the star drawn black
    cairo_surface_t* star = pic.get(M + "star.png");
    if (!star) continue;
    const int sw = cairo_image_surface_get_width(star), sh = cairo_image_surface_get_height(star);
    for (auto [dx, dy] : {std::pair{0, -50}, std::pair{-70, 0}, std::pair{70, 0}}) {
      cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
      // Masking uses only the star's alpha, so its own colours vanish and the black source shows
      // through its shape.
      cairo_mask_surface(cr, star, x + dx - sw / 2, y + dy - sh / 2);
    }
  }
  const int w = pic.width(M + "podprzycisk.png"), h = pic.height(M + "podprzycisk.png");
  pic.draw(cr, M + "podprzycisk.png", 1024 - w, 768 - h, false);
  cairo_save(cr);
  // The origin moves to x = w before the flip, so picture columns 0 to w land from w back to 0 and
  // the mirrored copy fills the lower left corner.
  cairo_translate(cr, w, 768 - h);
  cairo_scale(cr, -1, 1);
  pic.draw(cr, M + "podprzycisk.png", 0, 0, false);
  cairo_restore(cr);
}
