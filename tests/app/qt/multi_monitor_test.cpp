#include <QLabel>

#include "app_fixture.h"

namespace dotweaver::testing {
namespace {

// A 3000 by 1200 root split in two monitors: the primary one does not start
// at the root's origin, and the other lies left of it.
const QRect kLeftMonitor(0, 0, 1000, 1200);
const QRect kPrimaryMonitor(1000, 100, 1920, 1080);

}  // namespace

class MultiMonitorTest : public QObject, public AppFixture {
  Q_OBJECT

  // Presses the left button at `grab` (root pixels), moves to `to` and
  // releases there, with the real pointer.
  void DragWithPointer(QPoint grab, QPoint to) {
    probe.MovePointer(grab);
    QTRY_COMPARE(QCursor::pos(), grab);
    probe.PressLeft();
    QTest::qWait(30);
    probe.MovePointer(to);
    QTRY_COMPARE(QCursor::pos(), to);
    QTest::qWait(30);
    probe.ReleaseLeft();
    QTest::qWait(50);
  }

 private slots:
  void initTestCase() {
    QCOMPARE(probe.PrimaryMonitorOrigin(), kPrimaryMonitor.topLeft());
    QTRY_COMPARE(QGuiApplication::primaryScreen()->geometry(), kPrimaryMonitor);
  }
  void init() { StartProgram(); }
  void cleanup() { StopProgram(); }

  void windowsStandRelativeToThePrimaryMonitor() {
    QCOMPARE(origin, kPrimaryMonitor.topLeft());
    QTRY_COMPARE_WITH_TIMEOUT(probe.OuterRect(form1().winId()).topLeft(), origin + QPoint(191, 104),
                              kPlacementTimeoutMs);

    LoadThroughDialog(WritePicture(QStringLiteral("pic.bmp"), SolidImage(6, 4, {0, 0, 255})));
    QVERIFY(WaitViewable(form2()));
    QVERIFY(WaitViewable(form3()));
    QCOMPARE(QPoint(form2().Left(), form2().Top()), QPoint(623, 222));
    QCOMPARE(QPoint(form3().Left(), form3().Top()), QPoint(729, 209));
    QTRY_COMPARE_WITH_TIMEOUT(ServerOrigin(form2()), origin + QPoint(623, 222),
                              kPlacementTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(ServerOrigin(form3()), origin + QPoint(729, 209),
                              kPlacementTimeoutMs);

    // Dragged within the primary monitor, and onto the one left of it.
    DragWithPointer(origin + QPoint(731, 211), origin + QPoint(831, 411));
    QCOMPARE(QPoint(form3().Left(), form3().Top()), QPoint(829, 409));
    QTRY_COMPARE_WITH_TIMEOUT(ServerOrigin(form3()), origin + QPoint(829, 409),
                              kPlacementTimeoutMs);
    DragWithPointer(origin + QPoint(630, 230), QPoint(530, 330));
    const QPoint left_of_primary = QPoint(530, 330) - origin - QPoint(7, 8);
    QCOMPARE(QPoint(form2().Left(), form2().Top()), left_of_primary);
    QVERIFY(form2().Left() < 0);
    QTRY_COMPARE_WITH_TIMEOUT(ServerOrigin(form2()), QPoint(523, 322), kPlacementTimeoutMs);
    QVERIFY(kLeftMonitor.contains(ServerOrigin(form2())));

    // The pass clicks in screen coordinates.
    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(form1().controller().points().picture_origin, (ScreenPoint{829, 409}));
    QCOMPARE(form1().controller().points().palette_anchor,
             (ScreenPoint{left_of_primary.x() + 15, left_of_primary.y() + 15}));

    // Shown again where they were.
    QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);
    QVERIFY(WaitViewable(form2()));
    QVERIFY(WaitViewable(form3()));
    QTRY_COMPARE_WITH_TIMEOUT(ServerOrigin(form2()), QPoint(523, 322), kPlacementTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(ServerOrigin(form3()), origin + QPoint(829, 409),
                              kPlacementTimeoutMs);
  }
};

}  // namespace dotweaver::testing

int main(int argc, char** argv) {
  {
    dotweaver::testing::XProbe probe;
    probe.AddMonitor("LEFT", dotweaver::testing::kLeftMonitor, false, false);
    probe.AddMonitor("PRIMARY", dotweaver::testing::kPrimaryMonitor, true, true);
  }
  dotweaver::app::PrepareToolkitEnvironment();
  dotweaver::app::DotweaverApplication app(argc, argv);
  dotweaver::testing::MultiMonitorTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "multi_monitor_test.moc"
