#include "app/qt/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/qt/application.h"
#include "app/qt/form2.h"
#include "app/qt/form3.h"
#include "app/qt/picture_offer.h"
#include "app/qt/run_choice_settings.h"
#include "app/qt/run_menu.h"
#include "app/qt/window_font.h"
#include "app/qt/window_system.h"
#include "core/front_end/main_run_choices.h"
#include "core/front_end/overlay_hiding.h"
#include "core/front_end/scaled_layout.h"

namespace dotweaver::app {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void PlaceControl(QWidget& widget, const layout::ControlSpec& control, DisplayScale scale) {
  const layout::ClientRect rect = layout::ScaledRect(scale, control.rect);
  widget.setGeometry(rect.left, rect.top, rect.width, rect.height);
}

QLabel* MakeLabel(QWidget* parent, std::string_view name, DisplayScale scale) {
  const layout::ControlSpec& control = layout::MainControl(name);
  auto* label = new QLabel(parent);
  // Labels show file names and messages from outside: never as markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(FromUtf8(control.text));
  label->setObjectName(FromUtf8(control.name));
  PlaceControl(*label, control, scale);
  // Labels size themselves to their text; a longer text widens them to the right.
  if (!control.text.empty()) label->adjustSize();
  return label;
}

QPushButton* MakeButton(QWidget* parent, std::string_view name, DisplayScale scale) {
  const layout::ControlSpec& control = layout::MainControl(name);
  auto* button = new QPushButton(FromUtf8(control.text), parent);
  button->setObjectName(FromUtf8(control.name));
  PlaceControl(*button, control, scale);
  button->setAutoDefault(false);
  button->setEnabled(control.starts_enabled);
  return button;
}

// An overlay as a pass hides it; `show_again` shows it in front, painted.
class QtHidingOverlay : public HidingOverlay {
 public:
  QtHidingOverlay(OverlayWindow& window, std::function<void()> show_again)
      : window_(window), show_again_(std::move(show_again)) {}
  bool IsShown() override { return window_.isVisible(); }
  void KeepScreenPosition() override { window_.KeepScreenPosition(); }
  void ShowAgain() override { show_again_(); }

 private:
  OverlayWindow& window_;
  std::function<void()> show_again_;
};

}  // namespace

