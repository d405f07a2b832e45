#pragma once
// The particles' image tables: the general table read from "data/particles.dat", the
// captions, the two digit sets and the plate strips. They are filled during loading and
// only read afterwards; an entry that could not be loaded stays empty.
#include <vector>

#include "platform/Image.h"

class TKvdFile;

// Entry n of a table, or null when n lies outside it or the entry stayed empty.
const TImage* TableImage(const std::vector<ImagePtr>& table, int n);
// Width of entry n in pixels, 0 when there is none.
int TableImageWidth(const std::vector<ImagePtr>& table, int n);

// The general table of an open particle list: entries 0 to "particles::i", each image
// reported as "NO PARTICLE IMG: " and the path as written when it cannot be loaded.
std::vector<ImagePtr> ReadParticleTable(const TKvdFile& file);

// Every table, in loading order: general, plates, score digits, number digits, captions.
void LoadParticleImages();
