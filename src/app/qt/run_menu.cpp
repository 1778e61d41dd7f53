#include "app/qt/run_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace dotweaver::app {

void FillRunMenu(QMenu& menu, const std::vector<RunMenuItem>& items,
                 const std::function<void(const std::string&)>& chosen) {
  menu.clear();
  // The group of the last menu goes with its actions' owner: the menu.
  for (QActionGroup* old : menu.findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly)) {
    delete old;
  }
  auto* paces = new QActionGroup(&menu);
  paces->setExclusive(true);
  auto* scales = new QActionGroup(&menu);
  scales->setExclusive(true);
  auto* editors = new QActionGroup(&menu);
  editors->setExclusive(true);
  auto* brushes = new QActionGroup(&menu);
  brushes->setExclusive(true);
  for (const RunMenuItem& item : items) {
    if (item.kind == RunMenuItemKind::kSeparator) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdString(item.text));
    action->setObjectName(QString::fromStdString(item.id));
    action->setCheckable(item.kind != RunMenuItemKind::kAction);
    action->setChecked(item.checked);
    action->setEnabled(item.enabled);
    if (item.kind == RunMenuItemKind::kPace) paces->addAction(action);
    if (item.kind == RunMenuItemKind::kScale) scales->addAction(action);
    if (item.kind == RunMenuItemKind::kEditor) editors->addAction(action);
    if (item.kind == RunMenuItemKind::kBrush) brushes->addAction(action);
    const std::string id = item.id;
    QObject::connect(action, &QAction::triggered, &menu, [chosen, id] { chosen(id); });
  }
}

}  // namespace dotweaver::app
