#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include "app/qt/program_parts.h"
#include "app_fixture.h"
#include "core/front_end/main_controller.h"
#include "core/front_end/program_start.h"
#include "core/picture/picture_decoder.h"
#include "support/picture_encoders.h"
#include "x_data_offer.h"

namespace dotweaver::testing {
namespace {

QByteArray ToByteArray(const std::vector<uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

// A picture with a colour between the palette's, so that a wrong reduction
// shows in the preview.
Image Stripes(int32_t width, int32_t height) {
  Image image(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      image.pixels()[static_cast<size_t>(y) * width + x] =
          x % 2 == 0 ? Rgb{200, 30, 90} : Rgb{10, 240, 120};
    }
  }
  return image;
}

// The preview the program's own import makes of `bytes`.
Image ExpectedPreview(const TempDir& dir, const std::vector<uint8_t>& bytes) {
  auto model = std::make_unique<PictureModel>();
  const Result<> loaded = ImportPicture(*model, dir.Write("expected.any", bytes));
  return loaded ? model->preview : Image();
}

QString FileUrlList(const QStringList& paths) {
  QString list;
  for (const QString& path : paths) list += QUrl::fromLocalFile(path).toString() + "\r\n";
  return list;
}

// The program's own start on the test's application object and a recording
// input; the fixture sees the windows while they exist.
class StartOnRecordingInput final : public app::QtProgramParts {
 public:
  explicit StartOnRecordingInput(AppFixture& fixture)
      : QtProgramParts(0, nullptr), fixture_(fixture) {}

  Result<> OpenWindowSystem() override { return Ok(); }
  void CloseWindowSystem() override {}
  Result<std::unique_ptr<platform::InputBackend>> OpenInput() override {
    auto input = std::make_unique<platform::RecordingInput>();
    input->set_primary_screen_origin({fixture_.origin.x(), fixture_.origin.y()});
    return std::unique_ptr<platform::InputBackend>(std::move(input));
  }
  Result<std::unique_ptr<platform::ScreenReader>> OpenScreenReader(
      platform::InputBackend&) override {
    return Error{ErrorCause::kScreenNotRead, "no screen reader in this test"};
  }
  std::unique_ptr<ProgramWindows> CreateWindows(platform::InputBackend& input,
                                                platform::ScreenReader* screen,
                                                const RunChoiceOverrides& overrides) override {
    std::unique_ptr<ProgramWindows> windows =
        QtProgramParts::CreateWindows(input, screen, overrides);
    fixture_.started = dynamic_cast<app::Program*>(windows.get());
    return windows;
  }

 private:
  AppFixture& fixture_;
};

}  // namespace

// The ways in besides the load button's typed path: the dialog's filters, a
// file dropped on the main window by another client through the window
// system, Ctrl+V with a picture or a file on the clipboard, and a picture
// named on the command line.
class PictureWaysTest : public QObject, public AppFixture {
  Q_OBJECT

  bool wm_ = false;

  // The window in its loaded state with a picture of `size` labelled `name`.
  void CheckLoaded(const QString& name, QSize size) {
    QCOMPARE(control<QLabel>("Label3")->text(), QStringLiteral("Файл: ") + name);
    QCOMPARE(control<QLabel>("Label3")->size(), control<QLabel>("Label3")->sizeHint());
    QVERIFY(control<QPushButton>("Button1")->isEnabled());
    if (wm_) {
      QTRY_COMPARE(form1().frameGeometry().height(), 150);
    } else {
      QCOMPARE(form1().height(), 125);
    }
    QVERIFY(form2().isVisible());
    QVERIFY(form3().isVisible());
    QCOMPARE(form3().size(), size);
    QVERIFY(WaitViewable(form3()));
  }

  void CheckStartState() {
    QVERIFY(!control<QPushButton>("Button1")->isEnabled());
    QCOMPARE(control<QLabel>("Label3")->text(),
             QStringLiteral("Если изображение превышает 580х290, то обрезается"));
    if (wm_) {
      QTRY_COMPARE(form1().frameGeometry().height(), 93);
    } else {
      QCOMPARE(form1().height(), 68);
    }
    QVERIFY(!form2().isVisible());
    QVERIFY(!form3().isVisible());
  }

  // A root point over the file label, a child that takes no drops itself.
  QPoint OverFileLabel() {
    return ServerOrigin(form1()) + control<QLabel>("Label3")->geometry().center();
  }

  // Drops what `offer` holds on the main window and waits for the exchange
  // to end.
  XDataOffer::DropState Drop(XDataOffer& offer) {
    offer.DropOn(form1().winId(), OverFileLabel());
    (void)QTest::qWaitFor([&] { return offer.drop_state() != XDataOffer::DropState::kRunning; },
                          10000);
    return offer.drop_state();
  }

