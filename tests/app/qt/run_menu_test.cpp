// The run choices in the main window: its context menu opened by the real
// pointer and keys, the choices stored in the settings and handed to the
// controller, the command line's choices over the stored ones, and what a
// verified pass tells the user.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>

#include "app_fixture.h"
#include "core/pass/pass_report.h"

namespace dotweaver::testing {
namespace {

using platform::Key;

QSettings Settings() { return QSettings(QStringLiteral("Dotweaver"), QStringLiteral("Dotweaver")); }

}  // namespace

class RunMenuTest : public QObject, public AppFixture {
  Q_OBJECT

  QMenu* Menu() { return form1().findChild<QMenu*>(QStringLiteral("RunMenu")); }

  QAction* Action(const char* id) {
    for (QAction* action : Menu()->actions()) {
      if (action->objectName() == QLatin1String(id)) return action;
    }
    return nullptr;
  }

  // Right-clicks the main window at client point `at` with the real pointer.
  bool OpenMenuAt(QPoint at) {
    probe.MovePointer(form1().mapToGlobal(at));
    QTest::qWait(50);
    probe.ClickRight();
    return QTest::qWaitFor([&] { return Menu()->isVisible(); });
  }

  // Clicks the menu's item `id` with the real pointer.
  void ChooseWithPointer(const char* id) {
    QAction* action = Action(id);
    QVERIFY(action != nullptr);
    probe.MovePointer(Menu()->mapToGlobal(Menu()->actionGeometry(action).center()));
    QTest::qWait(50);
    probe.PressLeft();
    probe.ReleaseLeft();
    QTRY_VERIFY(!Menu()->isVisible());
  }

  // The menu as shown: each item's id, text, check and state, in order.
  std::vector<RunMenuItem> Shown() {
    std::vector<RunMenuItem> items;
    for (QAction* action : Menu()->actions()) {
      if (action->isSeparator()) {
        items.push_back({});
        continue;
      }
      // The exclusive items are the groups of the paces, scales, editors and
      // brushes; the actions are the items that cannot be checked.
      const bool exclusive =
          action->actionGroup() != nullptr && action->actionGroup()->isExclusive();
      const QString id = action->objectName();
      RunMenuItemKind kind = RunMenuItemKind::kCheck;
      if (!action->isCheckable()) {
        kind = RunMenuItemKind::kAction;
      } else if (exclusive) {
        kind = id.startsWith(QStringLiteral("scale:"))    ? RunMenuItemKind::kScale
               : id.startsWith(QStringLiteral("editor:")) ? RunMenuItemKind::kEditor
               : id.startsWith(QStringLiteral("brush:"))  ? RunMenuItemKind::kBrush
                                                          : RunMenuItemKind::kPace;
      }
      items.push_back({action->objectName().toStdString(), action->text().toStdString(), kind,
                       action->isChecked(), action->isEnabled()});
    }
    return items;
  }

  QVariant Stored(const char* key) { return Settings().value(QStringLiteral("run/") + key); }

