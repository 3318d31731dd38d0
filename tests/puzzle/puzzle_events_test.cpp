// The game scene's puzzle turns each fill's outcome into events, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/puzzle_scene.h"

namespace velmora {
namespace {

using PuzzleEventsTest = testing::PuzzleScene;
using testing::MakeSmallPicture;

TEST_F(PuzzleEventsTest, FinishedColoursAndTheFinishedPictureAreRaisedInPaintingOrder) {
  Boot(MakeSmallPicture());
  CreateButtons();
  std::vector<std::string> heard;
  model->OnColourFinished.Subscribe([&](int32_t entry, PixelPosition cell, bool pictureFinished) {
    heard.push_back("colour " + std::to_string(entry) + " at " + std::to_string(cell.x) + "," +
                    std::to_string(cell.y) + (pictureFinished ? " last" : ""));
  });
  model->OnPictureFinished.Subscribe([&] {
    heard.push_back(std::string("picture") + (game->isGameFinished ? " after the game knows" : ""));
  });

  // Column by column from the left, each from the bottom up: the last
  // column holds the last cell of A (3,0), of C (3,1) and of B (3,2).
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) model->MarkPixelAsFilled({x, y});

  EXPECT_EQ(heard, (std::vector<std::string>{"colour 0 at 3,0", "colour 2 at 3,1", "colour 1 at 3,2 last",
                                             "picture after the game knows"}));
  EXPECT_EQ(finishOpenings(), 1);
}

TEST_F(PuzzleEventsTest, ARefusedOrOrdinaryFillRaisesNothing) {
  Boot(MakeSmallPicture());
  CreateButtons();
  int raised = 0;
  model->OnColourFinished.Subscribe([&](int32_t, PixelPosition, bool) { ++raised; });
  model->OnPictureFinished.Subscribe([&] { ++raised; });
  model->MarkPixelAsFilled({0, 0});  // A: 3 cells left
  model->MarkPixelAsFilled({0, 0});  // refused: filled
  model->MarkPixelAsFilled({0, 2});  // refused: black
  model->MarkColorAsFilled({1, 0});  // refused: B while A is selected
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace velmora
