#pragma once
// The main menu's scene, which the small dialogs (and the campaign's profile manager)
// show beneath themselves and keep moving while they are open. The menu lives in the
// top layer; start-up fills these hooks. Unset, a dialog simply has nothing beneath.
#include <functional>

struct MenuScene {
  static std::function<void()> draw;          // the whole menu, as it draws itself
  static std::function<void()> update;        // its own animation: effects, sparkles, smoke
  static std::function<void()> updateFade;    // only its black fade step
  static std::function<void()> drawEffects;   // the default particle list
  static std::function<void()> refreshProfile;  // caption and hero picture rebuilt

  static void Draw() { if (draw) draw(); }
  static void Update() { if (update) update(); }
  static void UpdateFade() { if (updateFade) updateFade(); }
  static void DrawEffects() { if (drawEffects) drawEffects(); }
  static void RefreshProfile() { if (refreshProfile) refreshProfile(); }
};
