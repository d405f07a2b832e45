// A profile's id and its file "profile.dat": the exact bytes, the round trip, the ids
// it resolves, and what a broken or planted file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/TLevel.h"
#include "campaign/ProfileId.h"
#include "tests/campaign/CampaignFixture.h"

namespace {

// The folder is made first because an ofstream creates no missing directories. Binary mode keeps
// each newline as one byte, which the byte comparisons below depend on.
void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Each unit is followed by its own dash, so "Ala" gives 65, 76, 65 with a dash at the end as well,
// and an empty name gives an empty id. The dots and slash of "../x" turn into 46, 46 and 47, so
// even a name shaped like a path yields only digits and dashes.
TEST(ProfileId, upperCasesAndWritesEachUtf16UnitAsDecimal) {
  const struct {
    const char* name;
    const char* id;
  } rows[] = {
      {"Ala", "65-76-65-"}, {"ALA", "65-76-65-"}, {"ala", "65-76-65-"},
      {"", ""},             {"\xC5\x82", "321-"},  // l with stroke upper-cases to 321
      {"b0", "66-48-"},     {"\xC3\x9F", "223-"},  // sharp s has no one-unit upper case
      {"\xF0\x9F\x99\x82", "55357-56898-"},       // beyond 16 bits: two units
      {"../x", "46-46-47-88-"},
  };
  for (const auto& r : rows) EXPECT_EQ(ProfileIdFromName(r.name), r.id) << r.name;
}

class ProfileFileTest : public CampaignFixture {
 protected:
  // Every field set away from its starting value, except those the loader never reads.
  ProfilePtr fixture() {
    auto p = std::make_shared<TProfile>();
    p->name = "Ala";
    p->nrLevelu = 3;
    p->nrStageu = 2;
    p->score = 12450;
    p->gameType = "MAPA";
    p->gameMode = "RELAXED";
    p->matchType = "CHAIN";
    p->hero = 1;
    p->allCash = 57;
    p->byloStory2 = 1;
    p->byloShowParkInfo = 1;
    p->isKupioneRaz = 1;
    p->lekcjeTutoriala = {tips[0], tips[1]};
    ProfileStagePtr s1 = p->getProfileStageData_WithCreation(1);
    // Stage 1 carries two played levels while stage 2 below stays as created, so the saved text
    // covers both a filled stage and one with levels = 0.
    s1->additionalUnlocked = 1;
    s1->levels = {TProfileLevel{1, 5000, 95, 3}, TProfileLevel{2, 4300, 80, 2}};
    p->getProfileStageData_WithCreation(2);
    // The fixture lists are indexed from 0 but their ids start at 1: park[0] is saved as item 1,
    // male[3] as award 4 and dialogs[1] as dialog 2.
    p->parkItems = {park[0], park[1]};
    p->awards = {male[3]};
    p->powerUpsUse[0] = 3;
    p->powerUpsUse[5] = 1;
    p->miniStorys = {dialogs[1], dialogs[4]};
    return p;
  }
  // The id of "Ala" is spelled out instead of being computed, so a change in the id rule also
  // fails the tests that read this path.
  std::string file() const { return profilesFolder + "65-76-65-/profile.dat"; }
};

// The comparison is byte for byte, so the tabs and the empty line after each nested block,
// including the last one, are part of the expected text. Power-ups are numbered from 0, all other
// lists from 1. With questLevel = 0 no levelTime line is written.
constexpr const char* FIXTURE_BYTES = R"(profile {
	name = "Ala"
	nrLevelu = 3
	nrStage = 2
	score = 12450
	gameType = "MAPA"
	gameMode = "RELAXED"
	matchType = "CHAIN"
	ulozone = 0
	hero = 1
	allCash = 57
	byloStory2 = 1
	byloStory3 = 0
	byloStory4 = 0
	byloShowParkInfo = 1
	byloBoughtInPark = 0
	isKupioneRaz = 1
	questLevel = 0
	tutorial {
		tips = 2
		tip1 = "FIRST-SWAP"
		tip2 = "PARK-BUY"
	}

	stages {
		i = 2
		stage1 {
			id = 1
			levels = 2
			additionalUnlocked = 1
			additionalStart = 0
			level1 = "1|5000|95|3"
			level2 = "2|4300|80|2"
		}

		stage2 {
			id = 2
			levels = 0
			additionalUnlocked = 0
			additionalStart = 0
		}

	}

