// The profile list "profiles.dat": its bytes, loading with the active profile, and
// the entries it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "campaign/TProfileManager.h"
#include "tests/campaign/CampaignFixture.h"

namespace {

// Drives a real TProfileManager against files in the fixture's profiles folder. A profile's id is
// built from the character codes of its name in capitals, a dash after each, so Bob gives
// 66-79-66-; the same id names its folder and marks the active entry. Names that differ only in
// case therefore clash. The manager saves only once the list counts as read, so a test either
// calls loadProfiles() first or sets profilesLoaded by hand.
class ProfileListTest : public CampaignFixture {
 protected:
  ProfilePtr named(const std::string& name) {
    auto p = std::make_shared<TProfile>();
    p->name = name;
    return p;
  }
  TProfileManager m;
};

TEST_F(ProfileListTest, listFileHoldsCountActiveIdAndEachNameWithItsId) {
  // Stands in for loadProfiles(); without it save() returns false and writes nothing.
  m.profilesLoaded = 1;
  m.profiles = {named("Ala"), named("Bob")};
  m.profile = m.profiles[1];
  ASSERT_TRUE(m.save());
  EXPECT_EQ(ReadWhole(profilesListPath),
            "Profiles {\n\ti = 2\n\tActProfile = \"66-79-66-\"\n\tProfile1 = \"Ala\", \"65-76-65-\"\n"
            "\tProfile2 = \"Bob\", \"66-79-66-\"\n}\n\n");
  // Only the active profile's files are written.
  EXPECT_TRUE(std::filesystem::exists(profilesFolder + "66-79-66-/profile.dat"));
  EXPECT_FALSE(std::filesystem::exists(profilesFolder + "65-76-65-"));

  // A second manager starts with no profiles, so what it holds after loading can only come from
  // the files.
  TProfileManager next;
  testing::internal::CaptureStdout();
  next.loadProfiles();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(" >> PROFILE LOADING <<\n"), std::string::npos);
  ASSERT_EQ(next.profiles.size(), 2u);
  EXPECT_EQ(next.profiles[0]->name, "Ala");
  EXPECT_EQ(next.profile, next.profiles[1]);
  EXPECT_EQ(next.profile->nrStageu, 1);  // Bob's own file, not an empty one
}

TEST_F(ProfileListTest, nothingIsWrittenBeforeTheListWasRead) {
  m.profiles = {named("Ala")};
  m.profile = m.profiles[0];
  EXPECT_FALSE(m.save());
  EXPECT_FALSE(std::filesystem::exists(profilesListPath));
}

TEST_F(ProfileListTest, aMissingListIsWrittenEmptyAndNoProfileIsActive) {
  m.loadProfiles();
  EXPECT_EQ(ReadWhole(profilesListPath), "Profiles {\n\ti = 0\n\tActProfile = \"NULL\"\n}\n\n");
  EXPECT_TRUE(m.profiles.empty());
  EXPECT_EQ(m.profile, nullptr);
  // Has to be set before createNewProfile(), which takes the new profile's name from it; PLAYER in
  // codes gives the folder checked below.
  m.txtPlayer = "Player";
  m.createNewProfile();
  ASSERT_TRUE(m.profile);
  EXPECT_EQ(m.profile->name, "Player");
  EXPECT_TRUE(std::filesystem::exists(profilesFolder + "80-76-65-89-69-82-/profile.dat"));
}

TEST_F(ProfileListTest, entriesSharingAFolderOrNamingNoActiveIdAreHandled) {
  std::filesystem::create_directories(profilesFolder);
  std::ofstream(profilesListPath) << "Profiles {\n\ti = 3\n\tActProfile = \"nobody\"\n"
                                     "\tProfile1 = \"Ala\", \"65-76-65-\"\n\tProfile2 = \"ALA\", \"65-76-65-\"\n"
                                     "\tProfile3 = \"Bob\", \"66-79-66-\"\n}\n";
  testing::internal::CaptureStdout();
  m.loadProfiles();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("profile2 skipped"), std::string::npos) << out;
  // ALA has the folder of Ala, so the later entry is dropped and Bob moves up to index 1. No id
  // equals "nobody", so no profile becomes active.
  ASSERT_EQ(m.profiles.size(), 2u);
  EXPECT_EQ(m.profiles[1]->name, "Bob");
  EXPECT_EQ(m.profile, nullptr);
}

TEST_F(ProfileListTest, aNameWhoseIdAnotherProfileHasIsRefused) {
  m.txtNameTaken = "taken";
  m.profiles = {named("Ala"), named("Bob")};
  const struct {
    const char* name;
    int self;  // index of the profile being renamed, -1 for a new one
    const char* answer;
  } rows[] = {
      {"ALA", -1, "taken"}, {"ala", 1, "taken"}, {"aLa", 0, ""}, {"Cyd", -1, ""}, {"bob", 1, ""},
  };
  // The profile being renamed is left out of the comparison: "aLa" is fine for Ala herself (self
  // 0) but taken for Bob (self 1).
  for (const auto& r : rows)
    EXPECT_EQ(m.nameRefusal(r.name, r.self < 0 ? nullptr : m.profiles[r.self]), r.answer) << r.name;
}

}  // namespace
