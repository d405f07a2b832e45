#pragma once
// The award table: "data/awards.dat" gives each award's id and the lines of its title
// and description, read from one text table per hero. The tables are crossed on
// purpose, and the content is written so: "txt/awardsFemale.txt" holds the texts the
// boy (and a player with no hero yet) reads, "txt/awardsMale.txt" the girl's.
#include <vector>

#include "campaign/CampaignTables.h"

class TKvdFile;
class TTxtFile;

// Every award twice, once per hero, in file order.
extern std::vector<AwardPtr> awardsFemale;
extern std::vector<AwardPtr> awardsMale;

// At most this many awards are read; a larger count is capped.
inline constexpr int MAX_AWARDS = 100;

// Reads the award file and its two text tables, and fills the campaign's award look-up.
void LoadAwards();
// The same from documents already read.
void LoadAwardsFrom(const TKvdFile& file, const TTxtFile& female, const TTxtFile& male);
// The first award of that id in the hero's list (male set: awardsMale), or null.
AwardPtr FindAward(int id, bool male);