	park {
		i = 2
		item1 = 1
		item2 = 2
	}

	awards {
		i = 1
		award1 = 4
	}

	powerUpsUse {
		powerUp0 = 3
		powerUp1 = 0
		powerUp2 = 0
		powerUp3 = 0
		powerUp4 = 0
		powerUp5 = 1
	}

	dialogs {
		i = 2
		dial1 = 2
		dial2 = 5
	}

}

)";

TEST_F(ProfileFileTest, savedFixtureHasTheExactBytesAndLoadThenSaveKeepsThem) {
  ProfilePtr p = fixture();
  ASSERT_TRUE(p->save());
  const std::string first = ReadWhole(file());
  EXPECT_EQ(first, FIXTURE_BYTES);
  // The fixture keeps no level, so saving must not leave a level file beside the profile.
  EXPECT_FALSE(std::filesystem::exists(profilesFolder + "65-76-65-/questlevel.lvl"));

  ProfilePtr back = LoadProfile(file());
  EXPECT_EQ(back->name, "Ala");
  EXPECT_EQ(back->url, file());
  EXPECT_EQ(back->nrLevelu, 3);
  EXPECT_EQ(back->nrStageu, 2);
  EXPECT_EQ(back->hero, 1);
  EXPECT_EQ(back->lekcjeTutoriala, p->lekcjeTutoriala);
  EXPECT_EQ(Ids(back->parkItems), Ids(p->parkItems));
  EXPECT_EQ(back->miniStorys, p->miniStorys);
  ASSERT_EQ(back->stagesData.size(), 2u);
  EXPECT_EQ(back->stagesData[0]->stage, levelManager->getStageData(1));
  EXPECT_EQ(back->stagesData[0]->stars, 0);  // recounted only when asked
  // The loaded profile has the same name, so it saves over the file it came from. Equal bytes then
  // show that loading lost nothing that saving writes.
  ASSERT_TRUE(back->save());
  EXPECT_EQ(ReadWhole(file()), first);
}

TEST_F(ProfileFileTest, unknownIdsAreSkippedAndAReplacedParkObjectGoes) {
  // The park list below reads 6, 99, 20, 3. Object 6 goes because 20 replaced it, 99 is in no
  // catalogue, and the other two keep their order, which leaves 20, 3.
  park[19]->removes = 6;  // object 20 replaced object 6
  Write(file(), R"(profile {
	name = "Ala"
	hero = 0
	tutorial {
		tips = 2
		tip1 = "NOPE"
		tip2 = "FIRST-SWAP"
	}
	park {
		i = 4
		item1 = 6
		item2 = 99
		item3 = 20
		item4 = 3
	}
	awards {
		i = 3
		award1 = 77
		award2 = 5
	}
	dialogs {
		i = 2
		dial1 = 50
		dial2 = 14
	}
}
)");
  testing::internal::CaptureStdout();
  ProfilePtr p = LoadProfile(file());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("NOT LOADED TIP NOPE\n"), std::string::npos);
  EXPECT_EQ(p->lekcjeTutoriala, std::vector<TipPtr>{tips[0]});
  EXPECT_EQ(Ids(p->parkItems), (std::vector<int>{20, 3}));
  // The girl's awards come from the female list; a missing third entry reads 0.
  EXPECT_EQ(p->awards, std::vector<AwardPtr>{female[4]});
  EXPECT_EQ(p->miniStorys, std::vector<DialogPtr>{dialogs[13]});
  // The file has no matchType line, so the profile keeps its starting value.
  EXPECT_EQ(p->matchType, "SWAP");
}

