#include <QLabel>
#include <algorithm>
#include <stdexcept>

#include "app/qt/window_system.h"
#include "app_fixture.h"

namespace dotweaver::testing {

class OverlayTest : public QObject, public AppFixture {
  Q_OBJECT

  app::OverlayWindow& Overlay(int which) {
    return which == 2 ? static_cast<app::OverlayWindow&>(form2()) : form3();
  }

  // Presses the left button at `grab` (screen), moves by `steps` and releases
  // at the last point, with the real pointer.
  void DragWithPointer(QPoint grab, const std::vector<QPoint>& steps) {
    probe.MovePointer(grab);
    QTRY_COMPARE(QCursor::pos(), grab);
    probe.PressLeft();
    QTest::qWait(30);
    for (QPoint p : steps) {
      probe.MovePointer(p);
      QTRY_COMPARE(QCursor::pos(), p);
      QTest::qWait(30);
    }
    probe.ReleaseLeft();
    QTest::qWait(50);
  }

  QPushButton* Button(const char* name) { return control<QPushButton>(name); }

  // Whether the outermost window of `w` lies above both overlays' in the
  // root's stacking order.
  bool AboveOverlays(QWidget& w) {
    const std::vector<XProbe::Window> order = probe.StackingOrder();
    auto level = [&](QWidget& of) {
      return std::find(order.begin(), order.end(), probe.Outermost(of.winId())) - order.begin();
    };
    return level(w) > level(form2()) && level(w) > level(form3());
  }

  // Where the overlay really stands and where it says it stands agree.
  void CheckPlaced(app::OverlayWindow& w, QPoint expected) {
    QCOMPARE(QPoint(w.Left(), w.Top()), expected);
    QTRY_COMPARE_WITH_TIMEOUT(ServerOrigin(w), expected, kPlacementTimeoutMs);
  }

