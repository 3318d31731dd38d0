#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <string>
#include <vector>

#include "frame/singleton_execution_manager.h"
#include "gamescene/generate_number_texture.h"
#include "gamescene/grid_text.h"
#include "gamescene/puzzle_connections.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "puzzle/texture_manager.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One of the 727 paintable colours of 1/8 steps (index 1..727 of the 9^3
// grid; 0 would be black and 728 white).
Color PaintableColor(int i) {
  const int n = 1 + i % 727;
  return {static_cast<float>(n % 9) / 8.0f, static_cast<float>(n / 9 % 9) / 8.0f,
          static_cast<float>(n / 81) / 8.0f, 1.0f};
}

// A W x H picture: in scan order (x outer, y inner) every seventh pixel is
// clear and every eleventh black; the others cycle through the paintable
// colours, so large pictures get three-digit numbers.
RasterPtr MakePicture(int width, int height) {
  RasterPtr picture = Raster::Create(width, height);
  int n = 0;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y, ++n) {
      if (n % 7 == 3)
        picture->SetPixel(x, y, Color::Clear());
      else if (n % 11 == 5)
        picture->SetPixel(x, y, Color::Black());
      else
        picture->SetPixel(x, y, PaintableColor(n));
    }
  return picture;
}

struct Quad {
  Vector3 bl, tl, tr, br;
};

// A game scene with the puzzle model and the number-label builder, laid out
// as the game scene does: labels at the builder's origin, the start point
// at the area's bottom-left corner (-50, -50).
class NumberLabelsTest : public ::testing::Test {
 protected:
  void Boot(RasterPtr picture) {
    engine.RegisterScene("SampleScene", [=, this](Scene& scene) {
      model = scene.CreateRoot("TextureManager")->AddComponent<TextureManager>();
      ConnectPuzzleToScene(*model);
      model->texture = picture;
      GameObject* numbers = scene.CreateRoot("Numbers");
      RectTransform::Ensure(*numbers).SetSizeDelta({100, 100});
      grid = numbers->AddComponent<GridText>();
      builder = numbers->AddComponent<GenerateNumberTexture>();
      GameObject* start = numbers->CreateChild("StartPoint");
      RectTransform::Ensure(*start).SetAnchoredPosition({-50, -50});
      builder->_GridText = grid;
      builder->_StartPoint = start;
      builder->labelTemplate = Prefab{"Label", [](GameObject& o) {
                                        RectTransform::Ensure(o).SetSizeDelta({100, 100});
                                        o.AddComponent<Text>()->SetAlignment(TextAnchor::MiddleCenter);
                                      }};
    });
    SingletonExecutionManager::Install(engine);
    ASSERT_TRUE(engine.Boot("SampleScene"));
    engine.Step(kFrame);  // the model analyses the picture
    width = picture->width();
    height = picture->height();
  }

  void PlaceAll() {
    builder->Initialize();
    for (int frame = 0; frame < 40 && grid->placing(); ++frame) engine.Step(kFrame);
    ASSERT_FALSE(grid->placing());
  }

  // The quad of character c of a label, as it will be drawn.
  static Quad QuadOf(Text& label, const TextCharacterInfo& c) {
    const auto& v = label.textInfo().meshInfo[c.meshIndex].vertices;
    return {v[c.vertexIndex], v[c.vertexIndex + 1], v[c.vertexIndex + 2], v[c.vertexIndex + 3]};
  }

  static std::string WordText(const TextInfo& info, const TextWordInfo& word) {
    std::string s;
    for (int j = word.firstCharacterIndex; j <= word.lastCharacterIndex; ++j)
      s.push_back(static_cast<char>(info.characterInfo[j].character));
    return s;
  }

  // Cell (c, r) of the 100 x 100 area: [min, max] per axis.
  std::array<float, 4> Cell(int c, int r) const {
    const float w = 100.0f / static_cast<float>(width), h = 100.0f / static_cast<float>(height);
    return {-50.0f + c * w, -50.0f + r * h, -50.0f + (c + 1) * w, -50.0f + (r + 1) * h};
  }

