/*
 * Widget factories read a parsed block through these functions. The typed readers for numbers,
 * flags, colours and captions all rest on GuiHasKey and GuiValue, which scan the entries in file
 * order. The wyprintuj methods print the token tree, a menu indenting its tokens three blanks
 * deeper than itself.
 */
#include "framework/TSimpleEntry.h"

#include <cstdlib>
#include <iostream>

#include "framework/StringUtils.h"
#include "framework/TText.h"

void TSimpleEntry::wyprintuj(const std::string& indent) const {
  std::cout << indent << _typ << " = " << _value << std::endl;
}

void TSmallObject::wyprintuj(const std::string& indent) const {
  std::cout << indent << _typ << " " << _name << std::endl;
  for (const auto& t : _tokeny) t->wyprintuj(indent + "   ");
}

// Only the entry's key is upper-cased, so callers must pass `key` in capitals or nothing matches.
bool GuiHasKey(const GuiEntries& entries, const std::string& key) {
  for (const auto& e : entries)
    if (UpperCase(e->_typ) == key) return true;
  return false;
}

std::string GuiValue(const GuiEntries& entries, const std::string& key, const std::string& def) {
  std::string value = def;
  for (const auto& e : entries)
    if (UpperCase(e->_typ) == key) value = e->_value;
  return value;
}

// Pads but never cuts: "10 20" with count 3 gives 10, 20, 0, so callers may index up to count - 1
// without a check.
std::vector<int> GuiNumbers(const std::string& value, size_t count) {
  std::vector<int> out;
  for (const auto& part : SplitString(StripQuotes(value), " ")) out.push_back(std::atoi(part.c_str()));
  if (out.size() < count) out.resize(count, 0);
  return out;
}

std::vector<int> GuiNumbers(const GuiEntries& entries, const std::string& key, size_t count) {
  return GuiNumbers(GuiValue(entries, key), count);
}

int GuiFlag(const GuiEntries& entries, const std::string& key) {
  if (!GuiHasKey(entries, key)) return 1;
  return UpperCase(GuiValue(entries, key)) == "TRUE" ? 1 : 0;
}

RGBPtr GuiColour(const GuiEntries& entries, const std::string& key) {
  if (!GuiHasKey(entries, key)) return NewRGB(255, 255, 255);
  auto n = GuiNumbers(entries, key, 3);
  // Only the first number is tested, so "-1" alone is enough.
  if (n[0] == -1) return nullptr;
  return NewRGB(n[0], n[1], n[2]);
}

bool IsTextReference(const std::string& value) {
  // The size test also keeps front() and back() from being called on an empty string.
  return value.size() > 1 && value.front() == '[' && value.back() == ']';
}

std::string GuiText(const GuiEntries& entries, const std::string& key) {
  std::string value = GuiValue(entries, key);
  return IsTextReference(value) ? TText::odczytajTekst(value) : value;
}
