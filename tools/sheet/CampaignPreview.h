#pragma once

#include <cairo.h>

#include <string>

// The campaign's two big scenes laid out from their data, under their buttons: the park
// (its first round, or complete with every offer bought) and the town map with its stage
// outlines and star slots.
void DrawParkScene(cairo_t* cr, const std::string& gameRoot, bool complete);
void DrawMapScene(cairo_t* cr, const std::string& gameRoot);