  // Checks that the n-th word over all labels carries the number of pixel
  // (n / H, n % H) and lies inside that pixel's cell; placeholders must be
  // collapsed to the origin.
  int LongestNumberDigits() const {
    int32_t largest = 1;
    for (const auto& column : model->numberMatrix)
      for (const int32_t code : column) largest = std::max(largest, code);
    return static_cast<int>(std::to_string(largest).size());
  }
  // Every digit stands at least 45 % of its cell high.
  void ExpectDigitsAtLeastNearlyHalfTheCellHigh() {
    const float cellHeight = 100.0f / static_cast<float>(height);
    int digits = 0;
    for (const Ref<Text>& ref : builder->labels)
      for (const TextCharacterInfo& c : ref->textInfo().characterInfo) {
        if (c.character < '0' || c.character > '9' || !c.isVisible) continue;
        EXPECT_GE(c.topLeft.y - c.bottomLeft.y, 0.45f * cellHeight) << "digit " << static_cast<char>(c.character);
        ++digits;
      }
    EXPECT_GT(digits, 0);
  }
  void ExpectEveryNumberOnItsPixel() {
    ASSERT_EQ(builder->labels.size(), static_cast<std::size_t>(width));
    int n = 0;
    for (const Ref<Text>& ref : builder->labels) {
      ASSERT_NE(ref, nullptr);
      Text& label = *ref;
      const TextInfo& info = label.textInfo();
      for (const TextWordInfo& word : info.wordInfo) {
        const int x = n / height, y = n % height;
        ++n;
        ASSERT_LT(x, width);
        const int32_t code = model->numberMatrix[x][y];
        const std::string expected = code >= 1 ? std::to_string(code) : "k";
        ASSERT_EQ(WordText(info, word), expected) << "word " << n - 1;
        if (code < 1) {
          const Quad q = QuadOf(label, info.characterInfo[word.firstCharacterIndex]);
          for (const Vector3& v : {q.bl, q.tl, q.tr, q.br}) EXPECT_EQ(v, Vector3(0, 0, 0)) << "pixel " << x << "," << y;
          continue;
        }
        const auto cell = Cell(x, y);
        for (int j = word.firstCharacterIndex; j <= word.lastCharacterIndex; ++j) {
          const Quad q = QuadOf(label, info.characterInfo[j]);
          EXPECT_GE(q.bl.x, cell[0]) << "pixel " << x << "," << y << " code " << code;
          EXPECT_GE(q.bl.y, cell[1]) << "pixel " << x << "," << y << " code " << code;
          EXPECT_LE(q.tr.x, cell[2]) << "pixel " << x << "," << y << " code " << code;
          EXPECT_LE(q.tr.y, cell[3]) << "pixel " << x << "," << y << " code " << code;
          if (j > word.firstCharacterIndex) {
            // Glyphs of one number are packed without gaps.
            const Quad previous = QuadOf(label, info.characterInfo[j - 1]);
            EXPECT_NEAR(q.bl.x, previous.br.x, 1e-3f);
          }
        }
        if (::testing::Test::HasFailure()) return;
      }
    }
    EXPECT_EQ(n, width * height);
  }

  Engine engine;
  TextureManager* model = nullptr;
  GridText* grid = nullptr;
  GenerateNumberTexture* builder = nullptr;
  int width = 0;
  int height = 0;
};

TEST(ColumnTextTest, WritesNumbersAndPlaceholdersEachFollowedByABlank) {
  struct Case {
    std::vector<int32_t> codes;
    std::string text;
  };
  const Case cases[] = {
      {{3, -1, 12}, "3 k 12 "},
      {{}, ""},
      {{-3, -2, -1, 0}, "k k k k "},
      {{256, 1, 729}, "256 1 729 "},
  };
  for (const Case& c : cases) EXPECT_EQ(GenerateNumberTexture::ColumnText(c.codes), c.text);
}

class SquarePictureTest : public NumberLabelsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SquarePictureTest, EveryNumberSitsInsideItsOwnPixel) {
  const int side = GetParam();
  Boot(MakePicture(side, side));
  PlaceAll();
  for (const Ref<Text>& label : builder->labels)
    EXPECT_FLOAT_EQ(label->fontSize(), GenerateNumberTexture::FontSizeFor(side, side, LongestNumberDigits()));
  ExpectEveryNumberOnItsPixel();
}

INSTANTIATE_TEST_SUITE_P(Sides, SquarePictureTest, ::testing::Values(1, 2, 3, 10, 25, 64, 256));