 private slots:
  void init() {
    StartProgram();
    // Neighbouring pixels differ, so any scaling or offset shows.
    Image pattern(40, 30);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        pattern.set_pixel(x, y,
                          {static_cast<uint8_t>(51 * (x % 6)), static_cast<uint8_t>(51 * (y % 6)),
                           static_cast<uint8_t>(51 * ((x + y) % 2))});
      }
    }
    LoadThroughDialog(WritePicture(QStringLiteral("pic.bmp"), pattern));
    QVERIFY(WaitViewable(form2()));
    QVERIFY(WaitViewable(form3()));
  }
  void cleanup() { StopProgram(); }

  void dragMovesTheWindow_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("crosshair") << 2;
    QTest::newRow("picture") << 3;
  }
  void dragMovesTheWindow() {
    QFETCH(int, which);
    app::OverlayWindow& w = Overlay(which);
    const QPoint start(w.Left(), w.Top());
    const QPoint grab = start + QPoint(7, 9);

    // Small steps, then a jump far outside the window: it keeps following.
    DragWithPointer(grab, {grab + QPoint(3, 2), grab + QPoint(40, 25), grab + QPoint(-300, 400)});
    QVERIFY(!w.drag().dragging());
    CheckPlaced(w, start + QPoint(-300, 400));

    // Released: moving over the window again leaves it where it is.
    const QPoint over = start + QPoint(-300, 400) + QPoint(5, 5);
    probe.MovePointer(over);
    QTRY_COMPARE(QCursor::pos(), over);
    probe.MovePointer(over + QPoint(10, 10));
    QTest::qWait(100);
    CheckPlaced(w, start + QPoint(-300, 400));

    // A press and release without motion leaves it too.
    DragWithPointer(over, {});
    CheckPlaced(w, start + QPoint(-300, 400));
  }

  void overlaysShowTheCrossAndThePicturePixelForPixel() {
    // Lime with red row 15 and red column 15, edge to edge.
    QImage cross(31, 31, QImage::Format_RGB32);
    for (int y = 0; y < 31; ++y) {
      for (int x = 0; x < 31; ++x) {
        cross.setPixel(x, y, (x == 15 || y == 15) ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
      }
    }
    // Painting follows the show; compare once it has reached the screen.
    QTRY_COMPARE(probe.Grab(QRect(ServerOrigin(form2()), QSize(31, 31))), cross);

    // The reduced picture 1:1 at the window's top-left, nothing else.
    QCOMPARE(form3().size(), QSize(40, 30));
    const QImage preview = app::ToQImage(form1().controller().model().preview);
    QCOMPARE(preview.pixel(1, 2), qRgb(51, 102, 51));
    QTRY_COMPARE(probe.Grab(QRect(ServerOrigin(form3()), QSize(40, 30))), preview);
  }

  void overlaysStayAboveALaterWindow() {
    const XProbe::Window later = probe.MapWindowOver(QRect(500, 150, 500, 300));
    QTRY_VERIFY(probe.Viewable(later));
    const QPoint anchor = ServerOrigin(form2()) + QPoint(15, 15);
    const QPoint origin = ServerOrigin(form3()) + QPoint(1, 1);
    QTRY_COMPARE(probe.TopWindowAt(anchor), probe.Outermost(form2().winId()));
    QTRY_COMPARE(probe.TopWindowAt(origin), probe.Outermost(form3().winId()));
    probe.DestroyWindow(later);
  }

  void passTakesTheRealPositionsAfterHideShowAndDrag() {
    auto* start_button = form1().findChild<QPushButton*>(QStringLiteral("Button1"));
    auto* show_button = form1().findChild<QPushButton*>(QStringLiteral("Button3"));
    auto check_pass = [&] {
      const QPoint anchor = ServerOrigin(form2()) + QPoint(15, 15);
      const QPoint origin = ServerOrigin(form3());
      QTest::mouseClick(start_button, Qt::LeftButton);
      QCOMPARE(form1().controller().points().palette_anchor, (ScreenPoint{anchor.x(), anchor.y()}));
      QCOMPARE(form1().controller().points().picture_origin, (ScreenPoint{origin.x(), origin.y()}));
      QVERIFY(!form2().isVisible());
      QVERIFY(!form3().isVisible());
    };

    check_pass();  // at the initial positions
    QCOMPARE(form1().controller().points().picture_origin, (ScreenPoint{729, 209}));

    // Shown again, the overlays stand where they were.
    QTest::mouseClick(show_button, Qt::LeftButton);
    QVERIFY(WaitViewable(form2()));
    QVERIFY(WaitViewable(form3()));
    CheckPlaced(form2(), {623, 222});
    CheckPlaced(form3(), {729, 209});

    DragWithPointer(QPoint(735, 215), {QPoint(835, 415)});
    DragWithPointer(QPoint(630, 230), {QPoint(530, 530)});
    CheckPlaced(form3(), {829, 409});
    CheckPlaced(form2(), {523, 522});
    check_pass();

    // Hidden by the pass, shown and dragged once more.
    QTest::mouseClick(show_button, Qt::LeftButton);
    QVERIFY(WaitViewable(form2()));
    QVERIFY(WaitViewable(form3()));
    CheckPlaced(form3(), {829, 409});
    CheckPlaced(form2(), {523, 522});
    DragWithPointer(QPoint(830, 410), {QPoint(230, 610)});
    CheckPlaced(form3(), {229, 609});
    check_pass();
    QCOMPARE(form1().controller().points().picture_origin, (ScreenPoint{229, 609}));
  }

  void passTakesWhereTheWindowManagerPutTheWindow() {
    // Hidden by a pass, told to stand far off every monitor, shown again: a
    // window manager puts it back on the screen by itself.
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    form3().SetLeft(-3000);
    form3().SetTop(-3000);
    QTest::mouseClick(Button("Button3"), Qt::LeftButton);
    QVERIFY(WaitViewable(form3()));
    QTest::qWait(200);
    const ScreenPoint real = ServerScreenPoint(form3());
    if (probe.WindowManagerRunning()) {
      QVERIFY(real.x > -3000 && real.y > -3000);
    } else {
      QCOMPARE(real, (ScreenPoint{-3000, -3000}));
    }

    // Moved by the manager while shown, too.
    form2().SetTop(5000);
    QTest::qWait(200);
    const ScreenPoint cross = ServerScreenPoint(form2());

    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    QCOMPARE(form1().controller().points().picture_origin, real);
    QCOMPARE(form1().controller().points().palette_anchor,
             (ScreenPoint{cross.x + 15, cross.y + 15}));

    // Shown again, both stand where they were at the pass.
    QTest::mouseClick(Button("Button3"), Qt::LeftButton);
    QVERIFY(WaitViewable(form2()));
    QVERIFY(WaitViewable(form3()));
    QTRY_COMPARE_WITH_TIMEOUT(ServerScreenPoint(form3()), real, kPlacementTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(ServerScreenPoint(form2()), cross, kPlacementTimeoutMs);
    QCOMPARE((ScreenPoint{form3().Left(), form3().Top()}), real);
  }

  void overlaysThatStayOnTheScreenStopThePass() {
    DragWithPointer(QPoint(735, 215), {QPoint(635, 415)});
    const QPoint cross = ServerOrigin(form2());
    const QPoint picture = ServerOrigin(form3());
    QCOMPARE(picture, QPoint(629, 409));

    QString reported;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      reported = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    app::KeepFramesViewableForTesting(true);
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    app::KeepFramesViewableForTesting(false);

    QCOMPARE(reported, QString::fromUtf8(layout::kOverlaysNotHiddenMessage.data(),
                                         layout::kOverlaysNotHiddenMessage.size()));
    // Nothing was clicked and nothing of the run changed.
    QCOMPARE(Presses(), 0);
    QCOMPARE(form1().controller().run().state, RunState::kNone);
    QCOMPARE(form1().controller().points().picture_origin, (ScreenPoint{0, 0}));
    QVERIFY(control<QLabel>("Label4")->text().isEmpty());
    // Both are back where they stood.
    QVERIFY(WaitViewable(form2()));
    QVERIFY(WaitViewable(form3()));
    QTRY_COMPARE_WITH_TIMEOUT(ServerOrigin(form2()), cross, kPlacementTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(ServerOrigin(form3()), picture, kPlacementTimeoutMs);
    QCOMPARE(QPoint(form3().Left(), form3().Top()), picture - origin);

    // The next pass, with the frames gone in time, draws from there.
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    QCOMPARE(form1().controller().points().picture_origin, (ScreenPoint{629, 409}));
    QVERIFY(Presses() > 0);
  }

  void overlaysKeepOutOfTaskBarsAndPagers() {
    auto check = [&] {
      for (QWidget* w : {static_cast<QWidget*>(&form2()), static_cast<QWidget*>(&form3())}) {
        const QStringList state = probe.NetWmState(w->winId());
        QVERIFY2(state.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")),
                 qPrintable(state.join(' ')));
        QVERIFY2(state.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")),
                 qPrintable(state.join(' ')));
        QVERIFY(state.contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
        // A utility window first: managers keep those out of window switchers.
        const QStringList type = probe.NetWmWindowType(w->winId());
        QVERIFY2(!type.isEmpty() && type.first() == QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY"),
                 qPrintable(type.join(' ')));
      }
    };
    check();
    // A manager forgets the state of a hidden window: shown again after a
    // pass, they still keep out.
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    QTest::mouseClick(Button("Button3"), Qt::LeftButton);
    QVERIFY(WaitViewable(form2()));
    QVERIFY(WaitViewable(form3()));
    QTest::qWait(100);
    check();
    // The main window stays in them.
    QVERIFY(
        !probe.NetWmState(form1().winId()).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
  }

  void ticksLeaveOurDialogsAboveTheOverlays_data() {
    QTest::addColumn<int>("dialog");
    QTest::newRow("file dialog") << 0;
    QTest::newRow("error box of a load") << 1;
    QTest::newRow("error box of an exception") << 2;
    // As when no window of ours is active when the report opens.
    QTest::newRow("error box without a parent") << 3;
  }
  void ticksLeaveOurDialogsAboveTheOverlays() {
    QFETCH(int, dialog);
    // Seen while the dialog is open, at its show and after the timer has
    // ticked a few times; -1 until then.
    int above_at_show = -1;
    int above_after_ticks = -1;
    auto check = [&](QWidget* w) {
      QVERIFY(QTest::qWaitFor([&] { return probe.Viewable(probe.Outermost(w->winId())); }));
      QTest::qWait(200);
      above_at_show = AboveOverlays(*w);
      QTest::qWait(6 * MainController::kTickIntervalMs);
      above_after_ticks = AboveOverlays(*w);
    };
    if (dialog == 0) {
      WhenModal<QFileDialog>([&](QFileDialog* d) {
        check(d);
        d->reject();
      });
      QTest::mouseClick(Button("Button2"), Qt::LeftButton);
    } else if (dialog == 1) {
      WhenModal<QMessageBox>([&](QMessageBox* box) {
        check(box);
        box->button(QMessageBox::Ok)->click();
      });
      LoadThroughDialog(QString::fromStdString((dir / "missing.bmp").string()));
    } else if (dialog == 3) {
      WhenModal<QMessageBox>([&](QMessageBox* box) {
        check(box);
        box->button(QMessageBox::Ok)->click();
      });
      QTimer::singleShot(0, [] { app::ShowErrorReport(nullptr, QStringLiteral("Disk on fire")); });
    } else {
      QPushButton thrower(QStringLiteral("x"), &form1());
      QObject::connect(&thrower, &QPushButton::clicked,
                       [] { throw std::runtime_error("Disk on fire"); });
      thrower.setGeometry(600, 30, 40, 20);
      thrower.show();
      WhenModal<QMessageBox>([&](QMessageBox* box) {
        check(box);
        box->button(QMessageBox::Ok)->click();
      });
      QTest::mouseClick(&thrower, Qt::LeftButton);
    }
    QTRY_VERIFY(above_after_ticks != -1);
    QCOMPARE(above_at_show, 1);
    QCOMPARE(above_after_ticks, 1);
    // Closed, the upkeep raises the overlays again.
    const XProbe::Window later = probe.MapWindowOver(QRect(500, 150, 500, 300));
    QTRY_VERIFY(probe.Viewable(later));
    QTRY_COMPARE(probe.TopWindowAt(ServerOrigin(form3()) + QPoint(1, 1)),
                 probe.Outermost(form3().winId()));
    probe.DestroyWindow(later);
  }
};

}  // namespace dotweaver::testing

DOTWEAVER_APP_TEST_MAIN(dotweaver::testing::OverlayTest)
#include "overlay_test.moc"
