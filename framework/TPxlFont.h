#pragma once
// A font named by a FONT block of a layout file; widgets of the same file refer to it
// by that name.
#include <memory>
#include <string>
#include <vector>

#include "framework/TSimpleEntry.h"
#include "platform/Font.h"

class TGui;

class TPxlFont {
 public:
  // Reads a FONT block (URL, SIZE) and registers the font with the GUI, or in
  // `fontList` without one.
  static std::shared_ptr<TPxlFont> createFromList(const std::string& name, const GuiEntries& entries, TGui* gui);
  // By name without regard to case, in the GUI's fonts (`fontList` without a GUI).
  static std::shared_ptr<TPxlFont> getByID(const std::string& name, TGui* gui);

  FontPtr _font;
  std::string _id;
};
using PxlFontPtr = std::shared_ptr<TPxlFont>;

extern std::vector<PxlFontPtr> fontList;

// The FONT key of a widget block: the named font, or null (reported when the name is
// unknown).
FontPtr GuiFont(const GuiEntries& entries, TGui* gui);
// A font name as a menu or a widget gives it; reports "Nie znaleziono czcionki : " +
// `shown` when no font has that name.
FontPtr FindGuiFont(const std::string& name, TGui* gui, const std::string& shown);
