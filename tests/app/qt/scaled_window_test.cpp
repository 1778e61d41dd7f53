// The windows on an X desktop at 125 %: Xft.dpi 120 in the screen's X
// resources from before the program connects, so that the toolkit sees it
// too, and the desktop's scale read from them as the X11 input reads it. The
// main window stands where and as large as a 96-dpi window at that scale;
// the overlays follow the passes' scale, also when the run menu changes it.
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "app_fixture.h"
#include "platform/x11/x11_desktop_scale.h"

namespace dotweaver::testing {
namespace {

constexpr const char* kResources = "Xft.dpi:\t120\n";

}  // namespace

class ScaledWindowTest : public QObject, public AppFixture {
  Q_OBJECT

  bool wm_ = false;

  int Scaled(int length) { return layout::ScaledLength(desktop_scale, length); }

  QMenu* Menu() { return form1().findChild<QMenu*>(QStringLiteral("RunMenu")); }

  // Chooses the run menu's item `id` with the real pointer: a right-click on
  // the main window, then a click on the item.
  void ChooseInMenu(const QString& id) {
    probe.MovePointer(form1().mapToGlobal(QPoint(Scaled(640), Scaled(44))));
    QTest::qWait(50);
    probe.ClickRight();
    QTRY_VERIFY(Menu()->isVisible());
    QAction* item = nullptr;
    for (QAction* action : Menu()->actions()) {
      if (action->objectName() == id) item = action;
    }
    QVERIFY2(item != nullptr, qPrintable(id));
    probe.MovePointer(Menu()->mapToGlobal(Menu()->actionGeometry(item).center()));
    QTest::qWait(50);
    probe.PressLeft();
    probe.ReleaseLeft();
    QTRY_VERIFY(!Menu()->isVisible());
  }

  // The main window's outer height on the screen (its client height where
  // no manager frames it) and its client width.
  void CheckSize(int outer) {
    if (wm_) {
      QTRY_COMPARE_WITH_TIMEOUT(probe.OuterRect(form1().winId()).height(), outer,
                                kPlacementTimeoutMs);
    } else {
      QTRY_COMPARE(probe.OuterRect(form1().winId()).height(),
                   outer - Scaled(layout::kAssumedFrameHeight));
    }
    QCOMPARE(form1().width(), Scaled(layout::kMainClientWidth));
    if (!wm_) QCOMPARE(probe.OuterRect(form1().winId()).width(), Scaled(layout::kMainClientWidth));
  }

 private slots:
  void initTestCase() {
    wm_ = probe.WindowManagerRunning();
    const auto scale =
        DisplayScale::FromThousandths(platform::ScaleFromXftDpi(probe.Resources().constData()));
    QVERIFY(scale);
    desktop_scale = *scale;
    QCOMPARE(desktop_scale.thousandths(), 1250);
  }
  void init() { StartProgram(); }
  void cleanup() {
    StopProgram();
    // Scales chosen in the menu are stored; each test starts at the desktop's.
    QSettings(QStringLiteral("Dotweaver"), QStringLiteral("Dotweaver")).clear();
  }

