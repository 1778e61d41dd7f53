#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/model/picture_import_fixture.h"
#include "core/model/picture_model.h"
#include "core/picture/bmp/bmp_writer.h"
#include "support/bmp_builder.h"
#include "support/pictures.h"
#include "support/printers.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

using namespace bmp_test;
using testing::SolidImage;

TEST_F(PictureImportTest, OnePixelWritesOnlyItsCell) {
  Import(EncodeBmp24(SolidImage(1, 1, Rgb{128, 127, 26})));
  EXPECT_EQ(model_->pixel_total, 1);
  EXPECT_EQ(model_->source, SolidImage(1, 1, Rgb{128, 127, 26}));
  EXPECT_EQ(model_->preview, SolidImage(1, 1, Rgb{153, 102, 51}));
  EXPECT_EQ(model_->grid.at(0, 0), 122);
  EXPECT_EQ(model_->grid.at(1, 0), 0);
  EXPECT_EQ(model_->grid.at(0, 1), 0);
}

struct SizeCase {
  int32_t width;
  int32_t height;
  int32_t kept_width;
  int32_t kept_height;
};

class PictureImportSizeTest : public PictureImportTest,
                              public ::testing::WithParamInterface<SizeCase> {};

// Each pixel's level code differs with its place, so a shifted or flipped
// crop shows in the grid.
Rgb PlaceColor(int32_t x, int32_t y) {
  const auto level = [](int32_t v) { return static_cast<uint8_t>(v % 6 * 51); };
  return Rgb{level(x), level(y), level(x / 6 + y / 6)};
}

