#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/front_end/main_controller.h"

namespace dotweaver::testing {

// The main window without a toolkit: answers the file dialog from a list and
// logs every call, in order ("ask:LAST_FILE", "label:TEXT", "enable",
// "height", "show", "on top", "error:MESSAGE", "outcome:TEXT").
class RecordingMainWindowView : public MainWindowView {
 public:
  std::optional<std::filesystem::path> AskPictureFile(
      const std::filesystem::path& last_file) override {
    log.push_back("ask:" + last_file.string());
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.erase(answers.begin());
    return answer;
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

  // Dialog answers in order; nullopt (or none left) cancels.
  std::vector<std::optional<std::string>> answers;
  std::vector<std::string> log;
  std::function<void()> while_error_box_open;
};

}  // namespace dotweaver::testing
