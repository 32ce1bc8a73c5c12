// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/properties_panel.h"

#include <QGridLayout>
#include <QSignalBlocker>

#include "app/form1.h"
#include "level/enemy_kinds.h"
#include "level/selection.h"

using namespace fuzelon;

// Builds a tool window with a label, a spin box and a reason for each row of FieldTable, and shows
// just the rows that fit the selection. The widgets are made once; ShowItem then hides or refills
// them from the form's session. A value entered in a box goes to Typed, which runs the action and
// hands its result to the form. What is shown is worked out afresh through ShownOf each time, so
// the panel keeps no selection of its own. The two free functions find the panel by its object
// name, which must stay the same in all three places.
PropertiesPanel::PropertiesPanel(TForm1& form) : QWidget(&form, Qt::Tool), form_(form) {
  setObjectName("PropertiesPanel");
  setWindowTitle("Properties");
  auto* grid = new QGridLayout(this);
  Title = new QLabel(this);
  Title->setObjectName("PropertiesTitle");
  grid->addWidget(Title, 0, 0, 1, 3);
  int line = 1;
  for (const FieldRow& row : FieldTable) {
    // The orientation is the shape byte's code: say which code is which.
    const QString label = row.field == ItemField::Orientation ? "orientation (0 vertical, 8 horizontal):"
                                                               : QString(row.name) + ":";
    Field f{&row, new QLabel(label, this), new QSpinBox(this), new QLabel(this)};
    // The kind's number keeps object names apart when two kinds have a field of the same name:
    // kind 1 with "x speed" would give Property_1_x_speed.
    const QString name = QString("Property_%1_%2").arg(static_cast<int>(row.kind)).arg(QString(row.name).replace(' ', '_'));
    f.value->setObjectName(name);
    f.value->setAccessibleName(row.name);
    // Any byte's value shows, also one loaded out of range; the action says what it takes.
    f.value->setRange(-1, 255);
    f.value->setSpecialValueText("mixed");
    f.value->setKeyboardTracking(false);
    f.name->setBuddy(f.value);
    f.reason->setObjectName(name + "_reason");
    f.reason->setStyleSheet("color: #a00000");
    grid->addWidget(f.name, line, 0);
    grid->addWidget(f.value, line, 1);
    grid->addWidget(f.reason, line, 2);
    ++line;
    Fields.push_back(f);
  }
  Kind = new QLabel(this);
  Kind->setObjectName("PropertiesKind");
  grid->addWidget(Kind, line, 0, 1, 3);
  // The lambda holds its own copy of the Field, which is only pointers, so it does not depend on
  // where the vector keeps its elements.
  for (const Field& f : Fields)
    connect(f.value, &QSpinBox::editingFinished, this, [this, f] { Typed(f); });
  ShowItem();
}

namespace {

// The kind whose rows show, and whether a row of it shows: the selected
// item's kind, or for several the first one's, keeping the fields they share.
struct Shown {
  ItemSet items;
  ItemKind kind = ItemKind::None;
  // A field shared by two kinds can have a row under each; asking for the first item's kind as
  // well shows it once.
  bool Row(const FieldRow& row) const { return row.kind == kind && SharedField(items, row.field); }
};

Shown ShownOf(const Session& s) {
  Shown shown{SelectedItems(s.Doc.Game, s.Level, s.Pattern)};
  shown.kind = shown.items.First().kind;
  return shown;
}

// "5 items selected (3 bombs, 2 platforms)".
QString GroupTitle(const ItemSet& items) {
  // Both arrays are indexed by the number of the item's kind, so the names must follow the enum's
  // order; index 0 has no name and is skipped. The comparison with 1 picks the word: a count of 1
  // gives "bomb", 3 gives "bombs".
  int counts[4] = {};
  items.ForEach([&](const LevelItem& item) { ++counts[static_cast<int>(item.kind)]; });
  QStringList parts;
  const char* names[4][2] = {{"", ""}, {"bomb", "bombs"}, {"platform", "platforms"}, {"spawn point", "spawn points"}};
  for (int k = 1; k < 4; ++k)
    if (counts[k]) parts << QString("%1 %2").arg(counts[k]).arg(names[k][counts[k] > 1]);
  return QString("%1 items selected (%2)").arg(items.Count()).arg(parts.join(", "));
}

}  // namespace

