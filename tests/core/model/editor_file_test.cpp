#include "core/model/editor_file.h"

#include <gtest/gtest.h>

#include <string>

#include "core/picture/path_text.h"
#include "support/temp_files.h"

namespace dotweaver {
namespace {

struct BrokenFile {
  const char* name;
  std::string text;
  std::string message;  // after "Editor file "x.json": "
};

void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }

// A file that follows the format but for `tail`, the keys after "colours".
std::string WithColours(const std::string& colours, const std::string& tail = "") {
  return R"({"name": "n", "palette": "shown", "colours": )" + colours + tail + "}";
}

const std::string kOne = R"([{"rgb": "#102030", "at": [1, 2]}])";

const BrokenFile kBrokenFiles[] = {
    {"not_json", R"({"name": "n",)", "not JSON: it goes wrong at byte 14."},
    {"not_an_object", "[1, 2]", "the file must hold one JSON object."},
    {"unknown_key", WithColours(kOne, R"(, "size": 3)"),
     R"("size" is not a key of an editor file.)"},
    {"repeated_key", WithColours(kOne, R"(, "brush": 2, "brush": 3)"),
     R"("brush" is given twice.)"},
    {"repeated_colour_key", WithColours(R"([{"rgb": "#102030", "rgb": "#102031", "at": [1, 2]}])"),
     R"("colours[0].rgb" is given twice.)"},
    {"no_name", R"({"palette": "shown", "colours": [{"rgb": "#102030", "at": [1, 2]}]})",
     R"("name" is missing.)"},
    {"name_not_text", R"({"name": 3, "palette": "shown", "colours": []})",
     R"("name" must be a string.)"},
    {"no_palette", R"({"name": "n", "colours": []})", R"("palette" is missing.)"},
    {"other_palette", R"({"name": "n", "palette": "popup", "colours": []})",
     R"("palette" must be "pop-up" or "shown".)"},
    {"no_colours", R"({"name": "n", "palette": "pop-up"})", R"("colours" is missing.)"},
    {"no_colour", WithColours("[]"), R"("colours" must be a list of 1 to 1024 colours.)"},
    {"colours_not_a_list", WithColours(R"({"rgb": "#102030"})"),
     R"("colours" must be a list of 1 to 1024 colours.)"},
    {"colour_not_an_object", WithColours(R"([[1, 2]])"),
     R"("colours[0]" must be an object with "rgb" and "at".)"},
    {"colour_unknown_key", WithColours(R"([{"rgb": "#102030", "at": [1, 2], "x": 1}])"),
     R"("colours[0].x" is not a key of an editor file.)"},
    {"no_rgb", WithColours(R"([{"at": [1, 2]}])"), R"("colours[0].rgb" is missing.)"},
    {"short_rgb", WithColours(R"([{"rgb": "#10203", "at": [1, 2]}])"),
     R"("colours[0].rgb" must be a colour such as "#ff8000".)"},
    {"rgb_not_hex", WithColours(R"([{"rgb": "#10203g", "at": [1, 2]}])"),
     R"("colours[0].rgb" must be a colour such as "#ff8000".)"},
    {"repeated_colour",
     WithColours(R"([{"rgb": "#102030", "at": [1, 2]}, {"rgb": "#aabbcc", "at": [3, 2]},)"
                 R"( {"rgb": "#AABBCC", "at": [5, 2]}])"),
     R"("colours[2].rgb" repeats #aabbcc of "colours[1]".)"},
    {"no_at", WithColours(R"([{"rgb": "#102030"}])"), R"("colours[0].at" is missing.)"},
    {"at_of_three", WithColours(R"([{"rgb": "#102030", "at": [1, 2, 3]}])"),
     R"("colours[0].at" must be a list of two numbers, [dx, dy].)"},
    {"at_not_a_number", WithColours(R"([{"rgb": "#102030", "at": [1, "2"]}])"),
     R"("colours[0].at[1]" must be a number from -16384 to 16384 with at most three decimals.)"},
    {"at_four_decimals", WithColours(R"([{"rgb": "#102030", "at": [1.0625, 2]}])"),
     R"("colours[0].at[0]" must be a number from -16384 to 16384 with at most three decimals.)"},
    {"at_out_of_range", WithColours(R"([{"rgb": "#102030", "at": [1, -16384.5]}])"),
     R"("colours[0].at[1]" must be a number from -16384 to 16384 with at most three decimals.)"},
    {"at_huge_whole", WithColours(R"([{"rgb": "#102030", "at": [18446744073709551615, 0]}])"),
     R"("colours[0].at[0]" must be a number from -16384 to 16384 with at most three decimals.)"},
    {"brush_zero", WithColours(kOne, R"(, "brush": 0)"),
     R"("brush" must be a whole number from 1 to 64.)"},
    {"brush_too_wide", WithColours(kOne, R"(, "brush": 65)"),
     R"("brush" must be a whole number from 1 to 64.)"},
    {"brush_fraction", WithColours(kOne, R"(, "brush": 2.0)"),
     R"("brush" must be a whole number from 1 to 64.)"},
    {"pause_negative", WithColours(kOne, R"(, "pause_ms": -1)"),
     R"("pause_ms" must be a whole number from 0 to 10000.)"},
    {"pause_too_long", WithColours(kOne, R"(, "pause_ms": 10001)"),
     R"("pause_ms" must be a whole number from 0 to 10000.)"},
};

class BrokenEditorFileTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenEditorFileTest, NamesTheFileTheKeyAndTheFault) {
  const Result<Editor> read = ParseEditor(GetParam().text, "x.json");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().cause, ErrorCause::kBadEditorFile);
  EXPECT_EQ(read.error().message, "Editor file \"x.json\": " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(EditorFile, BrokenEditorFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorFileTest, ReadsEveryKeyAndFractionalPointsInThousandths) {
  const Result<Editor> read = ParseEditor(
      R"({"name": "Игра", "palette": "shown", "colours": [{"rgb": "#FF8000", "at": [-12.5, 0.125]},
          {"rgb": "#000000", "at": [16384, -16384]}], "brush": 3, "pause_ms": 20})",
      "x.json");
  ASSERT_TRUE(read) << read.error().message;
  Editor expected;
  expected.name = "Игра";
  expected.palette = PaletteKind::kShown;
  expected.colours = {{Rgb{255, 128, 0}, EditorOffset{-12'500, 125}},
                      {Rgb{0, 0, 0}, EditorOffset{16'384'000, -16'384'000}}};
  expected.brush = 3;
  expected.pause_ms = 20;
  EXPECT_EQ(*read, expected);
}

TEST(EditorFileTest, BrushAndPauseAreOptional) {
  const Result<Editor> read = ParseEditor(
      R"({"name": "", "palette": "pop-up", "colours": [{"rgb": "#102030", "at": [1, 2]}]})",
      "x.json");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->palette, PaletteKind::kPopUp);
  EXPECT_EQ(read->brush, 1);
  EXPECT_EQ(read->pause_ms, std::nullopt);
}

TEST(EditorFileTest, WriteThenReadGivesTheSameEditor) {
  testing::TempDir dir;
  Editor odd;
  odd.name = "a \"quoted\" name";
  odd.palette = PaletteKind::kShown;
  odd.colours = {{Rgb{1, 2, 3}, EditorOffset{-1, 999}}, {Rgb{250, 0, 9}, EditorOffset{-14'050, 0}}};
  odd.brush = 64;
  odd.pause_ms = 0;
  for (const Editor& editor : {DefaultEditor(), odd}) {
    const std::filesystem::path path = dir / "editor.json";
    ASSERT_TRUE(WriteEditorFile(editor, path));
    const Result<Editor> read = ReadEditorFile(path);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(*read, editor);
  }
  EXPECT_EQ(EditorFileText(odd),
            "{\n  \"name\": \"a \\\"quoted\\\" name\",\n  \"palette\": \"shown\",\n"
            "  \"colours\": [\n    {\"rgb\": \"#010203\", \"at\": [-0.001, 0.999]},\n"
            "    {\"rgb\": \"#fa0009\", \"at\": [-14.05, 0]}\n  ],\n  \"brush\": 64,\n"
            "  \"pause_ms\": 0\n}\n");
}

TEST(EditorFileTest, FilesThatCannotBeReadOrAreTooLarge) {
  testing::TempDir dir;
  const std::filesystem::path missing = dir / "missing.json";
  const Result<Editor> absent = ReadEditorFile(missing);
  ASSERT_FALSE(absent);
  EXPECT_EQ(absent.error().cause, ErrorCause::kCannotOpen);
  EXPECT_EQ(
      absent.error().message.rfind("Cannot open file \"" + PathForDisplay(missing) + "\". ", 0),
      0u);

  const std::filesystem::path large = dir.WriteText(
      "large.json", std::string(static_cast<size_t>(kLargestEditorFileBytes) + 1, ' '));
  const Result<Editor> refused = ReadEditorFile(large);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "Editor file \"" + PathForDisplay(large) +
                                         "\": larger than 1 MB, which no editor needs.");
}

}  // namespace
}  // namespace dotweaver