TForm1::TForm1(platform::InputBackend& input, platform::ScreenReader* screen,
               const RunChoiceOverrides& overrides)
    : QWidget(nullptr),
      input_(input),
      screen_(screen),
      overrides_(overrides),
      desktop_scale_(DesktopScaleOf(input)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(FromUtf8(layout::kMainWindowTitle));
  // Title bar with the system menu and the close button only; no minimize,
  // no maximize; fixed size; above other applications' windows.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setFont(WindowFont(desktop_scale_));
  CreateControls();
  const ScreenPoint origin = input_.PrimaryScreenOrigin();
  const ScreenPoint position = layout::ScaledPoint(desktop_scale_, layout::kMainWindowPosition);
  move(origin.x + position.x, origin.y + position.y);
  FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::CreateControls() {
  Label2 = MakeLabel(this, "Label2", desktop_scale_);
  Button2 = MakeButton(this, "Button2", desktop_scale_);
  Label3 = MakeLabel(this, "Label3", desktop_scale_);
  Label1 = MakeLabel(this, "Label1", desktop_scale_);
  Button1 = MakeButton(this, "Button1", desktop_scale_);
  Button3 = MakeButton(this, "Button3", desktop_scale_);
  Label4 = MakeLabel(this, "Label4", desktop_scale_);

  std::vector<std::pair<int32_t, QWidget*>> tab_stops;
  for (const layout::ControlSpec& control : layout::kMainControls) {
    if (control.tab_order == layout::kNoTabStop) continue;
    tab_stops.emplace_back(control.tab_order, findChild<QWidget*>(FromUtf8(control.name)));
  }
  std::sort(tab_stops.begin(), tab_stops.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < tab_stops.size(); ++i) {
    setTabOrder(tab_stops[i - 1].second, tab_stops[i].second);
  }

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
  OpenDialog1->setNameFilters(PictureNameFilters());
  setAcceptDrops(true);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(MainController::kTickIntervalMs);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  Timer1->start();

  RunMenu = new QMenu(this);
  RunMenu->setObjectName(QStringLiteral("RunMenu"));
  // The Menu key reaches contextMenuEvent by itself; Shift+F10, the other
  // key that opens a context menu, does not.
  auto* menu_key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
  menu_key->setObjectName(QStringLiteral("RunMenuShortcut"));
  connect(menu_key, &QShortcut::activated, this, [this] {
    QWidget* focus = focusWidget();
    QWidget* at = focus != nullptr ? focus : this;
    ShowRunMenu(at->mapToGlobal(at->rect().center()));
  });
}

void TForm1::SetOverlays(TForm2* form2, TForm3* form3) {
  form2_ = form2;
  form3_ = form3;
  ScaleOverlays();
}

void TForm1::ScaleOverlays() {
  const DisplayScale scale = controller_->pass_options().scale;
  if (form2_ != nullptr) form2_->SetScale(scale);
  if (form3_ != nullptr) form3_->SetScale(scale, EditorOf(controller_->model()).brush);
}

void TForm1::FormCreate() {
  // The controller owns the two pictures.
  controller_ = std::make_unique<MainController>(*this, *this, input_);
  choices_ = StartingRunChoices(ReadStoredRunChoices(), overrides_);
  ApplyRunChoices(*controller_, choices_, screen_);
  SetOuterHeight(layout::ScaledLength(desktop_scale_, layout::kMainStartHeight));
}

void TForm1::FormDestroy() {
  Timer1->stop();
  controller_.reset();
}

void TForm1::Button2Click() { controller_->LoadPicture(); }
void TForm1::Button1Click() { controller_->StartDrawing(); }
void TForm1::Button3Click() { controller_->ShowOverlays(); }
void TForm1::Timer1Timer() {
  // An open pop-up menu holds the pointer: a pass begun under it would click
  // the menu, and an overlay raised would cover it.
  if (QApplication::activePopupWidget() == nullptr) controller_->Tick();
  FitOuterHeight();
}

void TForm1::PasteFromClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data != nullptr) {
    if (std::optional<std::filesystem::path> file = FirstLocalFile(*data)) {
      controller_->LoadPictureFrom(*file);
      return;
    }
  }
  const std::vector<uint8_t> picture =
      data != nullptr ? EncodedPicture(*data) : std::vector<uint8_t>{};
  controller_->PastePicture(picture);
}

void TForm1::ShowRunMenu(const QPoint& global) {
  FillRunMenu(*RunMenu, RunMenuItems(choices_, controller_->CanResume()),
              [this](const std::string& id) { ChooseRunItem(id); });
  RunMenu->popup(global);
}

void TForm1::ChooseRunItem(const std::string& id) {
  const std::vector<RunMenuItem> items = RunMenuItems(choices_, controller_->CanResume());
  const auto item =
      std::find_if(items.begin(), items.end(), [&id](const RunMenuItem& i) { return i.id == id; });
  const auto choose = [this, id] {
    dotweaver::ChooseRunItem(id, choices_, *controller_, screen_, WriteStoredRunChoices);
    ScaleOverlays();
  };
  // An acting item clicks, reads the screen or opens dialogs: only once the
  // menu has let the pointer and the keyboard go.
  if (item != items.end() && item->kind == RunMenuItemKind::kAction) {
    QMetaObject::invokeMethod(this, choose, Qt::QueuedConnection);
  } else {
    choose();
  }
}

