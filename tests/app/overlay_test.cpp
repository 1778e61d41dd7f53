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

  // Where the overlay really stands and where it says it stands agree.
  void CheckPlaced(app::OverlayWindow& w, QPoint expected) {
    QCOMPARE(QPoint(w.Left(), w.Top()), expected);
    QTRY_COMPARE(ServerOrigin(w), expected);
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
};

}  // namespace dotweaver::testing

DOTWEAVER_APP_TEST_MAIN(dotweaver::testing::OverlayTest)
#include "overlay_test.moc"
