// The 22 treasures are 22 different things: no two pictures share their outline.
#include <gtest/gtest.h>

#include "content/ui/TreasurePictures.h"
#include "engine/ui/Sprites.h"

namespace {

TEST(TreasurePicturesTest, EveryTreasureHasAShapeOfItsOwn) {
  const std::vector<int> ids = uicontent::RegisterTreasurePictures();
  ASSERT_EQ(ids.size(), 22u);
  std::vector<const engine::ui::SpriteImage*> pictures;
  for (int id : ids) {
    const engine::ui::SpriteImage* img = engine::ui::Sprites::Get(id);
    ASSERT_NE(img, nullptr);
    pictures.push_back(img);
  }
  for (size_t a = 0; a < pictures.size(); ++a) {
    // Byte 3 of each four is the alpha, and above 128 counts as painted. A 64x64 picture has 4096
    // pixels, so more than 341 must be painted.
    size_t painted = 0;
    for (size_t i = 3; i < pictures[a]->rgba.size(); i += 4) painted += pictures[a]->rgba[i] > 128;
    EXPECT_GT(painted, pictures[a]->rgba.size() / 4 / 12) << "treasure " << a << " is drawn";
    for (size_t b = a + 1; b < pictures.size(); ++b) {
      ASSERT_EQ(pictures[a]->rgba.size(), pictures[b]->rgba.size());
      size_t differ = 0;
      // Only painted against unpainted is compared, so a mere change of colour does not count as a
      // difference. At 64x64 more than 204 pixels must differ.
      for (size_t i = 3; i < pictures[a]->rgba.size(); i += 4)
        differ += (pictures[a]->rgba[i] > 128) != (pictures[b]->rgba[i] > 128);
      EXPECT_GT(differ, pictures[a]->rgba.size() / 4 / 20) << "treasures " << a << " and " << b << " look alike";
    }
  }
}

}  // namespace
