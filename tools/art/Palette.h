#pragma once

#include "tools/art/Canvas.h"

// The shared colours of the game's art: the colour-blind-safe chip palette and
// the warm wood and cream of panels and buttons.
namespace pal {

inline const Rgb VERMILLION(213, 94, 0);
inline const Rgb ORANGE(230, 159, 0);
inline const Rgb YELLOW(240, 228, 66);
inline const Rgb GREEN(0, 158, 115);
inline const Rgb SKY(86, 180, 233);
inline const Rgb PURPLE(204, 121, 167);
inline const Rgb BLUE(0, 114, 178);

inline const Rgb WOOD(164, 108, 62);
inline const Rgb WOOD_DARK(104, 64, 34);
inline const Rgb CREAM(250, 240, 214);
inline const Rgb PAPER(244, 228, 190);
inline const Rgb INK(62, 40, 22);
inline const Rgb GOLD(247, 200, 60);
inline const Rgb LEAF(92, 160, 72);
inline const Rgb WHITE(255, 255, 255);

// Cell size of the board in pixels (data/settings.dat says the same).
inline constexpr int CELL = 60;

}  // namespace pal

// The generator's parts, one per area of the game.
void GenerateBoardArt();
void GenerateHudArt();
void GenerateEffectArt();
void GenerateShellArt();
void GenerateCampaignArt();
void GenerateResultArt();
void GenerateMapArt();
void GenerateStageViewArt();
void GenerateBackgrounds();
void GenerateParkArt();
void GenerateParkFigures();
void GenerateStoryArt();
void GenerateEditorArt();

// Shared pictures used by more than one area.
void DrawWoodPanel(Canvas& c, double x, double y, double w, double h, double radius);
void DrawPaperPanel(Canvas& c, double x, double y, double w, double h, double radius);
// A four-cell button strip (normal, hover, pressed, inactive) side by side,
// each cell w x h; icon draws the face into a cell whose origin is (0, 0).
void SaveButtonStrip(const std::string& path, int w, int h, const Rgb& face,
                     const std::function<void(cairo_t*, double w, double h)>& icon);
// The hero standing, 260 by 420 at scale 1 from (ox, oy), feet at the bottom middle;
// accessory 0 to 4 dresses it for a district of the map, -1 for none.
void DrawHeroFigure(Canvas& c, bool girl, double ox, double oy, double scale, int accessory);
// The campaign map's town seen from above, 1024 by 768: the meadow, the streets, the
// five districts and the park's lawn in the middle (the park itself is a picture of its
// own, centred at (500, 347)).
void DrawTownMap(Canvas& c);
// One text picture (a localised label or caption).
void SaveTextImage(const std::string& path, const std::string& text, double size, const Rgb& top,
                   const Rgb& bottom, const Rgb& outline, int maxWidth);
