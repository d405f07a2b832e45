#include "framework/TPxlFont.h"

#include <algorithm>
#include <cstdlib>

#include "framework/FontCache.h"
#include "framework/Paths.h"
#include "framework/ReportError.h"
#include "framework/StringUtils.h"
#include "framework/TGui.h"
#include "platform/Files.h"

std::vector<PxlFontPtr> fontList;

namespace {
// Layouts use 15 to 36 pixels; twice the largest is as large as a caption can be.
// Each size of a font is a glyph atlas of its own, so beyond these a layout's fonts
// would cost memory no screen needs.
constexpr int MIN_FONT_SIZE = 6;
constexpr int MAX_FONT_SIZE = 72;
// A screen declares at most four fonts.
constexpr size_t MAX_LAYOUT_FONTS = 16;
}  // namespace

PxlFontPtr TPxlFont::createFromList(const std::string& name, const GuiEntries& entries, TGui* gui) {
  if (gui && gui->_fonts.size() >= MAX_LAYOUT_FONTS) {
    ReportError("Zbyt wiele czcionek w pliku (ponad " + std::to_string(MAX_LAYOUT_FONTS) + ") : " + name);
    return nullptr;
  }
  int size = 12;
  std::string path;
  for (const auto& e : entries) {
    std::string key = UpperCase(e->_typ);
    if (key == "SIZE") {
      const long asked = std::strtol(e->_value.c_str(), nullptr, 10);
      size = static_cast<int>(std::clamp<long>(asked, MIN_FONT_SIZE, MAX_FONT_SIZE));
      if (size != asked) ReportError("Zly rozmiar czcionki " + e->_value + " : " + name);
    } else if (key == "URL") {
      if (!GetFont(dataRoot + e->_value, 12)) {
        ReportError("Nie moge znalezc czcionki : " + e->_value +
                    "  fileType = " + std::to_string(static_cast<int>(FileType(e->_value))) +
                    "  filePath : " + AbsolutePath(e->_value));
      } else {
        path = e->_value;
      }
    }
  }
  if (path.empty()) {
    ReportError("Nie podano scierzki do czcionki.");
    return nullptr;
  }
  auto font = std::make_shared<TPxlFont>();
  font->_font = GetFont(dataRoot + path, size);
  font->_id = name;
  (gui ? gui->_fonts : fontList).push_back(font);
  return font;
}

PxlFontPtr TPxlFont::getByID(const std::string& name, TGui* gui) {
  std::string wanted = UpperCase(name);
  for (const auto& f : gui ? gui->_fonts : fontList)
    if (UpperCase(f->_id) == wanted) return f;
  return nullptr;
}

FontPtr FindGuiFont(const std::string& name, TGui* gui, const std::string& shown) {
  if (auto f = TPxlFont::getByID(name, gui)) return f->_font;
  ReportError("Nie znaleziono czcionki : " + shown);
  return nullptr;
}

FontPtr GuiFont(const GuiEntries& entries, TGui* gui) {
  if (!GuiHasKey(entries, "FONT")) return nullptr;
  std::string name = GuiValue(entries, "FONT");
  return FindGuiFont(name, gui, name);
}