  // Runs `pass` (which clicks the start button) and answers any message box
  // it opens; gives the boxes' texts.
  QStringList BoxesDuring(const std::function<void()>& pass) {
    QStringList texts;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&texts] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      texts << box->objectName() + QStringLiteral(": ") + box->text();
      box->button(QMessageBox::Ok)->click();
    });
    answer.start();
    pass();
    return texts;
  }

 private slots:
  void init() {
    Settings().clear();
    StartProgram();
  }
  void cleanup() {
    StopProgram();
    Settings().clear();
  }

  void rightClickAnywhereShowsTheChoices_data() {
    QTest::addColumn<QPoint>("at");
    QTest::newRow("on a label") << QPoint(30, 12);
    QTest::newRow("on a button") << QPoint(60, 44);
    QTest::newRow("between the controls") << QPoint(640, 44);
  }
  void rightClickAnywhereShowsTheChoices() {
    QFETCH(QPoint, at);
    QVERIFY(OpenMenuAt(at));
    QCOMPARE(Shown(), RunMenuItems(RunChoices{}));
    QCOMPARE(Action("pace:original")->text(), QStringLiteral("Темп: обычный (50 мс)"));
    QCOMPARE(Action("verify")->text(), QStringLiteral("Проверять и исправлять рисунок"));
    QVERIFY(Menu()->geometry().contains(form1().mapToGlobal(at) + QPoint(1, 1)));
    // A click elsewhere closes it.
    probe.MovePointer(form1().mapToGlobal(QPoint(8, 60)));
    QTest::qWait(20);
    probe.PressLeft();
    probe.ReleaseLeft();
    QTRY_VERIFY(!Menu()->isVisible());
    // Nothing is chosen by looking.
    QCOMPARE(form1().run_choices(), RunChoices{});
    QVERIFY(Settings().allKeys().isEmpty());
  }

  void menuKeysShowTheChoices_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("shift");
    QTest::newRow("Menu") << QStringLiteral("Menu") << false;
    QTest::newRow("Shift+F10") << QStringLiteral("F10") << true;
  }
  void menuKeysShowTheChoices() {
    QFETCH(QString, key);
    QFETCH(bool, shift);
    form1().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form1()));
    // The pointer far from the window: the menu opens by the focused control.
    probe.MovePointer(QPoint(1200, 1000));
    probe.TapKey(key.toLatin1().constData(), shift);
    QTRY_VERIFY(Menu()->isVisible());
    QVERIFY(Menu()->geometry().intersects(form1().frameGeometry()));
    probe.TapKey("Escape");
    QTRY_VERIFY(!Menu()->isVisible());
  }

  void choicesHoldAtOnceAreCheckedAndStored() {
    QVERIFY(OpenMenuAt(QPoint(640, 44)));
    ChooseWithPointer("verify");
    QCOMPARE(form1().controller().pass_options(), (PassOptions{kActionPauseMs, true}));
    QCOMPARE(Stored("verify").toString(), QStringLiteral("true"));
    // Only the choice made is stored.
    QVERIFY(!Stored("pace").isValid());

    QVERIFY(OpenMenuAt(QPoint(640, 44)));
    QVERIFY(Action("verify")->isChecked());
    ChooseWithPointer("pace:fastest");
    QCOMPARE(form1().controller().pass_options(), (PassOptions{0, true}));
    QCOMPARE(Stored("pace").toString(), QStringLiteral("fastest"));

    QVERIFY(OpenMenuAt(QPoint(640, 44)));
    QVERIFY(Action("pace:fastest")->isChecked());
    QVERIFY(!Action("pace:original")->isChecked());
    ChooseWithPointer("verify");
    QCOMPARE(form1().controller().pass_options(), (PassOptions{0, false}));
    QCOMPARE(Stored("verify").toString(), QStringLiteral("false"));
  }

  void storedChoicesHoldAndTheCommandLineIsNotStored() {
    StopProgram();
    Settings().setValue(QStringLiteral("run/pace"), QStringLiteral("fast"));
    Settings().setValue(QStringLiteral("run/verify"), QStringLiteral("true"));
    StartProgram();
    QCOMPARE(form1().run_choices(), (RunChoices{kFastPauseMs, true}));
    QCOMPARE(form1().controller().pass_options(), (PassOptions{kFastPauseMs, true}));

    StopProgram();
    RunChoiceOverrides overrides;
    overrides.pause_ms = 20;
    StartProgram(overrides);
    QCOMPARE(form1().run_choices(), (RunChoices{20, true}));
    QVERIFY(OpenMenuAt(QPoint(640, 44)));
    // A pace from the command line that the menu does not name is shown as
    // it is, and cannot be chosen.
    QAction* given = Action("pace:20");
    QVERIFY(given != nullptr);
    QCOMPARE(given->text(), QStringLiteral("Темп: 20 мс"));
    QVERIFY(given->isChecked());
    QVERIFY(!given->isEnabled());
    QVERIFY(!Action("pace:fast")->isChecked());
    ChooseWithPointer("verify");
    QCOMPARE(form1().run_choices(), (RunChoices{20, false}));
    QCOMPARE(Stored("verify").toString(), QStringLiteral("false"));
    QCOMPARE(Stored("pace").toString(), QStringLiteral("fast"));
  }

  // An editor and a brush from the command line: the menu shows them checked
  // among its editor and brush items; a brush chosen with the pointer holds
  // for the editor in use and is stored, the editor from the command line
  // is not.
  void editorAndBrushFromTheCommandLineAreShownAndAnotherBrushHolds() {
    StopProgram();
    Editor swatches;
    swatches.name = "swatches";
    swatches.palette = PaletteKind::kShown;
    swatches.colours = {{{255, 0, 0}, {0, 0}}, {{0, 0, 255}, {24'000, 0}}};
    RunChoiceOverrides overrides;
    overrides.editor = ChosenEditor(swatches);
    overrides.brush = 3;
    StartProgram(overrides);
    QVERIFY(OpenMenuAt(QPoint(640, 44)));
    QCOMPARE(Shown(), RunMenuItems(form1().run_choices()));
    QVERIFY(Action("editor:chosen")->isChecked());
    QCOMPARE(Action("editor:chosen")->text(), QStringLiteral("Редактор: swatches (2 цветов)"));
    QVERIFY(!Action("editor:default")->isChecked());
    for (const char* id : {"editor:open", "editor:learn", "editor:save"}) {
      QVERIFY2(Action(id) != nullptr && Action(id)->isEnabled(), id);
    }
    QVERIFY(Action("brush:3")->isChecked());

    ChooseWithPointer("brush:2");
    const std::shared_ptr<const Editor>& in_use = form1().controller().editor();
    QVERIFY(in_use != nullptr);
    QCOMPARE(in_use->colours, swatches.colours);
    QCOMPARE(in_use->brush, 2);
    QCOMPARE(Stored("brush").toString(), QStringLiteral("2"));
    QVERIFY(!Stored("editor").isValid());
  }

  void gestureStartsNoPassWhileTheMenuIsOpen() {
    LoadThroughDialog(WritePicture(QStringLiteral("dot.bmp"), SolidImage(1, 1, {0, 0, 0})));
    QVERIFY(OpenMenuAt(QPoint(640, 44)));
    HoldUntilNextPoll({Key::F2, Key::Control});
    QTest::qWait(3 * MainController::kTickIntervalMs);
    // The menu holds the pointer: a pass now would click into it.
    QCOMPARE(Presses(), 0);
    probe.TapKey("Escape");
    QTRY_VERIFY(!Menu()->isVisible());
    QTRY_COMPARE(Presses(), 3);
  }

  // A verified pass into a fake editor whose canvas lies under the picture
  // window: a short outcome goes to the progress label, a long one to a box.
  // Pixels under the real main window's frame are not checked.
  void verifiedPassTellsItsOutcome_data() {
    QTest::addColumn<QPoint>("picture_at");
    QTest::addColumn<int>("height");
    QTest::newRow("clear of the main window") << QPoint(900, 300) << 10;
    QTest::newRow("partly under the main window") << QPoint(729, 209) << 60;
  }
  void verifiedPassTellsItsOutcome() {
    QFETCH(QPoint, picture_at);
    QFETCH(int, height);
    StopProgram();
    platform::FakeEditorSetup setup;
    // The colour button under the crosshair's first place; the palette above
    // it ends above the canvas.
    setup.colour_button = {layout::kCrosshairStart.x + kCrosshairCentre,
                           layout::kCrosshairStart.y + kCrosshairCentre};
    setup.canvas = {700, 205, 1000, 400};
    RunChoiceOverrides verify;
    verify.verify = true;
    StartProgram(verify, setup);

    LoadThroughDialog(WritePicture(QStringLiteral("red.bmp"), SolidImage(20, height, {255, 0, 0})));
    form3().SetLeft(picture_at.x());
    form3().SetTop(picture_at.y());
    form3().Show();
    QTRY_COMPARE_WITH_TIMEOUT(ServerScreenPoint(form3()),
                              (ScreenPoint{picture_at.x(), picture_at.y()}), kPlacementTimeoutMs);

    const QStringList boxes =
        BoxesDuring([&] { QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton); });

    const PassReport& report = form1().controller().last_pass_report();
    QVERIFY(report.verified);
    QCOMPARE(report.still_wrong, 0);
    const QRect main = probe.OuterRect(form1().winId()).translated(-origin);
    const QRect picture(picture_at, QSize(20, height));
    const QRect hidden = main.intersected(picture);
    QCOMPARE(report.under_main_window, hidden.width() * hidden.height());
    const QString text = QString::fromStdString(PassReportText(report));
    if (hidden.isEmpty()) {
      QCOMPARE(text, QStringLiteral("Проверка: все пиксели совпадают."));
      QCOMPARE(control<QLabel>("Label4")->text(), text);
      QVERIFY(boxes.isEmpty());
    } else {
      QVERIFY(report.under_main_window > 0);
      QCOMPARE(boxes, QStringList{QStringLiteral("Information: ") + text});
      // The label keeps the pass's last progress.
      QCOMPARE(control<QLabel>("Label4")->text(),
               QString::fromStdString(ProgressText(20 * height, 20 * height)));
    }
    // What the check did not count was still drawn.
    for (int y = 0; y < height; ++y) {
      const auto colour = editor->canvas_at({picture_at.x() + 19, picture_at.y() + y});
      QVERIFY(colour && *colour == (platform::ScreenColour{255, 0, 0}));
    }
  }
};

}  // namespace dotweaver::testing

DOTWEAVER_APP_TEST_MAIN(dotweaver::testing::RunMenuTest)
#include "run_menu_test.moc"
