#pragma once

#include <QApplication>
#include <QString>

class QWidget;

namespace dotweaver::app {

// The application object. An exception that leaves an event handler ends at
// the dispatch point here in the default error report, and the program goes
// on in the state the handler had reached.
class DotweaverApplication : public QApplication {
  Q_OBJECT

 public:
  DotweaverApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// The default error report: a modal message box with `message`, the
// application's title as caption, an error icon and an OK button. Returns
// once the user has closed it.
void ShowErrorReport(QWidget* parent, const QString& message);

// The same box with an information icon, for news that is no failure.
void ShowInformation(QWidget* parent, const QString& message);

// The same box with a question icon and the buttons Yes and No (No the
// default); true for Yes.
bool AskQuestion(QWidget* parent, const QString& question);

// Settings the toolkit must see before the application object exists: the
// platform plugin, and physical pixels whatever scale the desktop asks for
// (overlay positions are pointer coordinates, the preview is drawn 1:1).
void PrepareToolkitEnvironment();

}  // namespace dotweaver::app