// The counts claim far more entries than the file holds: 100000 levels and two billion awards. The
// loader has to limit them and say so, or the loops would run on through entries that are not
// there.
TEST_F(ProfileFileTest, plantedCountsAndRecordsAreBoundedAndChecked) {
  Write(file(), R"(profile {
	stages {
		i = 4
		stage1 {
			id = 9
			levels = 1
			level1 = "1|100|5|3"
		}
		stage2 {
			id = 1
			levels = 100000
			level1 = "5"
			level2 = "2|x|7|9"
			level3 = ""
			level4 = "5|1|1|1"
			level5 = "1|2|3|4|5"
		}
		stage3 {
			id = 1
			levels = 1
			level1 = "3|1|1|1"
		}
	}
	awards {
		i = 2000000000
	}
}
)");
  testing::internal::CaptureStdout();
  ProfilePtr p = LoadProfile(file());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("capped"), std::string::npos) << out;
  // Stage 9 is no campaign stage and stage 1's second record is a duplicate.
  ASSERT_EQ(p->stagesData.size(), 1u);
  const TProfileStage& s = *p->stagesData[0];
  EXPECT_EQ(s.id, 1);
  // Of the five written levels two remain. The empty level3 is dropped, level4 repeats id 5 and so
  // does not overwrite the first record, and level5 has five parts where a record has four.
  ASSERT_EQ(s.levels.size(), 2u);
  EXPECT_EQ(s.levels[0].id, 5);  // a lone id: score, time and stars 0
  EXPECT_EQ(s.levels[0].score, 0);
  EXPECT_EQ(s.levels[1].id, 2);  // a part that is no number reads 0; stars at most 3
  EXPECT_EQ(s.levels[1].score, 0);
  EXPECT_EQ(s.levels[1].time, 7);
  EXPECT_EQ(s.levels[1].stars, 3);
  EXPECT_TRUE(p->awards.empty());
}

TEST_F(ProfileFileTest, aFileThatDoesNotParseIsKeptAsideNotSavedOver) {
  // The closing brace is missing, so the text does not parse although each of its lines is well
  // formed.
  const std::string broken = "profile {\n\tname = \"Ala\"\n\tnrLevelu = 7\n";
  Write(file(), broken);
  testing::internal::CaptureStdout();
  ProfilePtr p = LoadProfile(file());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Napotkano problem : "), std::string::npos);
  EXPECT_NE(out.find("profile.dat.bad"), std::string::npos);
  EXPECT_EQ(p->loadedFromBadFile, 1);
  // Nothing read before the error is kept: the file said 7, the profile stays at 0.
  EXPECT_EQ(p->nrLevelu, 0);
  // The name was not loaded either. Setting it again makes save() aim at the same folder, where it
  // would overwrite the player's only copy had that not been put aside.
  p->name = "Ala";
  ASSERT_TRUE(p->save());
  EXPECT_EQ(ReadWhole(file() + ".bad"), broken);
  EXPECT_NE(ReadWhole(file()), broken);
}

TEST_F(ProfileFileTest, aMissingFileIsReportedAndLoadsAsAnEmptyProfile) {
  testing::internal::CaptureStdout();
  ProfilePtr p = LoadProfile(profilesFolder + "66-79-66-/profile.dat");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Napotkano problem : Nie znaleziono pliku : "), std::string::npos);
  EXPECT_EQ(p->nrStageu, 0);
  EXPECT_EQ(p->gameMode, "");
  EXPECT_EQ(p->matchType, "SWAP");
  // The flag marks a file that was there but could not be parsed. A missing file leaves nothing to
  // keep aside, so it stays 0.
  EXPECT_EQ(p->loadedFromBadFile, 0);
}

TEST_F(ProfileFileTest, aKeptLevelIsWrittenBeforeTheProfileThatNamesIt) {
  ProfilePtr p = fixture();
  // A kept level changes what is saved: questLevel becomes 1, a levelTime line follows it, and the
  // level goes to its own file next to profile.dat.
  p->questLevel = LoadLevel("data/levels/level-1.lvl", nullptr, "SWAP");
  testing::internal::CaptureStdout();
  ASSERT_TRUE(p->save());
  testing::internal::GetCapturedStdout();
  const std::string text = ReadWhole(file());
  EXPECT_NE(text.find("\tquestLevel = 1\n\tlevelTime = 0\n\ttutorial {"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(profilesFolder + "65-76-65-/questlevel.lvl"));
  testing::internal::CaptureStdout();
  // Only the profile's path is given. The loader finds the level beside it, and with that level
  // present the quest can be resumed.
  ProfilePtr back = LoadProfile(file());
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(back->questLevel);
  EXPECT_EQ(back->canResumeQuest(), 1);
}

}  // namespace
