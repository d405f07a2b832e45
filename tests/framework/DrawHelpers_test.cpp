/*
 * Checks that a picture that exists loads without a word, while a missing one gives null and a
 * warning on stderr that names its path.
 */
#include "framework/DrawHelpers.h"

#include <gtest/gtest.h>

#include "tests/framework/DataTestFiles.h"

namespace {

TEST(LoadImageChecked, namesAMissingPictureAndGoesOn) {
  std::string folder = ScratchFolder();
  TPixmap pixels(4, 2);
  ASSERT_TRUE(SavePixmapPNG(pixels, folder + "/ok.png"));

  // Both loads share one capture, so the text must name the missing file and leave out the good
  // one.
  testing::internal::CaptureStderr();
  ImagePtr found = LoadImageChecked(folder + "/ok.png");
  ImagePtr missing = LoadImageChecked("gfx/none.png");
  std::string shown = testing::internal::GetCapturedStderr();

  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->width(), 4);
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(shown.find("Couldn't load image file: gfx/none.png - program will probably crash!"),
            std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("ok.png"), std::string::npos) << shown;
}

}  // namespace
