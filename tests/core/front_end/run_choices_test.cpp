#include "core/front_end/run_choices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// GCC 12 takes the chosen editor's shared pointer in the partly braced
// RunChoices of the tables below for uninitialized once gtest's parameter
// generators are inlined; every member has its default.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace dotweaver {

void PrintTo(const RunChoices& c, std::ostream* os) {
  *os << "{pause " << c.pause_ms << " ms, verify " << c.verify << ", fit " << c.fit << ", dither "
      << c.dither << ", scale " << (c.scale ? c.scale->Text() : "desktop") << "}";
}

namespace {

using Kind = RunMenuItemKind;

DisplayScale Scale(int32_t thousandths) { return *DisplayScale::FromThousandths(thousandths); }

RunChoices WithScale(std::optional<DisplayScale> scale, RunChoices choices = {}) {
  choices.scale = scale;
  return choices;
}

TEST(RunChoicesTest, NothingStoredMakesThePassesOfEveryEarlierVersion) {
  const RunChoices choices = RunChoicesFromStore({});
  EXPECT_EQ(choices, RunChoices{});
  EXPECT_EQ(ToPassOptions(choices, DisplayScale{}), PassOptions{});
  EXPECT_FALSE(ChecksPaletteSelection(ToPassOptions(choices, DisplayScale{})));
}

TEST(RunChoicesTest, MenuListsPacesScalesEditorsBrushesThenTheChecksWithWhatHoldsChecked) {
  const std::vector<RunMenuItem> expected{
      {"pace:original", "Темп: обычный (50 мс)", Kind::kPace, true},
      {"pace:fast", "Темп: быстрый (5 мс)", Kind::kPace, false},
      {"pace:fastest", "Темп: самый быстрый", Kind::kPace, false},
      {},
      {"scale:desktop", "Масштаб: как у рабочего стола", Kind::kScale, true},
      {"scale:1", "Масштаб: 100 %", Kind::kScale, false},
      {"scale:1.25", "Масштаб: 125 %", Kind::kScale, false},
      {"scale:1.5", "Масштаб: 150 %", Kind::kScale, false},
      {"scale:1.75", "Масштаб: 175 %", Kind::kScale, false},
      {"scale:2", "Масштаб: 200 %", Kind::kScale, false},
      {},
      {"editor:default", "Редактор: стандартный (216 цветов)", Kind::kEditor, true},
      {"editor:open", "Загрузить редактор из файла...", Kind::kAction, false},
      {"editor:learn", "Определить палитру по экрану", Kind::kAction, false},
      {"editor:save", "Сохранить редактор в файл...", Kind::kAction, false},
      {},
      {"brush:1", "Кисть: 1 пикс.", Kind::kBrush, true},
      {"brush:2", "Кисть: 2 пикс.", Kind::kBrush, false},
      {"brush:3", "Кисть: 3 пикс.", Kind::kBrush, false},
      {"brush:4", "Кисть: 4 пикс.", Kind::kBrush, false},
      {"brush:5", "Кисть: 5 пикс.", Kind::kBrush, false},
      {"brush:6", "Кисть: 6 пикс.", Kind::kBrush, false},
      {"brush:7", "Кисть: 7 пикс.", Kind::kBrush, false},
      {"brush:8", "Кисть: 8 пикс.", Kind::kBrush, false},
      {},
      {"fit", "Уменьшать большой рисунок целиком, а не обрезать", Kind::kCheck, false},
      {"dither", "Смешивать цвета точками (рассеивание ошибки)", Kind::kCheck, false},
      {"verify", "Проверять и исправлять рисунок", Kind::kCheck, false},
  };
  EXPECT_EQ(RunMenuItems(RunChoices{}), expected);

  const std::vector<RunMenuItem> fastest_checked = RunMenuItems(RunChoices{0, true});
  ASSERT_EQ(fastest_checked.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(fastest_checked[i].checked, i == 2 || i == 4 || i == 11 || i == 16 || i == 27) << i;
  }
}

TEST(RunChoicesTest, PauseTheMenuDoesNotNameIsOneMoreCheckedItemThatCannotBeChosen) {
  RunChoices choices{20, false};
  const std::vector<RunMenuItem> items = RunMenuItems(choices);
  ASSERT_EQ(items.size(), 29u);
  EXPECT_EQ(items[3], (RunMenuItem{"pace:20", "Темп: 20 мс", Kind::kPace, true, false}));
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(items[i].checked) << i;
  EXPECT_TRUE(ChooseRunMenuItem(choices, "pace:20").empty());
  EXPECT_EQ(choices, (RunChoices{20, false}));
}

// Every check of the list is a menu item that turns over and a stored key,
// whatever checks the list holds.
TEST(RunChoicesTest, EveryCheckIsAnItemAndAKey) {
  const std::vector<std::string> keys = RunChoiceKeys();
  EXPECT_EQ(keys.front(), kPaceKey);
  EXPECT_EQ(keys.back(), kBrushKey);
  EXPECT_EQ(keys.size(), kRunChecks.size() + 4);
  for (const RunCheck& check : kRunChecks) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), check.id), keys.end()) << check.id;
    RunChoices choices;
    const std::vector<RunMenuItem> items = RunMenuItems(choices);
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&](const RunMenuItem& i) { return i.id == check.id; });
    ASSERT_NE(item, items.end()) << check.id;
    EXPECT_EQ(item->kind, Kind::kCheck);
    EXPECT_EQ(ChooseRunMenuItem(choices, check.id),
              (StoredChoices{{std::string(check.id), "true"}}));
    EXPECT_TRUE(choices.*check.flag);
    EXPECT_EQ(ChooseRunMenuItem(choices, check.id),
              (StoredChoices{{std::string(check.id), "false"}}));
    EXPECT_EQ(choices, RunChoices{});
  }
}