  QString WriteBytes(const QString& name, const std::vector<uint8_t>& bytes) {
    return QString::fromStdString(dir.Write(name.toStdString(), bytes).string());
  }

  // Answers the next error box, keeping its text.
  void AnswerErrorBox(QString* text) {
    WhenModal<QMessageBox>([text](QMessageBox* box) {
      *text = box->text();
      box->button(QMessageBox::Ok)->click();
    });
  }

 private slots:
  void initTestCase() { wm_ = probe.WindowManagerRunning(); }
  void init() { StartProgram(); }
  void cleanup() {
    QGuiApplication::clipboard()->clear();
    StopProgram();
  }

  void dialogOffersEveryPictureTypeWithBmpFirst() {
    QStringList filters;
    QString selected;
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
      filters = dialog->nameFilters();
      selected = dialog->selectedNameFilter();
      dialog->reject();
    });
    QTest::mouseClick(control<QPushButton>("Button2"), Qt::LeftButton);

    QCOMPARE(filters,
             (QStringList{"BMP (*.bmp)", "PNG (*.png)", "JPEG (*.jpg *.jpeg)", "GIF (*.gif)",
                          "WebP (*.webp)", "Все рисунки (*.bmp *.png *.jpg *.jpeg *.gif *.webp)",
                          "Все файлы (*)"}));
    QCOMPARE(selected, QStringLiteral("BMP (*.bmp)"));

