// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/paint_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "actions/graphics_actions.h"
#include "actions/paint_actions.h"
#include "app/form1.h"

using namespace fuzelon;

// Builds the tool buttons and the colour picker, and keeps them in step with the editor's session.
// A click on a button or the picker goes to the form and changes no state kept here; Follow then
// reads the session back and sets the checks and colours. FollowPaintMode creates the window at
// need, calls Follow while painting is on and hides the window when it is off.
PaintWindow::PaintWindow(TForm1& form) : QWidget(&form, Qt::Tool), form_(form) {
  setObjectName("PaintTools");
  setWindowTitle("Paint Background");
  auto* layout = new QHBoxLayout(this);
  auto* tools = new QVBoxLayout;
  for (const DrawToolInfo& info : DrawTools) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString("PaintTool%1").arg(static_cast<int>(info.tool)));
    button->setText(info.caption);
    button->setAccessibleName(TForm1::ShownText(info.caption));
    button->setToolTip(info.help);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QToolButton::clicked, this,
            [this, tool = info.tool] { form_.Show(actions::ChooseDrawTool(form_.Editor, tool)); });
    tools->addWidget(button);
    // Follow pairs buttons with DrawTools by index, so both must keep the same order.
    ToolButtons.push_back(button);
  }
  tools->addStretch();
  layout->addLayout(tools);
  Picker = new TFastIMG(this, "PaintPicker", 0, 0, PickerWidth, PickerHeight);
  Picker->SizeBitmapToControl();
  // The control gives no size hint of its own, so without a minimum the layout could shrink it to
  // nothing.
  Picker->setMinimumSize(PickerWidth, PickerHeight);
  Picker->setAccessibleName("Colour picker: ink (left half) and paper (right half) of the attribute brush");
  connect(Picker, &TFastIMG::MouseDown, &form, &TForm1::FastIMG15MouseDown);
  layout->addWidget(Picker, 0, Qt::AlignTop);
}

void PaintWindow::Follow() {
  const DrawTool chosen = PaintTool(form_.Editor);
  // A click toggles a checkable button by itself, even the one already chosen; this restores the
  // session's view. setChecked does not emit clicked, so no tool is chosen again.
  for (size_t i = 0; i < ToolButtons.size(); ++i) ToolButtons[i]->setChecked(DrawTools[i].tool == chosen);
  const QColor menu = form_.menuBar()->palette().color(QPalette::Window);
  // rgb() carries an opaque alpha in the top byte; the mask leaves 0x00RRGGBB, the form the
  // bitmap's pixels have.
  DrawColourPicker(form_.Editor.Graphics, static_cast<uint32_t>(menu.rgb() & 0xFFFFFF), Picker->Bitmap);
  Picker->Repaint();
}

void FollowPaintMode(TForm1& form) {
  const BackgroundPainter& paint = form.Editor.Paint;
  for (auto [id, on] : {std::pair{CommandId::PaintBackground, paint.On}, {CommandId::ShowOverlay, paint.ShowOverlay}}) {
    QAction* action = form.Action(id);
    action->setCheckable(true);
    action->setChecked(on);
  }
  auto* tools = form.findChild<PaintWindow*>("PaintTools");
  if (!paint.On) {
    // Clearing Opened lets the next switch-on show the window again, even if the user had closed
    // it.
    if (tools) tools->hide(), tools->Opened = false;
    return;
  }
  if (!tools) {
    // The form is the parent, so it deletes the window, and findChild finds it by its object name
    // the next time.
    tools = new PaintWindow(form);
    tools->move(form.frameGeometry().topRight() + QPoint(8, 0));  // beside the window, not over the view
  }
  tools->Follow();
  // Once a switch-on: a user who closed it keeps it closed until the next.
  if (!tools->Opened) tools->show(), tools->Opened = true;
}
