#include "framework/TPxlFont.h"

#include "framework/FontCache.h"
#include "framework/Paths.h"
#include "framework/ReportError.h"
#include "framework/StringUtils.h"
#include "framework/TGui.h"
#include "platform/Files.h"

std::vector<PxlFontPtr> fontList;

PxlFontPtr TPxlFont::createFromList(const std::string& name, const GuiEntries& entries, TGui* gui) {
  int size = 12;
  std::string path;
  for (const auto& e : entries) {
    std::string key = UpperCase(e->_typ);
    if (key == "SIZE") {
      size = std::atoi(e->_value.c_str());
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
