// SPDX-License-Identifier: GPL-3.0-or-later
// View > Properties: the selected item's values (for several, the fields
// they share, "mixed" where their values differ), one field a row from the
// model's field table, each taking a typed value through the same action
// as the keys; a refused value shows its reason beside its field.
#pragma once

#include <QLabel>
#include <QSpinBox>
#include <QWidget>
#include <vector>

#include "actions/session.h"
#include "level/item_values.h"

class TForm1;

class PropertiesPanel : public QWidget {
  Q_OBJECT
 public:
  explicit PropertiesPanel(TForm1& form);
  // Shows the selected item's values, or that there is none.
  void ShowItem();
  struct Field {
    const fuzelon::FieldRow* row;
    QLabel* name;
    QSpinBox* value;
    QLabel* reason;
  };
  QLabel* Title;  // "Bomb 3", "5 items selected (3 bombs, 2 platforms)", or "No item selected"
  QLabel* Kind;   // a spawn point's enemy kind
  std::vector<Field> Fields;  // one per row of the field table
  // The field of the item now shown, or null.
  QSpinBox* ValueOf(fuzelon::ItemField field) const;
  QLabel* ReasonOf(fuzelon::ItemField field) const;

 private:
  void Typed(const Field& field);
  TForm1& form_;
};

// The panel, made on first use beside the window, shown and raised.
void ShowPropertiesPanel(TForm1& form);
// After every action: the values follow the selection and the game.
void FollowPropertiesPanel(TForm1& form);
