#pragma once
// The pieces of a layout-file block after parsing: key-and-value entries, the nested
// declarations of a menu bar, and the readers every widget factory uses on them.
#include <memory>
#include <string>
#include <vector>

#include "framework/TDim.h"

// An entry or a nested declaration, in file order.
class TGuiToken {
 public:
  virtual ~TGuiToken() = default;
  // Debugging dump on standard output.
  virtual void wyprintuj(const std::string& indent) const = 0;
};
using GuiTokenPtr = std::shared_ptr<TGuiToken>;

// KEY = VALUE: the key as written, the value without its quotes.
class TSimpleEntry : public TGuiToken {
 public:
  TSimpleEntry(std::string typ, std::string value) : _typ(std::move(typ)), _value(std::move(value)) {}
  void wyprintuj(const std::string& indent) const override;
  std::string _typ;
  std::string _value;
};
using SimpleEntryPtr = std::shared_ptr<TSimpleEntry>;
using GuiEntries = std::vector<SimpleEntryPtr>;

// WORD NAME { ... } inside a menu bar: a menu, whose tokens may nest further menus.
class TSmallObject : public TGuiToken {
 public:
  void wyprintuj(const std::string& indent) const override;
  std::vector<GuiTokenPtr> _tokeny;
  std::string _typ;
  std::string _name;
  std::string _tytul;
};
using SmallObjectPtr = std::shared_ptr<TSmallObject>;

// Entry readers: keys compare upper-cased and the last entry of a key wins.
bool GuiHasKey(const GuiEntries& entries, const std::string& key);
std::string GuiValue(const GuiEntries& entries, const std::string& key, const std::string& def = "");
// The value's numbers split at single blanks; missing or non-numeric ones read as 0.
std::vector<int> GuiNumbers(const std::string& value, size_t count);
std::vector<int> GuiNumbers(const GuiEntries& entries, const std::string& key, size_t count);
// VISIBLE and ACTIVE: set unless given, and then only by "TRUE" (any case).
int GuiFlag(const GuiEntries& entries, const std::string& key);
// Three numbers r g b, white when the key is absent, null when r is -1.
RGBPtr GuiColour(const GuiEntries& entries, const std::string& key);
// A caption: the value, or the text-table line a [file|n] reference names.
std::string GuiText(const GuiEntries& entries, const std::string& key);
bool IsTextReference(const std::string& value);
