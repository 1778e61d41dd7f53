#include "core/front_end/main_controller.h"

#include <algorithm>
#include <utility>

#include "core/model/editor_file.h"
#include "core/model/palette.h"
#include "core/pass/palette_learning.h"
#include "core/picture/path_text.h"

namespace dotweaver {

using platform::Key;

namespace {

// Sets a flag for its lifetime.
class Raised {
 public:
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  ~Raised() { flag_ = false; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& flag_;
};

}  // namespace

DisplayScale DesktopScaleOf(platform::InputBackend& input) {
  return DisplayScale::FromThousandths(input.DesktopScaleThousandths()).value_or(DisplayScale());
}

MainController::MainController(MainWindowView& view, PassWindows& pass_windows,
                               platform::InputBackend& input)
    : view_(view),
      pass_windows_(pass_windows),
      input_(input),
      model_(std::make_unique<PictureModel>()),
      desktop_scale_(DesktopScaleOf(input)) {}

void MainController::LoadPicture() {
  if (handler_running_) return;
  Raised handling(handler_running_);
  std::optional<std::filesystem::path> chosen = view_.AskPictureFile(last_file_);
  if (!chosen) return;
  LoadChosenFile(*chosen);
}

void MainController::LoadPictureFrom(const std::filesystem::path& path) {
  if (handler_running_) return;
  Raised handling(handler_running_);
  LoadChosenFile(path);
}

void MainController::LoadChosenFile(const std::filesystem::path& path) {
  // The dialog keeps the chosen name even when the load then fails.
  last_file_ = path;
  ImportAndShow(
      [this](const std::function<void()>& after_load) {
        return ImportPicture(*model_, last_file_, import_options_, after_load);
      },
      kFileLabelPrefix + PathForDisplay(last_file_));
}

void MainController::LoadPictureFromBytes(std::span<const uint8_t> bytes,
                                          const std::string& source_name) {
  if (handler_running_) return;
  Raised handling(handler_running_);
  ImportAndShow(
      [this, bytes](const std::function<void()>& after_load) {
        return ImportPictureBytes(*model_, bytes, import_options_, after_load);
      },
      kFileLabelPrefix + source_name);
}

void MainController::PastePicture(std::span<const uint8_t> encoded) {
  if (handler_running_) return;
  if (encoded.empty()) {
    Raised handling(handler_running_);
    view_.ReportError(kNothingToPasteMessage);
    return;
  }
  LoadPictureFromBytes(encoded, kPastedPictureName);
}

void MainController::ImportAndShow(const PictureImport& import, const std::string& label) {
  Result<> loaded = import([this, &label] { view_.SetFileLabel(label); });
  if (!loaded) {
    // A failed load ends the handler here: the window keeps its state.
    view_.ReportError(loaded.error().message);
    return;
  }
  view_.EnableStart();
  run_.resume_at = 0;
  view_.SetLoadedHeight();
  view_.ShowOverlays();
}

void MainController::StartDrawing() {
  if (handler_running_) return;
  run_.resume_at = 0;
  MainPaint();
}

void MainController::ResumeDrawing() {
  if (handler_running_ || !CanResume()) return;
  MainPaint();
}

bool MainController::CanResume() const {
  return HotKeysBetweenPasses(run_.state) == platform::HotKeys::kResume;
}

void MainController::ShowOverlays() { view_.ShowOverlays(); }

void MainController::Tick() {
  if (handler_running_) return;
  ResumeGesture();
  view_.KeepOverlaysOnTop();
}

void MainController::ResumeGesture() {
  if (handler_running_) return;
  if (!input_.IsKeyHeld(Key::F2)) return;
  if (!input_.IsKeyHeld(Key::Control)) return;
  MainPaint();
}

void MainController::set_editor(std::shared_ptr<const Editor> editor) {
  const Editor& before = EditorOf(*model_);
  const bool same_colours = editor ? editor->colours == before.colours : model_->editor == nullptr;
  const bool same_brush = (editor ? editor->brush : 1) == before.brush;
  editor_ = std::move(editor);
  if (same_colours) {
    // The grid stays as it is: only the brush, and so the size shown, changes.
    model_->editor = editor_;
  } else {
    ReduceModel(*model_, editor_, import_options_.dither);
  }
  if (!same_colours || !same_brush) view_.PreviewChanged();
}

Result<Editor> MainController::LearnFromScreen() {
  if (screen_ == nullptr) return Error{ErrorCause::kScreenNotRead, kLearningNeedsScreenMessage};
  const ScreenPoint anchor =
      PaletteAnchorAt(pass_options_.scale, pass_windows_.CrosshairWindowPosition());
  return LearnPalette(input_, *screen_, pass_windows_, anchor, pass_options_.scale);
}

std::optional<Editor> MainController::OpenEditorFile() {
  if (handler_running_) return std::nullopt;
  Raised handling(handler_running_);
  const std::optional<std::filesystem::path> chosen =
      view_.AskEditorFile(MainWindowView::EditorFileDialog::kOpen);
  if (!chosen) return std::nullopt;
  Result<Editor> editor = ReadEditorFile(*chosen);
  if (!editor) {
    view_.ReportError(editor.error().message);
    return std::nullopt;
  }
  return std::move(editor).value();
}

std::optional<Editor> MainController::LearnEditor() {
  if (handler_running_) return std::nullopt;
  std::optional<Editor> learned;
  {
    Raised handling(handler_running_);
    Result<Editor> editor = LearnFromScreen();
    if (model_->pixel_total > 0) view_.ShowOverlays();
    if (!editor) {
      view_.ReportError(editor.error().message);
      return std::nullopt;
    }
    learned = std::move(editor).value();
    view_.ShowInformation(LearnedPaletteText(*learned));
    if (!view_.AskYesNo(kSaveLearnedEditorQuestion)) return learned;
  }
  SaveEditor(*learned);
  return learned;
}

void MainController::SaveEditor(const Editor& editor) {
  if (handler_running_) return;
  Raised handling(handler_running_);
  const std::optional<std::filesystem::path> chosen =
      view_.AskEditorFile(MainWindowView::EditorFileDialog::kSave);
  if (!chosen) return;
  if (Result<> written = WriteEditorFile(editor, *chosen); !written) {
    view_.ReportError(written.error().message);
  }
}

void MainController::MainPaint() {
  if (handler_running_) return;
  Raised handling(handler_running_);
  if (learn_editor_each_pass_) {
    Result<Editor> learned = LearnFromScreen();
    if (!learned) {
      view_.ReportError(learned.error().message);
      return;
    }
    // The learned colours with the brush in use.
    learned->brush = EditorOf(*model_).brush;
    set_editor(std::make_shared<const Editor>(std::move(learned).value()));
  }
  Result<PassReport> pass = PassReport{};
  {
    Raised running(pass_running_);
    input_.WatchHotKeys(platform::HotKeys::kPass);
    pass = RunDrawingPass(*model_, run_, points_, pass_windows_, input_, pass_options_, screen_);
  }
  last_pass_report_ = pass ? *pass : PassReport{};
  if (!pass) {
    view_.ReportError(pass.error().message);
  } else if (const std::string outcome = PassReportText(*pass); !outcome.empty()) {
    view_.ShowPassOutcome(outcome);
  }
  // Only once the report is closed: a gesture made in its box would otherwise
  // be kept for the first tick after it.
  input_.WatchHotKeys(HotKeysBetweenPasses(run_.state));
}

}  // namespace dotweaver
