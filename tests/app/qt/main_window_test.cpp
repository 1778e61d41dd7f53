#include <QLabel>
#include <QSignalSpy>
#include <chrono>
#include <thread>

#include "app_fixture.h"
#include "core/pass/drawing_run.h"

namespace dotweaver::testing {
namespace {

using platform::Key;

const QString kCropNote = QStringLiteral("Если изображение превышает 580х290, то обрезается");

}  // namespace

class MainWindowTest : public QObject, public AppFixture {
  Q_OBJECT

  bool wm_ = false;

  // Outer height under a window manager; client height where no frame exists.
  void CheckHeight(int outer, int client_without_frame) {
    if (wm_) {
      QTRY_COMPARE(form1().frameGeometry().height(), outer);
      QTRY_COMPARE_WITH_TIMEOUT(probe.OuterRect(form1().winId()).height(), outer,
                                kPlacementTimeoutMs);
    } else {
      QCOMPARE(form1().height(), client_without_frame);
      QCOMPARE(form1().frameGeometry(), form1().geometry());
    }
    QCOMPARE(form1().width(), 688);
  }

  // The state the window shows before any completed load.
  void CheckStartState() {
    CheckHeight(93, 68);
    QVERIFY(!control<QPushButton>("Button1")->isEnabled());
    QCOMPARE(control<QLabel>("Label3")->text(), kCropNote);
    QVERIFY(control<QLabel>("Label4")->text().isEmpty());
  }

 private slots:
  void initTestCase() { wm_ = probe.WindowManagerRunning(); }
  void init() { StartProgram(); }
  void cleanup() { StopProgram(); }

