/*
 * Reads brace-nested data files into one flat map and keeps loaded pictures for reuse. ReadFlat
 * joins group names and key into a lower-case path, which Str and Num look up with a default for
 * anything absent. Pictures loads on first request and owns its surfaces until it is destroyed, so
 * callers must not destroy what get() returns.
 */
#include "tools/sheet/SheetSupport.h"

#include <cctype>
#include <fstream>

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The open groups form a stack, so drawXY1 = 10, 20 inside obj1 inside objects is stored as
// "objects::obj1::drawxy1" with the values "10" and "20". A repeated key replaces the earlier one.
Flat ReadFlat(const std::string& path) {
  Flat out;
  std::ifstream in(path);
  std::string line;
  std::vector<std::string> groups;
  while (std::getline(in, line)) {
    const std::string t = Trim(line);
    if (t.empty()) continue;
    if (t == "}") {
      if (!groups.empty()) groups.pop_back();
      continue;
    }
    if (t.back() == '{') {
      groups.push_back(Lower(Trim(t.substr(0, t.size() - 1))));
      continue;
    }
    const size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    std::string key;
    for (const auto& g : groups) key += g + "::";
    key += Lower(Trim(t.substr(0, eq)));
    std::vector<std::string> values;
    std::string v, rest = t.substr(eq + 1);
    bool quoted = false;
    for (char c : rest) {
      if (c == '"') quoted = !quoted;
      else if (c == ',' && !quoted) { values.push_back(Trim(v)); v.clear(); }
      else v += c;
    }
    // The last value has no comma after it, so it is added here; "key =" gives one empty value.
    values.push_back(Trim(v));
    out[key] = values;
  }
  return out;
}

// The key is lowered to match ReadFlat, so callers may write drawXY1. A missing key or index gives
// an empty string, which Num turns into 0.
std::string Str(const Flat& f, const std::string& key, size_t i) {
  auto it = f.find(Lower(key));
  return it == f.end() || it->second.size() <= i ? "" : it->second[i];
}

int Num(const Flat& f, const std::string& key, size_t i) {
  const std::string s = Str(f, key, i);
  return s.empty() ? 0 : std::atoi(s.c_str());
}

Pictures::~Pictures() {
  for (auto& [k, s] : _cache)
    if (s) cairo_surface_destroy(s);
}

cairo_surface_t* Pictures::get(const std::string& rel) {
  auto it = _cache.find(rel);
  if (it != _cache.end()) return it->second;
  const std::string full = _root + "/" + rel;
  cairo_surface_t* s = nullptr;
  if (rel.size() > 4 && rel.substr(rel.size() - 4) == ".jpg") {
    s = LoadJpegSurface(full);
  } else {
    s = cairo_image_surface_create_from_png(full.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      s = nullptr;
    }
  }
  // A failed load is stored as null too, so a missing file is tried only once.
  _cache[rel] = s;
  return s;
}

void Pictures::draw(cairo_t* cr, const std::string& rel, double x, double y, bool centred, double alpha) {
  cairo_surface_t* s = get(rel);
  if (!s) return;
  if (centred) {
    x -= cairo_image_surface_get_width(s) / 2;
    y -= cairo_image_surface_get_height(s) / 2;
  }
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint_with_alpha(cr, alpha);
}

int Pictures::width(const std::string& rel) {
  auto* s = get(rel);
  return s ? cairo_image_surface_get_width(s) : 0;
}

int Pictures::height(const std::string& rel) {
  auto* s = get(rel);
  return s ? cairo_image_surface_get_height(s) : 0;
}
