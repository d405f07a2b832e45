// The campaign's screens: the profile manager's panel, title ribbon and scroll
// buttons, and the hero pictures the main menu shows beside the player's name, one
// per stage (the heroes dressed for each place).
#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"

namespace {

void SaveProfileManager() {
  const std::string P = "gfx/gui/profileManager/";
  {
    // Its list area (67 to 382 across, 51 to 403 down) is a darker inset.
    Canvas c(444, 480);
    DrawWoodPanel(c, 4, 4, 434, 470, 30);
    auto inset = [](cairo_t* k) { RoundRect(k, 60, 46, 330, 362, 18); };
    c.token(inset, Rgb(60, 40, 28), 1.5, 0.05);
    c.savePng(P + "panel.png");
  }
  {
    Canvas c(404, 64);
    auto ribbon = [](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, 4, 10);
      cairo_line_to(k, 400, 10);
      cairo_line_to(k, 384, 34);
      cairo_line_to(k, 400, 58);
      cairo_line_to(k, 4, 58);
      cairo_line_to(k, 20, 34);
      cairo_close_path(k);
    };
    c.shadow(ribbon);
    c.token(ribbon, Rgb(150, 60, 50), 2.5, 0.4);
    c.savePng(P + "title.png");
  }
  auto arrow = [&P](const std::string& name, bool up) {
    Canvas c(56, 56);
    auto s = [](cairo_t* k) { Circle(k, 26, 26, 22); };
    c.shadow(s);
    c.token(s, pal::CREAM, 2, 0.4);
    cairo_t* cr = c.cr();
    const double d = up ? -1 : 1;
    cairo_move_to(cr, 26, 26 + 11 * d);
    cairo_line_to(cr, 14, 26 - 7 * d);
    cairo_line_to(cr, 38, 26 - 7 * d);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, pal::INK.r, pal::INK.g, pal::INK.b);
    cairo_fill(cr);
    c.savePng(P + name);
  };
  arrow("up.png", true);
  arrow("down.png", false);
}

// The hero-pick figure with a hat and scarf in the colours of the stage's place.
void SaveCharacters() {
  static const char* const places[5] = {"oldTown", "castle", "asia", "museum", "city"};
  static const Rgb dress[5] = {Rgb(200, 140, 60), Rgb(120, 90, 160), Rgb(190, 50, 50), Rgb(70, 120, 110),
                               Rgb(60, 90, 150)};
  for (int g = 0; g < 2; ++g) {
    cairo_surface_t* figure =
        cairo_image_surface_create_from_png(OutPath("gfx/gui/heroPick/" + std::to_string(g) + ".png").c_str());
    for (int s = 0; s < 5; ++s) {
      Canvas c(200, 260);
      cairo_t* cr = c.cr();
      if (cairo_surface_status(figure) == CAIRO_STATUS_SUCCESS) {
        cairo_set_source_surface(cr, figure, 0, 0);
        cairo_paint(cr);
      }
      auto scarf = [](cairo_t* k) { RoundRect(k, 62, 122, 76, 16, 8); };
      c.token(scarf, dress[s], 2, 0.3);
      auto hat = [s](cairo_t* k) {
        cairo_new_sub_path(k);
        if (s % 2 == 0) {
          cairo_move_to(k, 56, 36);
          cairo_line_to(k, 144, 36);
          cairo_line_to(k, 100, 6 + s);  // the peak clear of the top edge
        } else {
          RoundRect(k, 62, 8, 76, 30, 10);
        }
        cairo_close_path(k);
      };
      c.shadow(hat);
      c.token(hat, dress[s].shade(1.1), 2.5, 0.35);
      c.savePng(std::string("gfx/characters/") + places[s] + (g == 0 ? "_female.png" : "_male.png"));
    }
    cairo_surface_destroy(figure);
  }
}

}  // namespace

void GenerateCampaignArt() {
  SaveProfileManager();
  SaveCharacters();
}
