#include "app/qt/run_choice_settings.h"

#include <QSettings>

namespace dotweaver::app {

namespace {

// Named here rather than through the application object, whose name is the
// caption of the program's message boxes.
constexpr auto kOrganization = "Dotweaver";
constexpr auto kApplication = "Dotweaver";
constexpr auto kGroup = "run";

}  // namespace

StoredChoices ReadStoredRunChoices() {
  QSettings settings{QLatin1String(kOrganization), QLatin1String(kApplication)};
  settings.beginGroup(QLatin1String(kGroup));
  StoredChoices stored;
  for (const std::string& key : RunChoiceKeys()) {
    const QString name = QString::fromStdString(key);
    if (settings.contains(name)) stored[key] = settings.value(name).toString().toStdString();
  }
  return stored;
}

void WriteStoredRunChoices(const StoredChoices& changed) {
  QSettings settings{QLatin1String(kOrganization), QLatin1String(kApplication)};
  settings.beginGroup(QLatin1String(kGroup));
  for (const auto& [key, value] : changed) {
    settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
  }
  settings.endGroup();
  settings.sync();
}

}  // namespace dotweaver::app