TEST_F(NumberLabelsTest, ThreeDigitNumbersAppearAndStayInTheirCells) {
  Boot(MakePicture(48, 48));
  ASSERT_GT(model->colors.size(), 99u);  // so that some numbers have three digits
  PlaceAll();
  ExpectEveryNumberOnItsPixel();
}

TEST_F(NumberLabelsTest, ASingleDigitIsCentredOnItsCell) {
  // All pixels of one colour: every word is "1", and each label starts
  // with a digit, so the vertical centring uses the digit's own height.
  RasterPtr picture = Raster::Create(5, 5);
  picture->Fill(PaintableColor(40));
  Boot(picture);
  PlaceAll();
  ExpectDigitsAtLeastNearlyHalfTheCellHigh();
  for (int x = 0; x < 5; ++x) {
    Text& label = *builder->labels[x];
    const TextInfo& info = label.textInfo();
    ASSERT_EQ(info.wordCount, 5);
    for (int y = 0; y < 5; ++y) {
      const Quad q = QuadOf(label, info.characterInfo[info.wordInfo[y].firstCharacterIndex]);
      const auto cell = Cell(x, y);
      EXPECT_NEAR((q.bl.x + q.br.x) * 0.5f, (cell[0] + cell[2]) * 0.5f, 1e-3f);
      EXPECT_NEAR((q.bl.y + q.tl.y) * 0.5f, (cell[1] + cell[3]) * 0.5f, 1e-3f);
    }
  }
}

TEST_F(NumberLabelsTest, AColumnWithoutPaintablePixelsHoldsOnlyCollapsedPlaceholders) {
  RasterPtr picture = Raster::Create(3, 4);
  picture->Fill(PaintableColor(1));
  for (int y = 0; y < 4; ++y) picture->SetPixel(1, y, y % 2 ? Color::Black() : Color::White());
  Boot(picture);
  PlaceAll();
  EXPECT_EQ(builder->labels[1]->text(), "k k k k ");
  ExpectEveryNumberOnItsPixel();
}

TEST_F(NumberLabelsTest, PlacesTenLabelsPerFrame) {
  Boot(MakePicture(25, 25));
  builder->Initialize();
  auto placedLabels = [&] {
    // A label is placed once its first word left its laid-out position.
    int placed = 0;
    for (const Ref<Text>& ref : builder->labels) {
      ref->ForceMeshUpdate();  // lays out a label that waits for its turn
      const TextInfo& info = ref->textInfo();
      const TextCharacterInfo& first = info.characterInfo[info.wordInfo[0].firstCharacterIndex];
      if (QuadOf(*ref, first).bl != first.bottomLeft) ++placed;
    }
    return placed;
  };
  EXPECT_EQ(placedLabels(), 10);  // placed inside the call, while the scene starts
  EXPECT_TRUE(grid->placing());
  engine.Step(kFrame);
  EXPECT_EQ(placedLabels(), 20);
  engine.Step(kFrame);
  EXPECT_EQ(placedLabels(), 25);
  EXPECT_FALSE(grid->placing());
  ExpectEveryNumberOnItsPixel();
}

class NonSquarePictureTest : public NumberLabelsTest,
                             public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(NonSquarePictureTest, NumbersStillLandOnTheirOwnPixels) {
  const auto [w, h] = GetParam();
  Boot(MakePicture(w, h));
  PlaceAll();
  // A share of the smaller side of a cell, so a number fits a flat cell too.
  const float cell = std::min(100.0f / w, 100.0f / h);
  const float share = LongestNumberDigits() <= 2 ? GenerateNumberTexture::kEmPerCellUpToTwoDigits
                                                 : GenerateNumberTexture::kEmPerCellThreeDigits;
  for (const Ref<Text>& label : builder->labels) EXPECT_FLOAT_EQ(label->fontSize(), cell * share);
  ExpectEveryNumberOnItsPixel();
}

INSTANTIATE_TEST_SUITE_P(Sizes, NonSquarePictureTest,
                         ::testing::Values(std::pair{4, 3}, std::pair{3, 5}, std::pair{1, 7}, std::pair{9, 1},
                                           std::pair{40, 64}));

}  // namespace
}  // namespace velmora