  void startUpState() {
    CheckStartState();
    QCOMPARE(form1().windowTitle(), QStringLiteral("Dotweaver v0.3"));
    // A window manager's frame moves the client once it is known.
    QTRY_COMPARE(form1().frameGeometry().topLeft(), QPoint(191, 104));
    QTRY_COMPARE_WITH_TIMEOUT(probe.OuterRect(form1().winId()).topLeft(), QPoint(191, 104),
                              kPlacementTimeoutMs);
    QVERIFY(form1().windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(
        !(form1().windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QCOMPARE(control<QLabel>("Label2")->text(),
             QStringLiteral("Горячие клавиши: Esc - остановить рисование; F2 - Приостановить "
                            "рисование; left CtrL + F2 - Продолжить рисовать."));
    QCOMPARE(control<QLabel>("Label1")->text(),
             QStringLiteral("Установите перекрестие на клетку выбора цвета, установите положение "
                            "рисунка, уменьшите толщину и увеличте интенсивность."));
    QCOMPARE(control<QPushButton>("Button1")->text(), QStringLiteral("Начать рисование"));
    QCOMPARE(control<QPushButton>("Button2")->text(), QStringLiteral("Загрузить рисунок"));
    QCOMPARE(control<QPushButton>("Button3")->text(),
             QStringLiteral("Показать перекрестие и рисунок"));
    QCOMPARE(control<QPushButton>("Button1")->geometry(), QRect(8, 88, 193, 25));
    QCOMPARE(control<QPushButton>("Button2")->geometry(), QRect(8, 32, 193, 25));
    QCOMPARE(control<QPushButton>("Button3")->geometry(), QRect(208, 88, 209, 25));
    QCOMPARE(control<QLabel>("Label3")->pos(), QPoint(216, 40));
    QCOMPARE(form1().font().pixelSize(), 11);
    // Cyrillic has glyphs in the chosen font.
    QVERIFY(QFontMetrics(form1().font()).inFont(QChar(0x0445)));
    qInfo("window font: %s", qPrintable(QFontInfo(form1().font()).family()));
    if (wm_) {
      // The start button is disabled, so the keyboard focus starts on the
      // load button, next in the tab order.
      QTRY_COMPARE(QApplication::focusWidget(), control<QPushButton>("Button2"));
      QTest::keyClick(&form1(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), control<QPushButton>("Button3"));
    }

    // The overlays exist hidden, nowhere on the screen.
    QVERIFY(!form2().isVisible());
    QVERIFY(!form3().isVisible());
    QVERIFY(!probe.Viewable(form2().winId()));
    QVERIFY(!probe.Viewable(form3().winId()));
    QCOMPARE(QPoint(form2().Left(), form2().Top()), QPoint(623, 222));
    QCOMPARE(QPoint(form3().Left(), form3().Top()), QPoint(729, 209));
    QCOMPARE(form2().size(), QSize(31, 31));
    QCOMPARE(form3().size(), QSize(10, 10));
  }

  void loadShowsThePictureAndTheOverlays() {
    const QString first =
        WritePicture(QStringLiteral("a_picture_with_a_name_long_enough_to_widen_the_label.bmp"),
                     SolidImage(5, 3, {255, 0, 0}));
    LoadThroughDialog(first);

    QCOMPARE(control<QLabel>("Label3")->text(), QStringLiteral("Файл: ") + first);
    // Sized to the text: widened to the right for the long path.
    QCOMPARE(control<QLabel>("Label3")->pos(), QPoint(216, 40));
    QVERIFY(control<QLabel>("Label3")->width() > 279);
    QCOMPARE(control<QLabel>("Label3")->size(), control<QLabel>("Label3")->sizeHint());
    QVERIFY(control<QPushButton>("Button1")->isEnabled());
    CheckHeight(150, 125);
    QVERIFY(form2().isVisible());
    QVERIFY(form3().isVisible());
    QCOMPARE(form3().size(), QSize(5, 3));
    QVERIFY(WaitViewable(form2()));
    QVERIFY(WaitViewable(form3()));
    QCOMPARE(ServerOrigin(form2()), QPoint(623, 222));
    QCOMPARE(ServerOrigin(form3()), QPoint(729, 209));

    // A second picture replaces the first; the dialog opens at the last path.
    const QString second =
        WritePicture(QStringLiteral("second.bmp"), SolidImage(7, 2, {0, 0, 255}));
    QString shown_at_open;
    LoadThroughDialog(second, &shown_at_open);
    QCOMPARE(shown_at_open, first);
    QCOMPARE(control<QLabel>("Label3")->text(), QStringLiteral("Файл: ") + second);
    QCOMPARE(form3().size(), QSize(7, 2));
    QTRY_COMPARE_WITH_TIMEOUT(probe.OuterRect(form3().winId()).size(), QSize(7, 2),
                              kPlacementTimeoutMs);
    QCOMPARE(ServerOrigin(form3()), QPoint(729, 209));
    CheckHeight(150, 125);
  }

  void failedLoadReportsAndKeepsTheState() {
    const QString good = WritePicture(QStringLiteral("good.bmp"), SolidImage(4, 4, {0, 255, 0}));
    LoadThroughDialog(good);
    QCOMPARE(form3().size(), QSize(4, 4));

    const QString broken = QString::fromStdString((dir / "broken.bmp").string());
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a bitmap");
    file.close();

    PictureModel scratch;
    const Result<> failed = ImportPicture(scratch, QFile::encodeName(broken).toStdString());
    QVERIFY(!failed);
    const QString expected = QString::fromStdString(failed.error().message);
    QString reported;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      reported = box->text();
      caption = box->windowTitle();
      icon = box->icon();
      box->button(QMessageBox::Ok)->click();
    });
    LoadThroughDialog(broken);

    QCOMPARE(reported, expected);
    QCOMPARE(caption, QApplication::applicationName());
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(control<QLabel>("Label3")->text(), QStringLiteral("Файл: ") + good);
    QVERIFY(control<QPushButton>("Button1")->isEnabled());
    CheckHeight(150, 125);
    QCOMPARE(form3().size(), QSize(4, 4));
    QCOMPARE(form1().controller().model().pixel_total, 16);
  }

  // Outside text (file names, messages) shows as it is, never as markup.
  void namesWithMarkupShowAsPlainText() {
    const QString name = WritePicture(QStringLiteral("<b>x<b>.bmp"), SolidImage(2, 2, {0, 0, 0}));
    LoadThroughDialog(name);
    QLabel* label = control<QLabel>("Label3");
    QCOMPARE(label->text(), QStringLiteral("Файл: ") + name);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()));

