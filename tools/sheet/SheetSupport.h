#pragma once
// What the previews of the contact sheets share: a flat reading of the game's data
// files and a cache of the generated pictures.
#include <cairo.h>

#include <map>
#include <string>
#include <vector>

// A flat view of a data file: "group::sub::key" (lower case) -> values.
using Flat = std::map<std::string, std::vector<std::string>>;

std::string Lower(std::string s);
std::string Trim(const std::string& s);
Flat ReadFlat(const std::string& path);
std::string Str(const Flat& f, const std::string& key, size_t i = 0);
int Num(const Flat& f, const std::string& key, size_t i = 0);

cairo_surface_t* LoadJpegSurface(const std::string& path);

// The generated pictures of a game folder, each loaded once.
class Pictures {
 public:
  explicit Pictures(std::string root) : _root(std::move(root)) {}
  ~Pictures();
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;
  cairo_surface_t* get(const std::string& rel);
  // Draws with the top-left corner at (x, y), or centred when centred is set.
  void draw(cairo_t* cr, const std::string& rel, double x, double y, bool centred, double alpha = 1.0);
  int width(const std::string& rel);
  int height(const std::string& rel);

 private:
  std::string _root;
  std::map<std::string, cairo_surface_t*> _cache;
};