void TForm1::KeepOverlaysOnTop() {
  // Our dialogs share the overlays' layer under a window manager; a raise
  // while one is open would cover it.
  if (QApplication::activeModalWidget() != nullptr) return;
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

void TForm1::SetLoadedHeight() {
  SetOuterHeight(layout::ScaledLength(desktop_scale_, layout::kMainLoadedHeight));
}

void TForm1::ShowOverlays() {
  form2_->Show();
  form3_->Show();
  form3_->Repaint();
}

void TForm1::ReportError(const std::string& message) {
  ShowErrorReport(this, QString::fromStdString(message));
}

void TForm1::ShowPassOutcome(const std::string& text) {
  // Also one line on standard output, for a script that started the program.
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
  const QString shown = QString::fromStdString(text);
  if (layout::PassOutcomeFitsLabel(
          layout::UnscaledLength(desktop_scale_, Label4->fontMetrics().horizontalAdvance(shown)))) {
    ShowProgress(text);
    return;
  }
  app::ShowInformation(this, shown);
}

std::optional<std::filesystem::path> TForm1::AskEditorFile(EditorFileDialog dialog) {
  QFileDialog files(this);
  files.setObjectName(QStringLiteral("EditorDialog"));
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.setNameFilters({QStringLiteral("Редактор (*.json)"), QStringLiteral("Все файлы (*)")});
  if (dialog == EditorFileDialog::kSave) {
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setDefaultSuffix(QStringLiteral("json"));
  } else {
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::ExistingFile);
  }
  if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(files.selectedFiles().first()).toStdString());
}

void TForm1::ShowInformation(const std::string& text) {
  app::ShowInformation(this, QString::fromStdString(text));
}

bool TForm1::AskYesNo(const std::string& question) {
  return AskQuestion(this, QString::fromStdString(question));
}

void TForm1::PreviewChanged() {
  ScaleOverlays();
  if (form3_ != nullptr && form3_->isVisible()) form3_->Repaint();
}

ScreenPoint TForm1::PictureWindowPosition() { return form3_->ScreenPosition(); }

ScreenPoint TForm1::CrosshairWindowPosition() { return form2_->ScreenPosition(); }

Result<> TForm1::HideOverlays() {
  QtHidingOverlay crosshair(*form2_, [this] { form2_->Show(); });
  QtHidingOverlay picture(*form3_, [this] {
    form3_->Show();
    form3_->Repaint();
  });
  return HideOverlaysOrRestore(crosshair, picture, [this] {
    return HideFromScreen({form2_, form3_}, layout::kOverlayHideLimitMs);
  });
}

std::optional<ScreenRect> TForm1::MainWindowRect() {
  const std::optional<QRect> outer = OuterRectNow(*this);
  if (!outer) return std::nullopt;
  const ScreenPoint origin = input_.PrimaryScreenOrigin();
  const int32_t left = outer->left() - origin.x;
  const int32_t top = outer->top() - origin.y;
  return ScreenRect{left, top, left + outer->width(), top + outer->height()};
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
  if (frame <= 0) frame = layout::ScaledLength(desktop_scale_, layout::kAssumedFrameHeight);
  const QSize wanted(layout::ScaledLength(desktop_scale_, layout::kMainClientWidth),
                     outer_height_ - frame);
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

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (FirstLocalFile(*event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  std::optional<std::filesystem::path> file = FirstLocalFile(*event->mimeData());
  if (!file) return;
  event->acceptProposedAction();
  // The drag's source waits until the drop returns, and a failed load waits
  // for its error box to be closed: the load runs once the drop is over.
  QMetaObject::invokeMethod(
      this, [this, path = *file] { controller_->LoadPictureFrom(path); }, Qt::QueuedConnection);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // The buttons pass on keys they do not use, so this is seen wherever the
  // focus is in the window.
  if (event->matches(QKeySequence::Paste)) {
    PasteFromClipboard();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  // From the keyboard the pointer may be anywhere: the menu opens by the
  // control that has the focus, as Shift+F10 opens it.
  QPoint at = event->globalPos();
  if (event->reason() == QContextMenuEvent::Keyboard) {
    QWidget* focus = focusWidget();
    QWidget* widget = focus != nullptr ? focus : this;
    at = widget->mapToGlobal(widget->rect().center());
  }
  ShowRunMenu(at);
  event->accept();
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  // Closing the main window ends the program, overlays shown or not.
  QCoreApplication::quit();
}

}  // namespace dotweaver::app
