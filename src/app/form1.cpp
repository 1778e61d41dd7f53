#include "app/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/application.h"
#include "app/form2.h"
#include "app/form3.h"
#include "app/window_font.h"
#include "app/window_system.h"

namespace dotweaver::app {
namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                  const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(left, top, width, height);
  // Labels size themselves to their text; a longer text widens them to the right.
  if (!text.isEmpty()) label->adjustSize();
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(left, top, width, height);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TForm1::TForm1(platform::InputBackend& input) : QWidget(nullptr), input_(input) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Dotweaver v0.3"));
  // Title bar with the system menu and the close button only; no minimize,
  // no maximize; fixed size; above other applications' windows.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setFont(WindowFont());
  CreateControls();
  move(kInitialLeft, kInitialTop);
  FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::CreateControls() {
  Label2 = MakeLabel(this, "Label2", 8, 8, 589, 13,
                     QStringLiteral("Горячие клавиши: Esc - остановить рисование; F2 - "
                                    "Приостановить рисование; left CtrL + F2 - Продолжить "
                                    "рисовать."));
  Button2 = MakeButton(this, "Button2", 8, 32, 193, 25, QStringLiteral("Загрузить рисунок"));
  Label3 = MakeLabel(this, "Label3", 216, 40, 279, 13,
                     QStringLiteral("Если изображение превышает 580х290, то обрезается"));
  Label1 = MakeLabel(this, "Label1", 8, 64, 666, 13,
                     QStringLiteral("Установите перекрестие на клетку выбора цвета, установите "
                                    "положение рисунка, уменьшите толщину и увеличте "
                                    "интенсивность."));
  Button1 = MakeButton(this, "Button1", 8, 88, 193, 25, QStringLiteral("Начать рисование"));
  Button1->setEnabled(false);
  Button3 = MakeButton(this, "Button3", 208, 88, 209, 25,
                       QStringLiteral("Показать перекрестие и рисунок"));
  Label4 = MakeLabel(this, "Label4", 432, 96, 3, 13, QString());

  // Tab order 0, 1, 2: start, load, show.
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Button3);

  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

  OpenDialog1 = new QFileDialog(this);
  OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
  // The toolkit's own dialog, the same on every desktop, which the user (and
  // a test) can answer by typing a path and Enter.
  OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
  OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
  // Like the platform's default open dialog, a typed name need not exist; the
  // loader then reports it.
  OpenDialog1->setFileMode(QFileDialog::AnyFile);
  OpenDialog1->setNameFilter(QStringLiteral("BMP (*.bmp)"));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTimerIntervalMs);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  Timer1->start();
}

void TForm1::SetOverlays(TForm2* form2, TForm3* form3) {
  form2_ = form2;
  form3_ = form3;
}

void TForm1::FormCreate() {
  // The controller owns the two pictures.
  controller_ = std::make_unique<MainController>(*this, *this, input_);
  SetOuterHeight(kStartHeight);
}

void TForm1::FormDestroy() {
  Timer1->stop();
  controller_.reset();
}

void TForm1::Button2Click() { controller_->LoadPicture(); }
void TForm1::Button1Click() { controller_->StartDrawing(); }
void TForm1::Button3Click() { controller_->ShowOverlays(); }
void TForm1::Timer1Timer() {
  controller_->Tick();
  FitOuterHeight();
}

void TForm1::KeepOverlaysOnTop() {
  if (form2_ != nullptr) form2_->KeepOnTop();
  if (form3_ != nullptr) form3_->KeepOnTop();
}

std::optional<std::filesystem::path> TForm1::AskPictureFile(
    const std::filesystem::path& last_file) {
  // File names cross the boundary in the file system's own encoding.
  if (!last_file.empty()) OpenDialog1->selectFile(QFile::decodeName(last_file.c_str()));
  if (OpenDialog1->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = OpenDialog1->selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(files.first()).toStdString());
}

void TForm1::SetFileLabel(const std::string& text) {
  Label3->setText(QString::fromStdString(text));
  Label3->adjustSize();
}

void TForm1::EnableStart() { Button1->setEnabled(true); }

void TForm1::SetLoadedHeight() { SetOuterHeight(kLoadedHeight); }

void TForm1::ShowOverlays() {
  form2_->Show();
  form3_->Show();
  form3_->Repaint();
}

void TForm1::ReportError(const std::string& message) {
  ShowErrorReport(this, QString::fromStdString(message));
}

ScreenPoint TForm1::PictureWindowPosition() { return {form3_->Left(), form3_->Top()}; }

ScreenPoint TForm1::CrosshairWindowPosition() { return {form2_->Left(), form2_->Top()}; }

Result<> TForm1::HideOverlays() {
  if (HideFromScreen({form2_, form3_}, kHideTimeoutMs)) return Ok();
  ShowOverlays();
  return Error{ErrorCause::kOverlaysNotHidden,
               "Перекрестие и рисунок не скрылись с экрана, поэтому рисование не начато."};
}

void TForm1::ShowProgress(const std::string& text) {
  const QRect before = Label4->geometry();
  Label4->setText(QString::fromStdString(text));
  Label4->adjustSize();
  // No event loop runs during a pass: paint now and send it out now. Only the
  // label changed, so only its old and new area is painted again: a whole
  // window costs milliseconds, and a pass makes one of these per click.
  repaint(before.united(Label4->geometry()));
  FlushDisplay();
}

void TForm1::SetOuterHeight(int height) {
  outer_height_ = height;
  FitOuterHeight();
}

void TForm1::FitOuterHeight() {
  int frame = frameGeometry().height() - geometry().height();
  if (frame <= 0) frame = kAssumedFrameHeight;
  const QSize wanted(kClientWidth, outer_height_ - frame);
  if (size() != wanted || minimumSize() != wanted || maximumSize() != wanted) {
    setFixedSize(wanted);
  }
}

bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      // A window manager's frame becomes known some time after the show.
      FitOuterHeight();
      break;
    default:
      break;
  }
  return handled;
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  // Closing the main window ends the program, overlays shown or not.
  QCoreApplication::quit();
}

}  // namespace dotweaver::app