TEST_P(PictureImportSizeTest, KeepsTheTopLeftPartAndReducesEveryPixel) {
  const SizeCase& c = GetParam();
  Image picture(c.width, c.height);
  for (int32_t y = 0; y < c.height; ++y)
    for (int32_t x = 0; x < c.width; ++x) picture.set_pixel(x, y, PlaceColor(x, y));
  Import(EncodeBmp24(picture));

  EXPECT_EQ(model_->source.width(), c.kept_width);
  EXPECT_EQ(model_->source.height(), c.kept_height);
  EXPECT_EQ(model_->preview.width(), c.kept_width);
  EXPECT_EQ(model_->preview.height(), c.kept_height);
  EXPECT_EQ(model_->pixel_total, c.kept_width * c.kept_height);
  for (int32_t x = 0; x < kPictureBoxWidth; ++x) {
    for (int32_t y = 0; y < kPictureBoxHeight; ++y) {
      if (x >= c.kept_width || y >= c.kept_height) {
        ASSERT_EQ(model_->grid.at(x, y), 0) << x << "," << y;
        continue;
      }
      const Rgb p = PlaceColor(x, y);
      ASSERT_EQ(model_->source.pixel(x, y), p);
      ASSERT_EQ(model_->preview.pixel(x, y), p) << x << "," << y;  // already palette colours
      ASSERT_EQ(model_->grid.at(x, y),
                PaletteIndexOfLevels(p.r / 51 + 1, p.g / 51 + 1, p.b / 51 + 1));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Crops, PictureImportSizeTest,
                         ::testing::Values(SizeCase{580, 290, 580, 290},
                                           SizeCase{600, 100, 580, 100},
                                           SizeCase{100, 400, 100, 290},
                                           SizeCase{581, 291, 580, 290}));

struct ReductionCase {
  const char* name;
  uint8_t low;
  uint8_t high;
  int32_t index;
  Rgb preview;
};

class PictureImportReductionTest : public PictureImportTest,
                                   public ::testing::WithParamInterface<ReductionCase> {};

TEST_P(PictureImportReductionTest, EveryChannelInRangeGivesOneColour) {
  const ReductionCase& c = GetParam();
  Image picture(12, 9);
  const int span = c.high - c.low + 1;
  for (int32_t y = 0; y < 9; ++y) {
    for (int32_t x = 0; x < 12; ++x) {
      picture.set_pixel(x, y,
                        Rgb{static_cast<uint8_t>(c.low + (x * 7 + y) % span),
                            static_cast<uint8_t>(c.low + (x + y * 5) % span),
                            static_cast<uint8_t>(c.low + (x * y) % span)});
    }
  }
  Import(EncodeBmp24(picture));
  EXPECT_EQ(model_->preview, SolidImage(12, 9, c.preview));
  for (int32_t x = 0; x < 12; ++x)
    for (int32_t y = 0; y < 9; ++y) EXPECT_EQ(model_->grid.at(x, y), c.index);
}

INSTANTIATE_TEST_SUITE_P(Ranges, PictureImportReductionTest,
                         ::testing::Values(ReductionCase{"dark", 0, 25, 1, {0, 0, 0}},
                                           ReductionCase{"light", 230, 255, 216, {255, 255, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureImportTest, EightBitPixelsTakeTheirTableColour) {
  const std::vector<Rgb> table = {{128, 127, 26}, {0, 0, 255}, {240, 10, 100}};
  BmpLayout layout = BmpLayout().Size(3, 1).Bits(8).ColorsUsed(3).Colors(table);
  Import(BuildBmp(
      layout, PackRows(3, 1, 8, [](int32_t x, int32_t) { return static_cast<uint32_t>(2 - x); })));
  EXPECT_EQ(model_->source.pixel(0, 0), table[2]);
  EXPECT_EQ(model_->source.pixel(2, 0), table[0]);
  EXPECT_EQ(model_->preview.pixel(0, 0), (Rgb{255, 0, 102}));
  EXPECT_EQ(model_->grid.at(0, 0), PaletteIndexOfLevels(6, 1, 3));
  EXPECT_EQ(model_->grid.at(1, 0), 6);
  EXPECT_EQ(model_->grid.at(2, 0), 122);
}

TEST_F(PictureImportTest, TopDownAndBottomUpGiveTheSameModel) {
  const auto place = [](int32_t x, int32_t y) { return Rgb24(PlaceColor(x, y)); };
  Import(BuildBmp(BmpLayout().Size(9, 7), PackRows(9, 7, 24, place)));
  const PictureModel bottom_up = *model_;
  *model_ = PictureModel();
  Import(BuildBmp(BmpLayout().Size(9, -7), PackRows(9, -7, 24, place)));
  EXPECT_EQ(model_->source, bottom_up.source);
  EXPECT_EQ(model_->preview, bottom_up.preview);
  EXPECT_EQ(model_->pixel_total, bottom_up.pixel_total);
  EXPECT_EQ(model_->grid, bottom_up.grid);
}

TEST_F(PictureImportTest, SmallerPictureLeavesTheOtherCellsAlone) {
  Import(EncodeBmp24(SolidImage(580, 290, Rgb{255, 255, 255})));
  Import(EncodeBmp24(SolidImage(10, 10, Rgb{0, 0, 0})));
  EXPECT_EQ(model_->source, SolidImage(10, 10, Rgb{}));
  EXPECT_EQ(model_->preview, SolidImage(10, 10, Rgb{}));
  EXPECT_EQ(model_->pixel_total, 100);
  for (int32_t x = 0; x < kPictureBoxWidth; ++x)
    for (int32_t y = 0; y < kPictureBoxHeight; ++y)
      ASSERT_EQ(model_->grid.at(x, y), x < 10 && y < 10 ? 1 : 216);
}

TEST_F(PictureImportTest, FailedLoadKeepsThePicture) {
  Import(EncodeBmp24(SolidImage(20, 30, Rgb{128, 127, 26})));
  const PictureModel before = *model_;
  const std::filesystem::path missing = dir_ / "missing.bmp";
  bool called = false;
  const Result<> not_opened = ImportPicture(*model_, missing, [&called] { called = true; });
  ASSERT_FALSE(not_opened);
  // The loader's failure, passed on as it is.
  EXPECT_EQ(not_opened.error(),
            (Error{ErrorCause::kCannotOpen,
                   "Cannot open file \"" + missing.string() + "\". No such file or directory"}));
  EXPECT_FALSE(called);
  EXPECT_EQ(model_->source, before.source);
  EXPECT_EQ(model_->preview, before.preview);
  EXPECT_EQ(model_->pixel_total, before.pixel_total);
  EXPECT_EQ(model_->grid, before.grid);

  const Result<> short_file = ImportPicture(*model_, Write({'B', 'M', 0, 0}));
  ASSERT_FALSE(short_file);
  EXPECT_EQ(short_file.error(), (Error{ErrorCause::kStreamRead, "Stream read error"}));
  EXPECT_EQ(model_->source, before.source);
  EXPECT_EQ(model_->grid, before.grid);
}

TEST_F(PictureImportTest, ZeroByteFileIsAnEmptyPicture) {
  Import(EncodeBmp24(SolidImage(4, 4, Rgb{255, 0, 0})));
  const ColorGrid grid = model_->grid;
  Import({});
  EXPECT_EQ(model_->source, Image());
  EXPECT_EQ(model_->preview, Image());
  EXPECT_EQ(model_->pixel_total, 0);
  EXPECT_EQ(model_->grid, grid);
}

TEST_F(PictureImportTest, AfterLoadRunsOnceBeforeTheModelIsDerived) {
  Import(EncodeBmp24(SolidImage(3, 3, Rgb{})));
  int calls = 0;
  const std::filesystem::path path = Write(EncodeBmp24(SolidImage(5, 4, Rgb{255, 255, 255})));
  const Result<> loaded = ImportPicture(*model_, path, [&] {
    ++calls;
    // The file is read; the preview, count and grid still show the old picture.
    EXPECT_EQ(model_->pixel_total, 9);
    EXPECT_EQ(model_->preview.width(), 3);
    EXPECT_EQ(model_->grid.at(0, 0), 1);
  });
  EXPECT_TRUE(loaded);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(model_->pixel_total, 20);
}

TEST_F(PictureImportTest, FitScalesALargerPictureIntoTheGrid) {
  // 1160 by 580: left half black, right half white; fitted, the halves
  // meet between columns 289 and 290.
  Image picture(1160, 580);
  for (int32_t y = 0; y < 580; ++y)
    for (int32_t x = 580; x < 1160; ++x) picture.set_pixel(x, y, {255, 255, 255});
  Import(EncodeBmp24(picture), {.fit = true});
  EXPECT_EQ(model_->pixel_total, 580 * 290);
  ASSERT_EQ(model_->preview.width(), 580);
  ASSERT_EQ(model_->preview.height(), 290);
  for (int32_t y = 0; y < 290; ++y) {
    for (int32_t x = 0; x < 580; ++x) ASSERT_EQ(model_->grid.at(x, y), x < 290 ? 1 : 216);
  }
  // Without the option the same file is cropped: all black.
  Import(EncodeBmp24(picture));
  EXPECT_EQ(model_->preview, SolidImage(580, 290, Rgb{}));
}

TEST_F(PictureImportTest, DitherSpreadsAFlatGreyOverTwoColours) {
  Import(EncodeBmp24(SolidImage(32, 8, Rgb{128, 128, 128})), {.dither = true});
  EXPECT_EQ(model_->grid.at(0, 0), PaletteIndexOfLevels(4, 4, 4));
  EXPECT_EQ(model_->grid.at(1, 0), PaletteIndexOfLevels(3, 3, 3));
  EXPECT_EQ(model_->grid.at(0, 1), PaletteIndexOfLevels(3, 3, 3));
  Import(EncodeBmp24(SolidImage(32, 8, Rgb{128, 128, 128})));
  EXPECT_EQ(model_->grid.at(1, 0), PaletteIndexOfLevels(4, 4, 4));
}

}  // namespace
}  // namespace dotweaver
