#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "app/qt/application.h"
#include "app/qt/form1.h"
#include "app/qt/form2.h"
#include "app/qt/form3.h"
#include "app/qt/program.h"
#include "core/front_end/run_choices.h"
#include "core/front_end/scaled_layout.h"
#include "core/front_end/window_layout.h"
#include "platform/fake/fake_editor.h"
#include "platform/fake/recording_input.h"
#include "support/pictures.h"
#include "support/temp_files.h"
#include "x_probe.h"

namespace dotweaver::platform {
// How QTest shows a screen point in a failed comparison.
inline char* toString(const ScreenPoint& p) {
  return QTest::toString(QStringLiteral("(%1,%2)").arg(p.x).arg(p.y));
}
}  // namespace dotweaver::platform

namespace dotweaver::testing {

// A window manager on a busy machine can take longer than QTRY's 5 s to place a window.
inline constexpr int kPlacementTimeoutMs = 20000;

// Runs `answer` on the next modal widget of type T once it is shown; the
// handler that opened it is still inside its exec() then.
template <typename T>
void WhenModal(std::function<void(T*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    auto* widget = qobject_cast<T*>(QApplication::activeModalWidget());
    if (widget == nullptr || !widget->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    answer(widget);
  });
  timer->start();
}

// Answers the file dialog as a user does: types the path and presses Enter.
inline void TypeIntoFileDialog(const QString& path, QString* shown_at_open = nullptr) {
  WhenModal<QFileDialog>([path, shown_at_open](QFileDialog* dialog) {
    if (shown_at_open != nullptr) {
      const QStringList selected = dialog->selectedFiles();
      *shown_at_open = selected.isEmpty() ? QString() : selected.first();
    }
    // The dialog selects the name it was opened with once its directory
    // listing arrives, replacing what was typed before; a user types later.
    QTest::qWait(250);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    edit->setText(path);
    QTest::keyClick(edit, Qt::Key_Return);
  });
}

// Points the program's settings (QSettings, and the file dialog's state) at
// `dir` for the whole test process, never at the user's.
inline void KeepSettingsIn(const TempDir& dir) {
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(QString::fromStdString(dir.path().string())));
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(dir.path().string()));
  }
}

