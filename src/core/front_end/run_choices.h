#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/editor.h"
#include "core/model/picture_model.h"
#include "core/pass/pass_options.h"

// How the user chooses the way passes run, free of any toolkit: the choices,
// the main window's context menu that shows them, the key/value strings a
// settings store keeps them as, and the options of a pass they make. Every
// front end shows the same menu from this model and stores the same keys.
// Texts are UTF-8.
namespace dotweaver {

// An editor the user chose: shared, since choices are copied as they
// change, and compared by what it holds. Empty: the default editor.
class ChosenEditor {
 public:
  ChosenEditor() = default;
  explicit ChosenEditor(Editor editor)
      : editor_(std::make_shared<const Editor>(std::move(editor))) {}

  explicit operator bool() const { return editor_ != nullptr; }
  const Editor& operator*() const { return *editor_; }
  const Editor* operator->() const { return editor_.get(); }

  friend bool operator==(const ChosenEditor& a, const ChosenEditor& b) {
    return a.editor_ == b.editor_ || (a.editor_ && b.editor_ && *a.editor_ == *b.editor_);
  }

 private:
  std::shared_ptr<const Editor> editor_;
};

// What the user has chosen for the passes. The defaults are the passes every
// earlier version made.
struct RunChoices {
  int32_t pause_ms = kActionPauseMs;  // after every click or drag, >= 0
  bool verify = false;
  // How the next pictures are loaded.
  bool fit = false;
  bool dither = false;
  // The display scale the editor is drawn at; nothing: the desktop's.
  std::optional<DisplayScale> scale{};
  // The editor drawn into, read from a file or learned from the screen;
  // nothing: the default editor.
  ChosenEditor editor{};
  // Each picture pixel is drawn as a brush x brush square of editor pixels,
  // 1 to kLargestBrush.
  int32_t brush = 1;
  // Learn the editor from the screen at the start of every pass, before its
  // first colour (for one run only: never stored).
  bool learn_editor = false;
  friend bool operator==(const RunChoices&, const RunChoices&) = default;
};

// The options of the passes, the scale "as the desktop" being
// `desktop_scale`.
PassOptions ToPassOptions(const RunChoices& choices, DisplayScale desktop_scale);
ImportOptions ToImportOptions(const RunChoices& choices);
// The editor the passes draw into: the chosen one (the default editor when
// none is) with the chosen brush; null for the default editor with a 1-pixel
// brush, with which every pass is the pass every earlier version made.
std::shared_ptr<const Editor> EditorInUse(const RunChoices& choices);

// An on/off choice: one check item of the menu, stored under its id.
struct RunCheck {
  std::string_view id;
  std::string_view text;
  bool RunChoices::*flag;
};

// The check items, in menu order. A new on/off choice is a field of
// RunChoices and a row here; the menu, the store and every front end take it
// from this list.
inline constexpr std::array kRunChecks{
    RunCheck{"fit", "Уменьшать большой рисунок целиком, а не обрезать", &RunChoices::fit},
    RunCheck{"dither", "Смешивать цвета точками (рассеивание ошибки)", &RunChoices::dither},
    RunCheck{"verify", "Проверять и исправлять рисунок", &RunChoices::verify},
};

// The paces the menu offers, in menu order, and their texts.
inline constexpr std::array kMenuPaces{Pace::kOriginal, Pace::kFast, Pace::kFastest};
std::string_view PaceMenuText(Pace pace);

// The brushes the menu offers, 1 to kMenuLargestBrush pixels.
inline constexpr int32_t kMenuLargestBrush = 8;
// "Кисть: 3 пикс." for 3.
std::string BrushMenuText(int32_t brush);

// The editor items: the default editor, and what acts on editors. Choosing
// one of the acting ones changes no choice by itself (ChooseRunMenuItem
// leaves it to the main window's controller: see ChooseRunItem).
inline constexpr std::string_view kResumeItem = "resume";
inline constexpr std::string_view kResumeMenuText = "Продолжить рисование";
inline constexpr std::string_view kDefaultEditorItem = "editor:default";
inline constexpr std::string_view kChosenEditorItem = "editor:chosen";
inline constexpr std::string_view kOpenEditorItem = "editor:open";
inline constexpr std::string_view kLearnEditorItem = "editor:learn";
inline constexpr std::string_view kSaveEditorItem = "editor:save";
inline constexpr std::string_view kDefaultEditorMenuText = "Редактор: стандартный (216 цветов)";
inline constexpr std::string_view kOpenEditorMenuText = "Загрузить редактор из файла...";
inline constexpr std::string_view kLearnEditorMenuText = "Определить палитру по экрану";
inline constexpr std::string_view kSaveEditorMenuText = "Сохранить редактор в файл...";
// "Редактор: NAME (26 цветов)" for a chosen editor.
std::string EditorMenuText(const Editor& editor);

// The scales the menu offers after "as the desktop", in menu order.
inline constexpr std::array<int32_t, 5> kMenuScaleThousandths{1000, 1250, 1500, 1750, 2000};
inline constexpr std::string_view kDesktopScaleMenuText = "Масштаб: как у рабочего стола";
// "Масштаб: 125 %" for 1.25.
std::string ScaleMenuText(DisplayScale scale);

// The pace the pause is, if it is a named one.
std::optional<Pace> PaceOfPause(int32_t pause_ms);
// A pause in milliseconds as the store and the command line write it: a whole
// decimal number >= 0 that fits in 32 bits, and nothing else.
std::optional<int32_t> ParsePauseMs(std::string_view text);
// A brush as the store and the command line write it: a whole decimal number
// 1..kLargestBrush, and nothing else.
std::optional<int32_t> ParseBrush(std::string_view text);

enum class RunMenuItemKind {
  kPace,       // one of the exclusive pace items
  kScale,      // one of the exclusive scale items
  kEditor,     // one of the exclusive editor items: the default or the chosen one
  kBrush,      // one of the exclusive brush items
  kAction,     // an item that does something once, checked never
  kCheck,      // an on/off item
  kSeparator,  // a line between the groups
};

// One item of the context menu as a front end shows it.
struct RunMenuItem {
  std::string id;  // what ChooseRunMenuItem takes; empty for a separator
  std::string text;
  RunMenuItemKind kind = RunMenuItemKind::kSeparator;
  bool checked = false;
  bool enabled = true;
  friend bool operator==(const RunMenuItem&, const RunMenuItem&) = default;
};

// The menu for `choices`: the three paces, the one in force checked, then the
// scales ("as the desktop" first), then the editors (the default one, the
// chosen one when there is one, then loading, learning and saving one), then
// the brushes, then the checks, last. A pause that is none of the named paces
// (given on the command line) is one more pace item, checked and disabled, so
// that the menu never hides the pace the passes use; a scale or a brush that is
// none of the menu's likewise, and the chosen editor is always so.
// With `can_resume` (a pass was paused or failed) the menu begins with an
// item that continues the drawing as Ctrl+F2 does, for desktops where that key
// is not seen, and a line.
std::vector<RunMenuItem> RunMenuItems(const RunChoices& choices, bool can_resume = false);

// Choices as a settings store keeps them: key -> value, both plain ASCII.
// "pace" holds a pace's name ("original", "fast", "fastest") or a whole
// number of milliseconds; each check's id holds "true" or "false"; "scale"
// holds "desktop" or a scale's decimal form ("1.25"); "editor" holds
// "default" or the chosen editor as its file's text (EditorFileText; UTF-8
// where the editor's name is); "brush" holds the brush's decimal form.
using StoredChoices = std::map<std::string, std::string>;

inline constexpr std::string_view kPaceKey = "pace";
inline constexpr std::string_view kScaleKey = "scale";
inline constexpr std::string_view kDesktopScaleValue = "desktop";
inline constexpr std::string_view kEditorKey = "editor";
inline constexpr std::string_view kDefaultEditorValue = "default";
inline constexpr std::string_view kBrushKey = "brush";

// The keys the choices are stored under.
std::vector<std::string> RunChoiceKeys();
// Every choice as it is stored.
StoredChoices StoreRunChoices(const RunChoices& choices);
// Choices from what a store holds: a key it lacks or a value that does not
// parse keeps that choice's default, so a damaged store never stops the
// program.
RunChoices RunChoicesFromStore(const StoredChoices& stored);

// Takes an editor as chosen: the editor, and its brush as the brush choice.
// Returns what changed, as it is stored.
StoredChoices ChooseEditor(RunChoices& choices, const Editor& editor);

// The user chose the menu item `id`: a pace, scale, brush or default-editor
// item takes its pace, scale, brush or editor, a check item turns its check
// over. Returns what changed, as it is stored, for the front end to store at
// once; nothing for an id that is no enabled item, or an acting one.
StoredChoices ChooseRunMenuItem(RunChoices& choices, std::string_view id);

// Choices given for one run only (the command line's); unset ones leave the
// stored choice in force.
struct RunChoiceOverrides {
  std::optional<int32_t> pause_ms;
  std::optional<bool> verify;
  std::optional<bool> fit;
  std::optional<bool> dither;
  std::optional<DisplayScale> scale{};
  ChosenEditor editor{};
  std::optional<int32_t> brush{};
  bool learn_editor = false;
  friend bool operator==(const RunChoiceOverrides&, const RunChoiceOverrides&) = default;
};

RunChoices Overridden(RunChoices choices, const RunChoiceOverrides& overrides);

}  // namespace dotweaver
