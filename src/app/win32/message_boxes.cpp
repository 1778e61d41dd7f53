#include "app/win32/message_boxes.h"

#include <filesystem>

#include "app/win32/wide_text.h"

namespace dotweaver::app {

std::wstring ApplicationTitle() {
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length == 0) return L"Dotweaver";
    if (length < file.size()) {
      file.resize(length);
      break;
    }
    file.resize(file.size() * 2);
  }
  return std::filesystem::path(file).stem().wstring();
}

namespace {

int ShowMessage(HWND owner, const std::string& message, UINT icon, UINT buttons = MB_OK) {
  // Topmost like the overlays and the main window, so that nothing of ours
  // covers it even with no owner.
  return MessageBoxW(owner, ToWide(message).c_str(), ApplicationTitle().c_str(),
                     buttons | icon | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace

void ShowErrorReport(HWND owner, const std::string& message) {
  ShowMessage(owner, message, MB_ICONERROR);
}

void ShowInformation(HWND owner, const std::string& message) {
  ShowMessage(owner, message, MB_ICONINFORMATION);
}

bool AskQuestion(HWND owner, const std::string& question) {
  return ShowMessage(owner, question, MB_ICONQUESTION, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

}  // namespace dotweaver::app
