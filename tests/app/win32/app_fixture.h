#pragma once

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/win32/form1.h"
#include "app/win32/form2.h"
#include "app/win32/form3.h"
#include "app/win32/program.h"
#include "core/front_end/run_choices.h"
#include "platform/fake/recording_input.h"
#include "support/temp_files.h"

namespace dotweaver::testing {

// A busy window manager may take a while to place or map a window.
inline constexpr std::chrono::milliseconds kPlacementTimeout{20000};

inline std::string Text(const RECT& r) {
  // Appended piece by piece: GCC 12 warns falsely on a literal + a temporary.
  std::string text(1, '(');
  text += std::to_string(r.left);
  text += ',';
  text += std::to_string(r.top);
  text += ' ';
  text += std::to_string(r.right - r.left);
  text += 'x';
  text += std::to_string(r.bottom - r.top);
  text += ')';
  return text;
}
inline std::string OuterRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return Text(r);
}
inline std::string Rect(int left, int top, int width, int height) {
  return Text(RECT{left, top, left + width, top + height});
}
inline std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Answers the next dialog or message box this process opens, from a thread
// of its own while the test's thread is inside the handler that opened it.
// `answer` gets the dialog's window and returns once it has answered it.
class DialogAnswer {
 public:
  enum class Kind { kFileDialog, kMessageBox };

  DialogAnswer(Kind kind, std::function<void(HWND)> answer)
      : thread_([this, kind, answer = std::move(answer)] {
          const auto deadline = std::chrono::steady_clock::now() + kPlacementTimeout;
          while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            if (HWND dialog = FindDialog(kind)) {
              answer(dialog);
              answered_ = true;
              return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~DialogAnswer() {
    stop_ = true;
    thread_.join();
  }
  bool answered() const { return answered_; }

  // The name field of a file dialog: a combo box's edit in the newer
  // dialog, an edit in the older one.
  static HWND FileNameField(HWND dialog) {
    HWND name = GetDlgItem(dialog, 0x47c);                      // cmb13
    return name != nullptr ? name : GetDlgItem(dialog, 0x480);  // edt1
  }

  // A shown dialog window (class #32770) of this process of the kind.
  static HWND FindDialog(Kind kind) {
    struct Search {
      Kind kind;
      HWND found = nullptr;
    } search{kind};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          wchar_t name[16] = {};
          GetClassNameW(window, name, 16);
          if (process != GetCurrentProcessId() || std::wstring(name) != L"#32770" ||
              !IsWindowVisible(window)) {
            return TRUE;
          }
          auto* search = reinterpret_cast<Search*>(data);
          const bool file_dialog = FileNameField(window) != nullptr;
          if (file_dialog != (search->kind == Kind::kFileDialog)) return TRUE;
          search->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> answered_{false};
  std::thread thread_;
};

// A list of dropped files as the shell makes one.
inline HGLOBAL DropList(const std::filesystem::path& file) {
  const std::wstring name = file.wstring();
  const size_t bytes = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), name.c_str(),
              name.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return memory;
}

// The texts of a message box's static controls, joined by newlines.
inline std::wstring BoxText(HWND box) {
  std::wstring text;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        const std::wstring own = WindowText(child);
        if (_wcsicmp(name, L"Static") == 0 && !own.empty()) {
          auto* all = reinterpret_cast<std::wstring*>(data);
          if (!all->empty()) *all += L'\n';
          *all += own;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

inline void PressOk(HWND dialog) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// What a message box showed: its caption and text.
struct BoxSeen {
  std::wstring caption;
  std::wstring text;
};

// The program's three windows on a recording input, with the main window
// shown, its run choices kept under a registry key of the test's own.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    settings_key_ = L"Software\\DotweaverTests\\" + std::to_wstring(random()) +
                    std::to_wstring(GetCurrentProcessId());
  }
  void TearDown() override {
    StopProgram();
    RegDeleteTreeW(HKEY_CURRENT_USER, settings_key_.c_str());
  }

  void StartProgram(const RunChoiceOverrides& overrides = {}) {
    input = std::make_unique<platform::RecordingInput>();
    input->set_desktop_scale_thousandths(desktop_scale_thousandths);
    program = std::make_unique<app::Program>(*input, nullptr, overrides, settings_key_);
    program->Show();
    PumpFor(std::chrono::milliseconds(200));
  }
  void StopProgram() {
    app::TForm1::KeepOverlaysOnScreenForTesting(false);
    program.reset();
    input.reset();
  }

  app::TForm1& form1() { return program->form1(); }
  app::TForm2& form2() { return program->form2(); }
  app::TForm3& form3() { return program->form3(); }
  HWND control(const char* name) { return form1().control(name); }

  void Pump() { program->Pump(); }
  void PumpFor(std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Pumps until `done` holds or the placement timeout passes; returns `done`.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPlacementTimeout;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  // Clicks a button as the keyboard or the mouse would: its handler runs
  // now. A disabled button does nothing.
  void Click(const char* name) { SendMessageW(control(name), BM_CLICK, 0, 0); }

  // Loads `file` through the load button and the real file dialog, typing
  // its path as a user does; `shown_at_open` gets the name the dialog
  // offered first.
  void LoadThroughDialog(const std::filesystem::path& file, std::wstring* shown_at_open = nullptr) {
    DialogAnswer answer(DialogAnswer::Kind::kFileDialog, [&](HWND dialog) {
      HWND name = DialogAnswer::FileNameField(dialog);
      // Let the dialog fill its list and name field before typing.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (shown_at_open != nullptr) *shown_at_open = WindowText(name);
      SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.wstring().c_str()));
      PressOk(dialog);
    });
    Click("Button2");
    EXPECT_TRUE(answer.answered()) << "no file dialog opened";
  }

  // Loads `file` as a drop on the main window does.
  void LoadByDrop(const std::filesystem::path& file) {
    SendMessageW(form1().handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropList(file)), 0);
    Pump();
  }

  // Runs `action` and answers the message box it opens with OK.
  BoxSeen AnswerBox(const std::function<void()>& action) {
    BoxSeen seen;
    {
      DialogAnswer answer(DialogAnswer::Kind::kMessageBox, [&](HWND box) {
        seen.caption = WindowText(box);
        seen.text = BoxText(box);
        PressOk(box);
      });
      action();
    }
    return seen;
  }

  std::optional<std::wstring> StoredValue(const std::wstring& name) {
    wchar_t value[256] = {};
    DWORD bytes = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, settings_key_.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr,
                     value, &bytes) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    return std::wstring(value);
  }

  // The desktop's scale the program's input reports.
  int32_t desktop_scale_thousandths = platform::InputBackend::kUnscaledThousandths;
  TempDir dir{"dotweaver_win32_app_test"};
  std::wstring settings_key_;
  std::unique_ptr<platform::RecordingInput> input;
  std::unique_ptr<app::Program> program;
};

}  // namespace dotweaver::testing