    // A PNG chosen in the dialog loads like a BMP.
    const QString png = WriteBytes("chosen.png", EncodePngRgb(Stripes(6, 4)));
    LoadThroughDialog(png);
    CheckLoaded(png, QSize(6, 4));
  }

  void pictureOnTheCommandLineLoadsAtStart() {
    // The program starts afresh, from its command line.
    StopProgram();
    const std::vector<uint8_t> bytes = EncodePngRgb(Stripes(6, 3));
    const QString path = WriteBytes("given.png", bytes);
    StartOnRecordingInput parts(*this);
    bool seen_loaded = false;
    QTimer::singleShot(0, [&] {
      // Closing the main window ends the event loop, once the checks are
      // done, failed or not.
      struct CloseAtEnd {
        AppFixture& fixture;
        ~CloseAtEnd() { fixture.form1().close(); }
      } close_at_end{*this};
      QVERIFY(QTest::qWaitForWindowExposed(&form1()));
      CheckLoaded(path, QSize(6, 3));
      QVERIFY(form1().preview() == ExpectedPreview(dir, bytes));
      seen_loaded = !QTest::currentTestFailed();
    });
    const std::string argument = QFile::encodeName(path).toStdString();
    const int status = RunProgram({"--fit", argument}, "0.3", parts);
    started = nullptr;
    QCOMPARE(status, 0);
    QVERIFY(seen_loaded);
  }

  void droppedFileLoadsAsIfChosenInTheDialog() {
    // Several files: the first is loaded.
    const std::vector<uint8_t> first_bytes = EncodePngRgb(Stripes(5, 3));
    const QString first = WriteBytes("dropped.png", first_bytes);
    const QString second = WritePicture("second.bmp", SolidImage(7, 2, {0, 0, 255}));
    XDataOffer offer({{"text/uri-list", FileUrlList({first, second}).toUtf8()}});

    QCOMPARE(Drop(offer), XDataOffer::DropState::kFinished);
    QVERIFY(offer.drop_accepted());
    QTRY_VERIFY(form3().isVisible());
    CheckLoaded(first, QSize(5, 3));
    QVERIFY(form1().preview() == ExpectedPreview(dir, first_bytes));
    QCOMPARE(form1().controller().last_file().string(), QFile::encodeName(first).toStdString());

    // The dialog then opens at the dropped file.
    QString shown_at_open;
    LoadThroughDialog(second, &shown_at_open);
    QCOMPARE(shown_at_open, first);
    CheckLoaded(second, QSize(7, 2));
  }

  void droppedFileThatFailsShowsTheErrorBoxOnceTheDropIsOver() {
    const QString good = WritePicture("good.bmp", SolidImage(4, 4, {0, 255, 0}));
    LoadThroughDialog(good);
    const std::vector<uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i',
                                    'c', 't', 'u', 'r', 'e', '!', '!'};
    const QString broken = WriteBytes("notes.png", text);
    PictureModel scratch;
    const Result<> failed = ImportPicture(scratch, QFile::encodeName(broken).toStdString());
    QVERIFY(!failed);

    XDataOffer offer({{"text/uri-list", FileUrlList({broken}).toUtf8()}});
    QString reported;
    XDataOffer::DropState when_box_opened = XDataOffer::DropState::kNone;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      reported = box->text();
      when_box_opened = offer.drop_state();
      box->button(QMessageBox::Ok)->click();
    });
    QCOMPARE(Drop(offer), XDataOffer::DropState::kFinished);
    QTRY_COMPARE(reported, QString::fromStdString(failed.error().message));
    // The source was not kept waiting while the box was open.
    QCOMPARE(when_box_opened, XDataOffer::DropState::kFinished);
    CheckLoaded(good, QSize(4, 4));
    QCOMPARE(form1().controller().model().pixel_total, 16);
  }

  void dropWithoutALocalFileIsRefused() {
    XDataOffer offer({{"text/uri-list", QByteArray("https://example.org/picture.png\r\n")},
                      {"text/plain", QByteArray("https://example.org/picture.png")}});
    QCOMPARE(Drop(offer), XDataOffer::DropState::kRefused);
    QTest::qWait(200);
    CheckStartState();
  }

  void pasteLoadsTheClipboardPicture_data() {
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("on_a_button");
    QTest::newRow("png bytes") << "png" << false;
    QTest::newRow("png bytes, focus on a button") << "png" << true;
    QTest::newRow("decoded picture only") << "image" << false;
    QTest::newRow("another client's png") << "x png" << false;
    QTest::newRow("jpeg and png from another client") << "x jpeg png" << false;
  }
  void pasteLoadsTheClipboardPicture() {
    QFETCH(QString, offered);
    QFETCH(bool, on_a_button);
    const Image picture = Stripes(9, 5);
    const std::vector<uint8_t> png = EncodePngRgb(picture);
    std::unique_ptr<XDataOffer> other_client;
    if (offered == "png") {
      auto* data = new QMimeData;
      data->setData("image/png", ToByteArray(png));
      data->setText("a picture");
      QGuiApplication::clipboard()->setMimeData(data);
    } else if (offered == "image") {
      QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
      for (int32_t y = 0; y < picture.height(); ++y) {
        for (int32_t x = 0; x < picture.width(); ++x) {
          const Rgb p = picture.pixels()[static_cast<size_t>(y) * picture.width() + x];
          image.setPixel(x, y, qRgb(p.r, p.g, p.b));
        }
      }
      QGuiApplication::clipboard()->setImage(image);
    } else {
      XDataOffer::Formats formats;
      // The PNG is taken before a lossy JPEG of the same picture.
      if (offered.contains("jpeg")) {
        formats.emplace_back("image/jpeg", ToByteArray(EncodeJpeg(SolidImage(2, 2, {0, 0, 0}))));
      }
      formats.emplace_back("image/png", ToByteArray(png));
      formats.emplace_back("text/html", QByteArray("<img src=\"x.png\">"));
      other_client = std::make_unique<XDataOffer>(formats);
      QVERIFY(other_client->OwnClipboard());
      QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat("image/png"));
    }

    QWidget* receiver = &form1();
    if (on_a_button) {
      control<QPushButton>("Button2")->setFocus();
      receiver = control<QPushButton>("Button2");
    }
    QTest::keyClick(receiver, Qt::Key_V, Qt::ControlModifier);

    CheckLoaded(QString::fromUtf8(kPastedPictureName), QSize(9, 5));
    QVERIFY(form1().preview() == ExpectedPreview(dir, png));
    // The dialog still opens where it did.
    QVERIFY(form1().controller().last_file().empty());
  }

  void pastedFileLoadsAsIfDropped() {
    const QString file = WriteBytes("copied.png", EncodePngRgb(Stripes(3, 7)));
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(file)});
    QGuiApplication::clipboard()->setMimeData(data);
    QTest::keyClick(&form1(), Qt::Key_V, Qt::ControlModifier);

    CheckLoaded(file, QSize(3, 7));
    QCOMPARE(form1().controller().last_file().string(), QFile::encodeName(file).toStdString());
  }

  void pasteWithoutAPictureShowsTheErrorBox() {
    QGuiApplication::clipboard()->setText(QStringLiteral("just text"));
    QString reported;
    AnswerErrorBox(&reported);
    QTest::keyClick(&form1(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(reported, QString::fromUtf8(kNothingToPasteMessage));
    CheckStartState();
  }

  void pastedBytesThatFailShowTheDecodersMessage() {
    std::vector<uint8_t> cut = EncodePngRgb(Stripes(20, 20));
    cut.resize(cut.size() / 2);
    const Result<Image> failed = DecodePicture(cut);
    QVERIFY(!failed);
    auto* data = new QMimeData;
    data->setData("image/png", ToByteArray(cut));
    QGuiApplication::clipboard()->setMimeData(data);
    QString reported;
    AnswerErrorBox(&reported);
    QTest::keyClick(&form1(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(reported, QString::fromStdString(failed.error().message));
    CheckStartState();
  }
};

}  // namespace dotweaver::testing

DOTWEAVER_APP_TEST_MAIN(dotweaver::testing::PictureWaysTest)
#include "picture_ways_test.moc"