// The program's three windows on a recording input, with the main window
// shown; the overlays' real state is read through a second connection. The
// input answers the primary monitor's origin the server reports, so screen
// coordinates are root pixels minus `origin`.
class AppFixture {
 public:
  // With `editor_setup`, the program draws into a fake editor, which is its
  // input and its screen, instead (`editor`; `input` stays null).
  void StartProgram(const RunChoiceOverrides& overrides = {},
                    const std::optional<platform::FakeEditorSetup>& editor_setup = std::nullopt) {
    origin = probe.PrimaryMonitorOrigin();
    platform::InputBackend* backend = nullptr;
    platform::ScreenReader* screen = nullptr;
    if (editor_setup) {
      editor = std::make_unique<platform::FakeEditor>(*editor_setup);
      editor->recorder().set_primary_screen_origin({origin.x(), origin.y()});
      editor->recorder().set_desktop_scale_thousandths(desktop_scale.thousandths());
      backend = editor.get();
      screen = editor.get();
    } else {
      input = std::make_unique<platform::RecordingInput>();
      input->set_primary_screen_origin({origin.x(), origin.y()});
      input->set_desktop_scale_thousandths(desktop_scale.thousandths());
      backend = input.get();
    }
    program = std::make_unique<app::Program>(*backend, screen, overrides);
    program->Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form1()));
    if (probe.WindowManagerRunning()) {
      QTRY_COMPARE(form1().frameGeometry().height(),
                   layout::ScaledLength(desktop_scale, layout::kMainStartHeight));
    }
  }
  void StopProgram() {
    program.reset();
    input.reset();
    editor.reset();
  }

  // The windows of `started` while it runs, else of `program`.
  app::Program& windows() { return started != nullptr ? *started : *program; }
  app::TForm1& form1() { return windows().form1(); }
  app::TForm2& form2() { return windows().form2(); }
  app::TForm3& form3() { return windows().form3(); }
  template <typename T>
  T* control(const char* name) {
    return form1().findChild<T*>(QLatin1String(name));
  }

  QString WritePicture(const QString& name, const Image& image) {
    return QString::fromStdString(WriteBmp(dir, name.toStdString(), image).string());
  }

  // Clicks the load button and types `path` into the dialog.
  void LoadThroughDialog(const QString& path, QString* shown_at_open = nullptr) {
    TypeIntoFileDialog(path, shown_at_open);
    QTest::mouseClick(control<QPushButton>("Button2"), Qt::LeftButton);
  }

  // Waits until the server shows the window (and its frame, if any).
  bool WaitViewable(QWidget& w) {
    const auto id = static_cast<XProbe::Window>(w.winId());
    return QTest::qWaitFor(
        [&] { return probe.Viewable(id) && probe.Viewable(probe.Outermost(id)); });
  }
  // Root pixels of the window's top-left client pixel, as the server has it.
  QPoint ServerOrigin(QWidget& w) {
    return probe.ClientOrigin(static_cast<XProbe::Window>(w.winId()));
  }
  // The same in screen coordinates.
  ScreenPoint ServerScreenPoint(QWidget& w) {
    const QPoint p = ServerOrigin(w) - origin;
    return {p.x(), p.y()};
  }

  // Left-button presses so far: a click or a drag each make one.
  int Presses() const {
    return static_cast<int>(std::count_if(
        input->calls().begin(), input->calls().end(),
        [](const platform::InputCall& c) { return c.kind == platform::CallKind::ButtonDown; }));
  }
  // Holds `keys` from now until the next hot-key poll: the timer sees them
  // until a pass begins, and the pass does not.
  void HoldUntilNextPoll(const std::set<platform::Key>& keys) {
    for (platform::Key key : keys) input->HoldKey(key, input->polls(), input->polls() + 1);
  }
  // Ends the holds of HoldUntilNextPoll: what a hot-key poll would do.
  void ReleaseKeys() { (void)input->IsKeyHeld(platform::Key::Escape); }
  // Runs `hook` after each confinement and button event the program makes.
  void OnPointerAction(std::function<void()> hook) {
    if (!hook) {
      input->set_on_call(nullptr);
      return;
    }
    input->set_on_call([hook](const platform::InputCall& call) {
      if (call.kind == platform::CallKind::Confine || call.kind == platform::CallKind::ButtonDown ||
          call.kind == platform::CallKind::ButtonUp) {
        hook();
      }
    });
  }

  TempDir dir{"dotweaver_app_test"};
  XProbe probe;
  // What the input tells the program of the desktop's scale.
  DisplayScale desktop_scale;
  QPoint origin;
  std::unique_ptr<platform::RecordingInput> input;
  std::unique_ptr<platform::FakeEditor> editor;
  std::unique_ptr<app::Program> program;
  // The program's windows as RunProgram made them, while they exist.
  app::Program* started = nullptr;
};

}  // namespace dotweaver::testing

// A QTest main on the program's own application object and environment, its
// settings in a temp directory of its own; `before_toolkit` runs before the
// toolkit connects to the display.
#define DOTWEAVER_APP_TEST_MAIN_AFTER(TestClass, before_toolkit)          \
  int main(int argc, char** argv) {                                       \
    before_toolkit();                                                     \
    const dotweaver::testing::TempDir settings("dotweaver_app_settings"); \
    dotweaver::testing::KeepSettingsIn(settings);                         \
    dotweaver::app::PrepareToolkitEnvironment();                          \
    dotweaver::app::DotweaverApplication app(argc, argv);                 \
    TestClass test;                                                       \
    return QTest::qExec(&test, argc, argv);                               \
  }
#define DOTWEAVER_APP_TEST_MAIN(TestClass) DOTWEAVER_APP_TEST_MAIN_AFTER(TestClass, [] {})
