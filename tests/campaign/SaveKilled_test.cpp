// A save killed part-way: a child process saves the profile over and over and is
// killed at a moment of the parent's choosing; the profile must always load whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/campaign/CampaignFixture.h"

namespace {

class SaveKilledTest : public CampaignFixture {};

TEST_F(SaveKilledTest, everyKillLeavesAProfileThatLoadsWithItsProgress) {
  auto p = std::make_shared<TProfile>();
  p->name = "Ala";
  // A large file, so that a kill often lands inside a write.
  for (int s = 1; s <= 3; ++s)
    for (int l = 1; l <= TProfile::MAX_LEVEL_RECORDS; ++l) p->getProfileLevelData_WithCreation(s, l)->stars = 2;
  p->nrLevelu = 1;
  ASSERT_TRUE(p->save());
  const std::string file = p->filePath();
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 2;; ++i) {
        p->nrLevelu = i;
        p->score = i * 10;
        p->save();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    testing::internal::CaptureStdout();
    const ProfilePtr back = LoadProfile(file);
    const std::string out = testing::internal::GetCapturedStdout();
    SCOPED_TRACE(round);
    EXPECT_EQ(out, "");
    EXPECT_EQ(back->loadedFromBadFile, 0);
    EXPECT_GE(back->nrLevelu, 1);
    EXPECT_EQ(back->score, back->nrLevelu == 1 ? 0 : back->nrLevelu * 10);
    ASSERT_EQ(back->stagesData.size(), 3u);
    EXPECT_EQ(back->stagesData[2]->levels.size(), static_cast<size_t>(TProfile::MAX_LEVEL_RECORDS));
  }
  // A killed writer may leave its temporary file behind, never a half-written profile.
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
