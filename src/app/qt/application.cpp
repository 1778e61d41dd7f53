#include "app/qt/application.h"

#include <QMessageBox>
#include <exception>

#include "app/qt/window_system.h"

namespace dotweaver::app {

void PrepareToolkitEnvironment() {
  ChooseToolkitPlatform();
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // Either of these still scales the windows with high-DPI scaling off.
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

DotweaverApplication::DotweaverApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool DotweaverApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowErrorReport(activeWindow(), QString::fromUtf8(e.what()));
  } catch (...) {
    ShowErrorReport(activeWindow(), QStringLiteral("Unknown exception"));
  }
  return false;
}

namespace {

int ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& name,
                const QString& message, QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
  QMessageBox box(icon, QApplication::applicationName(), QString(), buttons, parent);
  // Messages quote file names and other outside text: never as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(message);
  box.setObjectName(name);
  // In the stay-on-top layer of a window manager, like the overlays, so that
  // a box opened later covers them even with no parent to be transient for.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  if (buttons & QMessageBox::No) box.setDefaultButton(QMessageBox::No);
  return box.exec();
}

}  // namespace

void ShowErrorReport(QWidget* parent, const QString& message) {
  ShowMessage(parent, QMessageBox::Critical, QStringLiteral("ErrorReport"), message);
}

void ShowInformation(QWidget* parent, const QString& message) {
  ShowMessage(parent, QMessageBox::Information, QStringLiteral("Information"), message);
}

bool AskQuestion(QWidget* parent, const QString& question) {
  return ShowMessage(parent, QMessageBox::Question, QStringLiteral("Question"), question,
                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace dotweaver::app