struct ChooseCase {
  const char* name;
  RunChoices before;
  const char* id;
  RunChoices after;
  StoredChoices stored;
};

void PrintTo(const ChooseCase& c, std::ostream* os) { *os << c.name; }

class ChooseRunMenuItemTest : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(ChooseRunMenuItemTest, ChangesTheChoiceAndGivesWhatToStore) {
  RunChoices choices = GetParam().before;
  EXPECT_EQ(ChooseRunMenuItem(choices, GetParam().id), GetParam().stored);
  EXPECT_EQ(choices, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ChooseRunMenuItemTest,
    ::testing::Values(
        ChooseCase{"Fast", {}, "pace:fast", {kFastPauseMs, false}, {{"pace", "fast"}}},
        ChooseCase{"Fastest", {50, true}, "pace:fastest", {0, true}, {{"pace", "fastest"}}},
        ChooseCase{"OriginalFromAGivenPause",
                   {20, false},
                   "pace:original",
                   {50, false},
                   {{"pace", "original"}}},
        ChooseCase{"TheCheckedPaceAgain", {5, false}, "pace:fast", {5, false}, {{"pace", "fast"}}},
        ChooseCase{"VerifyOn", {0, false}, "verify", {0, true}, {{"verify", "true"}}},
        ChooseCase{"VerifyOff", {0, true}, "verify", {0, false}, {{"verify", "false"}}},
        ChooseCase{"DitherOn", {5, true}, "dither", {5, true, false, true}, {{"dither", "true"}}},
        ChooseCase{"FitOn", {}, "fit", {50, false, true}, {{"fit", "true"}}},
        ChooseCase{"UnknownItem", {5, true}, "turbo", {5, true}, {}},
        ChooseCase{"UnknownPace", {5, true}, "pace:slow", {5, true}, {}},
        ChooseCase{"Separator", {5, true}, "", {5, true}, {}},
        ChooseCase{
            "ScaleFromTheDesktop", {}, "scale:1.25", WithScale(Scale(1250)), {{"scale", "1.25"}}},
        ChooseCase{"WholeScale",
                   WithScale(Scale(1500)),
                   "scale:2",
                   WithScale(Scale(2000)),
                   {{"scale", "2"}}},
        ChooseCase{"BackToTheDesktop",
                   WithScale(Scale(1750)),
                   "scale:desktop",
                   {},
                   {{"scale", "desktop"}}},
        ChooseCase{"ScaleTheMenuDoesNotOffer", {}, "scale:2.5", {}, {}},
        ChooseCase{"ScaleThatIsNoNumber", {}, "scale:big", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunChoicesTest, StoredChoicesComeBackAsTheyWere) {
  EXPECT_EQ(StoreRunChoices(RunChoices{}), (StoredChoices{{"pace", "original"},
                                                          {"verify", "false"},
                                                          {"fit", "false"},
                                                          {"dither", "false"},
                                                          {"scale", "desktop"},
                                                          {"editor", "default"},
                                                          {"brush", "1"}}));
  EXPECT_EQ(StoreRunChoices(RunChoices{20, true, false, true, Scale(1250)}),
            (StoredChoices{{"pace", "20"},
                           {"verify", "true"},
                           {"fit", "false"},
                           {"dither", "true"},
                           {"scale", "1.25"},
                           {"editor", "default"},
                           {"brush", "1"}}));
  for (const RunChoices& choices :
       {RunChoices{}, RunChoices{5, true}, RunChoices{0, false, true},
        RunChoices{20, true, true, true}, RunChoices{50, false, false, false, Scale(2500)},
        RunChoices{50, false, false, false, Scale(1333)}}) {
    EXPECT_EQ(RunChoicesFromStore(StoreRunChoices(choices)), choices);
  }
}

struct StoreCase {
  const char* name;
  StoredChoices stored;
  RunChoices choices;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class RunChoicesFromStoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(RunChoicesFromStoreTest, KeepsTheDefaultOfWhatDoesNotParse) {
  EXPECT_EQ(RunChoicesFromStore(GetParam().stored), GetParam().choices);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RunChoicesFromStoreTest,
    ::testing::Values(StoreCase{"NamedPace", {{"pace", "fastest"}}, {0, false}},
                      StoreCase{"PauseInMilliseconds", {{"pace", "7"}}, {7, false}},
                      StoreCase{"UnknownPaceName", {{"pace", "turbo"}}, {50, false}},
                      StoreCase{"NegativePause", {{"pace", "-5"}}, {50, false}},
                      StoreCase{"PauseWithUnits", {{"pace", "5ms"}}, {50, false}},
                      StoreCase{"PauseTooLarge", {{"pace", "99999999999"}}, {50, false}},
                      StoreCase{"EmptyPace", {{"pace", ""}}, {50, false}},
                      StoreCase{"VerifyTrue", {{"verify", "true"}}, {50, true}},
                      StoreCase{"VerifyNotABoolean", {{"verify", "yes"}}, {50, false}},
                      StoreCase{
                          "KeysOfOtherVersions", {{"turbo", "true"}, {"pace", "fast"}}, {5, false}},
                      StoreCase{"DesktopScale", {{"scale", "desktop"}}, {}},
                      StoreCase{"ScaleNotInTheMenu", {{"scale", "2.5"}}, WithScale(Scale(2500))},
                      StoreCase{"ScaleAboveFour", {{"scale", "4.5"}}, {}},
                      StoreCase{"ScaleZero", {{"scale", "0"}}, {}},
                      StoreCase{"ScaleAsPerCent", {{"scale", "125%"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunChoicesTest, OverridesReplaceOnlyWhatTheyGive) {
  const RunChoices stored{kFastPauseMs, true};
  EXPECT_EQ(Overridden(stored, {}), stored);
  RunChoiceOverrides pace;
  pace.pause_ms = 0;
  EXPECT_EQ(Overridden(stored, pace), (RunChoices{0, true}));
  RunChoiceOverrides verify_off;
  verify_off.verify = false;
  EXPECT_EQ(Overridden(stored, verify_off), (RunChoices{kFastPauseMs, false}));
}

TEST(RunChoicesTest, ScaleAsTheDesktopIsTheDesktopsScaleAndAChosenOneHoldsOverIt) {
  EXPECT_EQ(ToPassOptions(RunChoices{}, Scale(1500)).scale, Scale(1500));
  EXPECT_EQ(ToPassOptions(WithScale(Scale(1250)), Scale(1500)).scale, Scale(1250));
  RunChoiceOverrides scale;
  scale.scale = Scale(2000);
  EXPECT_EQ(Overridden(RunChoices{5, true}, scale), WithScale(Scale(2000), {5, true}));
}

TEST(RunChoicesTest, ScaleTheMenuDoesNotOfferIsOneMoreCheckedItemThatCannotBeChosen) {
  const std::vector<RunMenuItem> items = RunMenuItems(WithScale(Scale(1333)));
  ASSERT_EQ(items.size(), 29u);
  // After the menu's own scales, before the checks.
  EXPECT_EQ(items[10], (RunMenuItem{"scale:1.333", "Масштаб: 133,3 %", Kind::kScale, true, false}));
  for (size_t i = 4; i < 10; ++i) EXPECT_FALSE(items[i].checked) << i;
}

Editor TwoColours() {
  Editor editor;
  editor.name = "two";
  editor.palette = PaletteKind::kShown;
  editor.colours = {{Rgb{255, 0, 0}, {0, 0}}, {Rgb{0, 0, 255}, {12'500, -3'000}}};
  editor.brush = 3;
  return editor;
}

TEST(RunChoicesTest, ChosenEditorIsAMenuItemThatCannotBeChosenAndItsBrushIsTheBrush) {
  RunChoices choices;
  const StoredChoices stored = ChooseEditor(choices, TwoColours());
  EXPECT_EQ(stored.at("brush"), "3");
  EXPECT_NE(stored.at("editor"), "default");
  const std::vector<RunMenuItem> items = RunMenuItems(choices);
  ASSERT_EQ(items.size(), 29u);
  EXPECT_EQ(items[11], (RunMenuItem{"editor:default", "Редактор: стандартный (216 цветов)",
                                    Kind::kEditor, false}));
  EXPECT_EQ(items[12],
            (RunMenuItem{"editor:chosen", "Редактор: two (2 цветов)", Kind::kEditor, true, false}));
  EXPECT_EQ(items[19].id, "brush:3");
  EXPECT_TRUE(items[19].checked);
  EXPECT_TRUE(ChooseRunMenuItem(choices, "editor:chosen").empty());
  EXPECT_TRUE(ChooseRunMenuItem(choices, "editor:learn").empty());
  EXPECT_EQ(RunChoicesFromStore(StoreRunChoices(choices)), choices);
  EXPECT_EQ(ChooseRunMenuItem(choices, "editor:default"), (StoredChoices{{"editor", "default"}}));
  EXPECT_FALSE(choices.editor);
  EXPECT_EQ(choices.brush, 3);
}

TEST(RunChoicesTest, DrawingThatCanBeContinuedPutsContinueFirst) {
  const std::vector<RunMenuItem> items = RunMenuItems(RunChoices{}, true);
  ASSERT_EQ(items.size(), RunMenuItems(RunChoices{}).size() + 2);
  EXPECT_EQ(items[0], (RunMenuItem{"resume", "Продолжить рисование", Kind::kAction}));
  EXPECT_EQ(items[1], RunMenuItem{});
  RunChoices choices;
  EXPECT_TRUE(ChooseRunMenuItem(choices, "resume").empty());
}

TEST(RunChoicesTest, BrushItemsAndStoredBrushes) {
  RunChoices choices;
  EXPECT_EQ(ChooseRunMenuItem(choices, "brush:8"), (StoredChoices{{"brush", "8"}}));
  EXPECT_EQ(choices.brush, 8);
  EXPECT_TRUE(ChooseRunMenuItem(choices, "brush:9").empty());
  EXPECT_TRUE(ChooseRunMenuItem(choices, "brush:0").empty());
  for (const char* bad : {"0", "65", "-1", "2px", ""}) {
    EXPECT_EQ(RunChoicesFromStore({{"brush", bad}}).brush, 1) << bad;
  }
  EXPECT_EQ(RunChoicesFromStore({{"brush", "64"}}).brush, 64);
  // A brush the menu does not offer (given on the command line) shows, checked.
  choices.brush = 12;
  const std::vector<RunMenuItem> items = RunMenuItems(choices);
  EXPECT_EQ(items[24], (RunMenuItem{"brush:12", "Кисть: 12 пикс.", Kind::kBrush, true, false}));
}

TEST(RunChoicesTest, StoredEditorThatDoesNotParseKeepsTheDefaultEditor) {
  EXPECT_FALSE(RunChoicesFromStore({{"editor", "{\"name\": 1}"}}).editor);
  EXPECT_FALSE(RunChoicesFromStore({{"editor", "not json"}}).editor);
}

TEST(RunChoicesTest, EditorInUseIsNoneForTheDefaultEditorWithTheThinnestBrush) {
  RunChoices choices;
  EXPECT_EQ(EditorInUse(choices), nullptr);
  choices.brush = 2;
  ASSERT_NE(EditorInUse(choices), nullptr);
  EXPECT_EQ(EditorInUse(choices)->colours, DefaultEditor().colours);
  EXPECT_EQ(EditorInUse(choices)->brush, 2);
  ChooseEditor(choices, TwoColours());
  choices.brush = 1;
  EXPECT_EQ(EditorInUse(choices)->colours, TwoColours().colours);
  EXPECT_EQ(EditorInUse(choices)->brush, 1);
}

TEST(RunChoicesTest, OverriddenEditorBringsItsBrushUnlessABrushIsGiven) {
  RunChoiceOverrides overrides;
  overrides.editor = ChosenEditor(TwoColours());
  EXPECT_EQ(Overridden({}, overrides).brush, 3);
  overrides.brush = 5;
  const RunChoices choices = Overridden({}, overrides);
  EXPECT_EQ(choices.brush, 5);
  EXPECT_EQ(*choices.editor, TwoColours());
  EXPECT_FALSE(choices.learn_editor);
  overrides.learn_editor = true;
  EXPECT_TRUE(Overridden({}, overrides).learn_editor);
}

TEST(RunChoicesTest, PauseTextsParseAsTheStoreAndTheCommandLineWriteThem) {
  EXPECT_EQ(ParsePauseMs("0"), 0);
  EXPECT_EQ(ParsePauseMs("2147483647"), 2147483647);
  for (const char* bad : {"", "-1", "+5", " 5", "5 ", "2147483648", "0x10", "fast"}) {
    EXPECT_FALSE(ParsePauseMs(bad)) << bad;
  }
  EXPECT_EQ(PaceOfPause(50), Pace::kOriginal);
  EXPECT_EQ(PaceOfPause(5), Pace::kFast);
  EXPECT_EQ(PaceOfPause(0), Pace::kFastest);
  EXPECT_FALSE(PaceOfPause(20));
}

}  // namespace
}  // namespace dotweaver