  void mainWindowIsA96DpiWindowAtTheDesktopScale() {
    QTRY_COMPARE_WITH_TIMEOUT(probe.OuterRect(form1().winId()).topLeft(),
                              origin + QPoint(Scaled(191), Scaled(104)), kPlacementTimeoutMs);
    CheckSize(Scaled(93));
    QCOMPARE(form1().font().pixelSize(), Scaled(11));

    LoadThroughDialog(WritePicture(QStringLiteral("dot.bmp"), SolidImage(1, 1, {0, 0, 0})));
    CheckSize(Scaled(150));
    QCOMPARE(probe.OuterRect(form1().winId()).topLeft(), origin + QPoint(Scaled(191), Scaled(104)));
    // Every control lies whole inside the client area, at its place scaled.
    for (const layout::ControlSpec& control : layout::kMainControls) {
      auto* widget =
          form1().findChild<QWidget*>(QString::fromUtf8(control.name.data(), control.name.size()));
      QVERIFY2(widget != nullptr && widget->isVisible(), control.name.data());
      QVERIFY2(form1().rect().contains(widget->geometry()), control.name.data());
      QCOMPARE(widget->pos(), QPoint(Scaled(control.rect.left), Scaled(control.rect.top)));
    }
    // The start button takes a click of the real pointer: the pass selects
    // the colour and clicks the pixel.
    auto* start = control<QPushButton>("Button1");
    QCOMPARE(start->geometry(), QRect(Scaled(8), Scaled(88), Scaled(193), Scaled(25)));
    probe.MovePointer(start->mapToGlobal(start->rect().center()));
    QTRY_COMPARE(QCursor::pos(), start->mapToGlobal(start->rect().center()));
    probe.PressLeft();
    probe.ReleaseLeft();
    QTRY_COMPARE(Presses(), 3);
  }

  void overlaysFollowThePassesScale_data() {
    QTest::addColumn<QString>("item");  // run menu item chosen; none: the desktop's
    QTest::addColumn<int>("centre");    // crosshair's centre row and column
    QTest::addColumn<QSize>("picture");
    QTest::newRow("the desktop's 1.25") << QString() << 19 << QSize(6, 4);
    QTest::newRow("1") << QStringLiteral("scale:1") << 15 << QSize(5, 3);
    QTest::newRow("1.5") << QStringLiteral("scale:1.5") << 23 << QSize(8, 5);
    QTest::newRow("2") << QStringLiteral("scale:2") << 30 << QSize(10, 6);
  }
  void overlaysFollowThePassesScale() {
    QFETCH(QString, item);
    QFETCH(int, centre);
    QFETCH(QSize, picture);
    LoadThroughDialog(WritePicture(QStringLiteral("pic.bmp"), SolidImage(5, 3, {255, 0, 0})));
    QVERIFY(WaitViewable(form2()));
    QVERIFY(WaitViewable(form3()));
    if (!item.isEmpty()) ChooseInMenu(item);

    const int size = 2 * centre + 1;
    QTRY_COMPARE_WITH_TIMEOUT(probe.OuterRect(form2().winId()).size(), QSize(size, size),
                              kPlacementTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(probe.OuterRect(form3().winId()).size(), picture,
                              kPlacementTimeoutMs);
    // The cross runs along the centre row and column, edge to edge; the
    // picture window shows the picture over all of it.
    const QPoint at = ServerOrigin(form2());
    QTRY_COMPARE(probe.Grab(QRect(at + QPoint(0, centre), QSize(size, 1))).pixel(size - 1, 0),
                 qRgb(255, 0, 0));
    const QImage cross = probe.Grab(QRect(at, QSize(size, size)));
    for (int i = 0; i < size; ++i) {
      QCOMPARE(cross.pixel(i, centre), qRgb(255, 0, 0));
      QCOMPARE(cross.pixel(centre, i), qRgb(255, 0, 0));
    }
    QCOMPARE(cross.pixel(centre - 1, centre - 1), qRgb(0, 255, 0));
    QTRY_COMPARE(probe.Grab(QRect(ServerOrigin(form3()), picture))
                     .pixel(picture.width() - 1, picture.height() - 1),
                 qRgb(255, 0, 0));
    // A pass takes the anchor at the cross's centre.
    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(form1().controller().points().palette_anchor,
             (ScreenPoint{at.x() - origin.x() + centre, at.y() - origin.y() + centre}));
  }
};

}  // namespace dotweaver::testing

// The resources are set before the toolkit connects, which reads them once.
DOTWEAVER_APP_TEST_MAIN_AFTER(dotweaver::testing::ScaledWindowTest, [] {
  dotweaver::testing::XProbe::LoadResources(dotweaver::testing::kResources);
})
#include "scaled_window_test.moc"
