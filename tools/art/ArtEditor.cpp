// The level editor's help overlay: a window-sized, mostly clear picture with the key
// list in a small panel at the bottom left, away from the buttons and the palettes.
#include <cairo.h>

#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"

namespace {

void SaveEditorHelp() {
  Canvas c(1024, 768);
  cairo_t* cr = c.cr();
  const char* lines[] = {
      "C  palettes on / off", "Left click  put the pick", "Right click  take the top off",
      "Space  chest 0 / 1 / 2", "X  replace (two chip types)", "M  mark ready matches",
      "R  random chips",       "N  new level",            "Left / Right  level files",
      "Esc  leave the editor",
  };
  const double x = 6, y = 630, w = 158, lineH = 13;
  RoundRect(cr, x, y, w, lineH * 10 + 10, 6);
  cairo_set_source_rgba(cr, 0.05, 0.08, 0.1, 0.6);
  cairo_fill(cr);
  SetFont(cr, 10, false);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  for (int i = 0; i < 10; ++i) {
    cairo_move_to(cr, x + 6, y + 15 + i * lineH);
    cairo_show_text(cr, lines[i]);
  }
  c.savePng("_MATERIALY/pomoc.png");
}

}  // namespace

void GenerateEditorArt() { SaveEditorHelp(); }
