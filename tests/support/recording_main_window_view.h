#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/front_end/main_controller.h"

namespace dotweaver::testing {

// The main window without a toolkit: answers the file dialogs from a list and
// logs every call, in order ("ask:LAST_FILE", "label:TEXT", "enable",
// "height", "show", "on top", "error:MESSAGE", "outcome:TEXT", "ask editor
// open", "ask editor save", "info:TEXT", "question:TEXT", "preview").
class RecordingMainWindowView : public MainWindowView {
 public:
  std::optional<std::filesystem::path> AskPictureFile(
      const std::filesystem::path& last_file) override {
    log.push_back("ask:" + last_file.string());
    return NextAnswer();
  }
  void SetFileLabel(const std::string& text) override { log.push_back("label:" + text); }
  void EnableStart() override { log.push_back("enable"); }
  void SetLoadedHeight() override { log.push_back("height"); }
  void ShowOverlays() override { log.push_back("show"); }
  void KeepOverlaysOnTop() override { log.push_back("on top"); }
  void ReportError(const std::string& message) override {
    log.push_back("error:" + message);
    // The box is modal: the front end's timer goes on meanwhile.
    if (while_error_box_open) while_error_box_open();
  }
  void ShowPassOutcome(const std::string& text) override { log.push_back("outcome:" + text); }
  std::optional<std::filesystem::path> AskEditorFile(EditorFileDialog dialog) override {
    log.push_back(dialog == EditorFileDialog::kOpen ? "ask editor open" : "ask editor save");
    return NextAnswer();
  }
  void ShowInformation(const std::string& text) override { log.push_back("info:" + text); }
  bool AskYesNo(const std::string& question) override {
    log.push_back("question:" + question);
    return answer_yes;
  }
  void PreviewChanged() override { log.push_back("preview"); }

  // File dialog answers in order, for every file dialog; nullopt (or none
  // left) cancels.
  std::vector<std::optional<std::string>> answers;
  bool answer_yes = false;
  std::vector<std::string> log;
  std::function<void()> while_error_box_open;

 private:
  std::optional<std::filesystem::path> NextAnswer() {
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.erase(answers.begin());
    if (!answer) return std::nullopt;
    return std::filesystem::path(*answer);
  }
};

}  // namespace dotweaver::testing