    Qt::TextFormat format = Qt::AutoText;
    QString reported;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      format = box->textFormat();
      reported = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    QTimer::singleShot(0, [] { app::ShowErrorReport(nullptr, QStringLiteral("<b>y</b>")); });
    QTRY_COMPARE(reported, QStringLiteral("<b>y</b>"));
    QCOMPARE(format, Qt::PlainText);
  }

  void cancelChangesNothing() {
    WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(control<QPushButton>("Button2"), Qt::LeftButton);

    CheckStartState();
    QVERIFY(!form2().isVisible());
    QVERIFY(!form3().isVisible());
    QCOMPARE(form1().controller().model().palette, PaletteTables{});
  }

  void showButtonBeforeAnyLoad() {
    QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);

    QVERIFY(WaitViewable(form2()));
    QCOMPARE(ServerOrigin(form2()), QPoint(623, 222));
    // The empty preview gives the picture window no area: nothing on screen.
    QCOMPARE(form3().size(), QSize(0, 0));
    QTest::qWait(100);
    QVERIFY(!probe.Viewable(form3().winId()));
    CheckStartState();

    // A load then gives it the picture's size and brings it on the screen.
    LoadThroughDialog(WritePicture(QStringLiteral("small.bmp"), SolidImage(3, 2, {0, 0, 0})));
    QVERIFY(WaitViewable(form3()));
    QCOMPARE(ServerOrigin(form3()), QPoint(729, 209));
    QTRY_COMPARE_WITH_TIMEOUT(probe.OuterRect(form3().winId()).size(), QSize(3, 2),
                              kPlacementTimeoutMs);
  }

  void exceptionFromAHandlerIsReported() {
    // A handler connected like the window's own, failing as a platform call
    // inside it would.
    QPushButton button(QStringLiteral("x"), &form1());
    QObject::connect(&button, &QPushButton::clicked,
                     [] { throw std::runtime_error("Disk on fire"); });
    button.setGeometry(600, 30, 40, 20);
    button.show();
    QString reported;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      reported = box->text();
      icon = box->icon();
      box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QTRY_COMPARE(reported, QStringLiteral("Disk on fire"));
    QCOMPARE(icon, QMessageBox::Critical);
    // The program goes on: the window still answers.
    WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(control<QPushButton>("Button2"), Qt::LeftButton);
    CheckStartState();
  }

  void timerStartsAPassOnlyWhileF2AndCtrlAreHeld() {
    LoadThroughDialog(WritePicture(QStringLiteral("dot.bmp"), SolidImage(1, 1, {0, 0, 0})));
    for (const std::set<Key>& keys :
         {std::set<Key>{}, {Key::F2}, {Key::Control}, {Key::Escape, Key::Control}}) {
      HoldUntilNextPoll(keys);
      QTest::qWait(3 * MainController::kTickIntervalMs);
      QCOMPARE(Presses(), 0);
      ReleaseKeys();
    }
    QVERIFY(form2().isVisible());

    // Released at the pass's first poll: exactly one pass, which selects the
    // colour and clicks the one pixel.
    HoldUntilNextPoll({Key::F2, Key::Control});
    QTRY_COMPARE(Presses(), 3);
    QTest::qWait(3 * MainController::kTickIntervalMs);
    QCOMPARE(Presses(), 3);
    QVERIFY(!form2().isVisible());
    QVERIFY(!form3().isVisible());
    QCOMPARE(control<QLabel>("Label4")->text(), QString::fromStdString(ProgressText(1, 1)));
  }

  void passIsNeverReenteredFromTheTimer() {
    LoadThroughDialog(WritePicture(QStringLiteral("dot.bmp"), SolidImage(1, 1, {0, 0, 0})));
    // A 1 by 1 picture: three clicks of four actions each in one pass.
    int actions = 0;
    int nested_presses = 0;
    HoldUntilNextPoll({Key::F2, Key::Control});
    OnPointerAction([&] {
      ++actions;
      // A tick inside the pass, with the gesture held, starts nothing, and
      // the real timer, falling due meanwhile, is not served until the pass
      // returns.
      HoldUntilNextPoll({Key::F2, Key::Control});
      const int before = Presses();
      form1().Timer1Timer();
      nested_presses += Presses() - before;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      if (actions == 12) ReleaseKeys();
    });
    QTRY_VERIFY(actions >= 12);
    QTest::qWait(3 * MainController::kTickIntervalMs);
    QCOMPARE(nested_presses, 0);
    QCOMPARE(actions, 12);
    QCOMPARE(Presses(), 3);
  }

  void overlaysAreOffTheScreenBeforeTheFirstAction() {
    LoadThroughDialog(WritePicture(QStringLiteral("pic.bmp"), SolidImage(20, 10, {0, 0, 0})));
    QVERIFY(WaitViewable(form2()));
    QVERIFY(WaitViewable(form3()));
    const XProbe::Window outer2 = probe.Outermost(form2().winId());
    const XProbe::Window outer3 = probe.Outermost(form3().winId());
    const QPoint anchor = ServerOrigin(form2()) + QPoint(15, 15);
    const QPoint origin = ServerOrigin(form3());
    QVERIFY(probe.TopWindowAt(anchor) == outer2);

    bool checked = false;
    OnPointerAction([&] {
      if (checked) return;
      checked = true;
      QVERIFY(!probe.Viewable(outer2));
      QVERIFY(!probe.Viewable(outer3));
      QVERIFY(!probe.Viewable(form2().winId()));
      QVERIFY(!probe.Viewable(form3().winId()));
      QVERIFY(probe.TopWindowAt(anchor) != outer2);
      QVERIFY(probe.TopWindowAt(origin) != outer3);
    });
    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    QVERIFY(checked);
    QCOMPARE(form1().controller().points().palette_anchor, (ScreenPoint{anchor.x(), anchor.y()}));
    QCOMPARE(form1().controller().points().picture_origin, (ScreenPoint{origin.x(), origin.y()}));
    QCOMPARE(control<QLabel>("Label4")->text(), QString::fromStdString(ProgressText(200, 200)));
  }

  void unconfirmedActionIsReportedOnceAndTheGestureRedrawsFromIt() {
    LoadThroughDialog(WritePicture(QStringLiteral("row.bmp"), SolidImage(3, 1, {0, 0, 0})));
    // The press on the second pixel is not confirmed: the colour button, its
    // cell and pixel 1 come first.
    const Error refused{ErrorCause::kButtonNotConfirmed, "Левая кнопка мыши не нажалась."};
    int downs = 0;
    input->Refuse(
        [&downs](const platform::InputCall& call) {
          return call.kind == platform::CallKind::ButtonDown && ++downs == 4;
        },
        refused);
    int boxes = 0;
    QString reported;
    int presses_while_open = -1;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      ++boxes;
      reported = box->text();
      // The gesture held while the box is open starts nothing.
      HoldUntilNextPoll({Key::F2, Key::Control});
      QTest::qWait(5 * MainController::kTickIntervalMs);
      presses_while_open = Presses();
      input->Refuse(nullptr, Error{});
      box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);

    QCOMPARE(boxes, 1);
    QCOMPARE(reported, QString::fromStdString(refused.message));
    QCOMPARE(presses_while_open, 4);
    QVERIFY(!input->button_down());
    QCOMPARE(control<QLabel>("Label4")->text(), QString::fromStdString(ProgressText(1, 3)));

    // Still held once the box is closed, the gesture redraws from pixel 2.
    QTRY_COMPARE(form1().controller().run().state, RunState::kGo);
    QCOMPARE(form1().controller().run().pixels_done, 3);
    QCOMPARE(Presses(), 4 + 4);
    QCOMPARE(control<QLabel>("Label4")->text(), QString::fromStdString(ProgressText(3, 3)));
    QTest::qWait(3 * MainController::kTickIntervalMs);
    QCOMPARE(boxes, 1);
    QCOMPARE(Presses(), 8);
  }
};

}  // namespace dotweaver::testing

DOTWEAVER_APP_TEST_MAIN(dotweaver::testing::MainWindowTest)
#include "main_window_test.moc"