// Null when the selection shows no row for this field. The answer holds for the present selection
// only, as another kind has its own box for the same field.
QSpinBox* PropertiesPanel::ValueOf(ItemField field) const {
  const Shown shown = ShownOf(form_.Editor);
  for (const Field& f : Fields)
    if (shown.Row(*f.row) && f.row->field == field) return f.value;
  return nullptr;
}

QLabel* PropertiesPanel::ReasonOf(ItemField field) const {
  const Shown shown = ShownOf(form_.Editor);
  for (const Field& f : Fields)
    if (shown.Row(*f.row) && f.row->field == field) return f.reason;
  return nullptr;
}

void PropertiesPanel::ShowItem() {
  const Session& s = form_.Editor;
  const Shown shown = ShownOf(s);
  const bool several = shown.items.Count() > 1;
  const LevelItem item = s.Level.Selected;
  Title->setText(several           ? GroupTitle(shown.items)
                 : shown.items.Empty() ? QString("No item selected")
                                       : QString::fromStdString(ItemName(item)));
  for (const Field& f : Fields) {
    const bool mine = shown.Row(*f.row);
    f.name->setVisible(mine);
    f.value->setVisible(mine);
    f.reason->setVisible(mine);
    // A row put away drops its reason, so an old refusal does not come back with it.
    if (!mine) {
      f.reason->clear();
      continue;
    }
    // Filling the box is not typing, so its signals are held back until the end of this pass of
    // the loop.
    const QSignalBlocker quiet(f.value);
    // Values that differ show as "mixed" (the box's lowest value, -1).
    f.value->setValue(several ? SharedValue(s.Doc.Game, s.Pattern, shown.items, f.row->field)
                              : ItemValue(s.Doc.Game, s.Pattern, item, f.row->field));
  }
  bool anyField = false;
  for (const FieldRow& row : FieldsOf(shown.kind)) anyField |= shown.Row(row);
  // The label has two uses: the enemy kind of a single spawn point, or the note that several items
  // share no field. Several items with a common field show neither.
  Kind->setVisible((!several && shown.kind == ItemKind::SpawnPoint) || (several && !anyField));
  if (several && !anyField)
    Kind->setText("They share no field: select items of one kind, or bombs and platforms, to type values.");
  else if (Kind->isVisible())
    Kind->setText("enemy kind: " + QString::fromStdString(EntryKindText(s.Doc.Game, s.Pattern, item.number)));
}

void PropertiesPanel::Typed(const Field& field) {
  const Session& s = form_.Editor;
  const int value = field.value->value();
  const Shown shown = ShownOf(s);
  const int now = shown.items.Count() > 1 ? SharedValue(s.Doc.Game, s.Pattern, shown.items, field.row->field)
                                          : ItemValue(s.Doc.Game, s.Pattern, s.Level.Selected, field.row->field);
  // Qt also sends editingFinished when the box merely loses focus, so an unchanged value must not
  // run the action. This covers "mixed" too: a box left at -1 equals the -1 of differing values.
  if (value == now) return;
  const ActionResult result = actions::TypeItemValue(form_.Editor, field.row->field, value);
  form_.Show(result);  // which shows the values again
  // Written after the refresh, because ShowItem clears the reason of a row it hides.
  field.reason->setText(QString::fromStdString(result.note));
}

void ShowPropertiesPanel(TForm1& form) {
  // Closing the panel only hides it, so later calls find the same one, still where the user left
  // it.
  auto* panel = form.findChild<PropertiesPanel*>("PropertiesPanel", Qt::FindDirectChildrenOnly);
  if (!panel) {
    panel = new PropertiesPanel(form);
    panel->move(form.frameGeometry().topRight() + QPoint(8, 0));  // beside the window, not over it
  }
  panel->show();
  panel->raise();
  // Must follow show: ShowItem fills in the enemy kind only if its label is visible, and Qt
  // reports a child of a hidden window as not visible. It also catches up on changes made while
  // the panel was hidden, which FollowPropertiesPanel skips.
  panel->ShowItem();
}

void FollowPropertiesPanel(TForm1& form) {
  auto* panel = form.findChild<PropertiesPanel*>("PropertiesPanel", Qt::FindDirectChildrenOnly);
  if (panel && panel->isVisible()) panel->ShowItem();
}
