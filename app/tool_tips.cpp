// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tool_tips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "app/form1.h"

using namespace fuzelon;

// Gives the window's controls their tooltips in one pass, with fixed texts for single controls and
// texts built from a number or a table row for the repeated ones. The controls must all exist by
// then, since they are used without a check.
void SetToolTips(TForm1& f) {
  f.ComboBox1->setToolTip("The background screen shown (1 to 5)");
  f.ComboBox2->setToolTip("The level pattern drawn over it (1 to 12)");
  f.Button6->setToolTip("Restore Screens: the five backgrounds as last loaded or saved (undoable)");
  f.Button2->setToolTip(
      "Restore Level: this pattern's bombs, platforms, enemy kinds and spawn points as last loaded "
      "or saved (undoable)");
  f.Button5->setToolTip("Spawn: show the enemies' spawn points, which can then be dragged");
  // Enemies and screens count from 1, so the index is also the number shown.
  for (int k = 1; k <= MaxEnemies; ++k) f.Image[k]->setToolTip(QString("Enemy %1: click to change its kind").arg(k));
  for (int s = 1; s <= ScreenCount; ++s)
    f.Thumbnail[s]->setToolTip(QString("Screen %1: click to import a screen or picture into it; right-click to "
                                       "import or export it; drop a file on it")
                                   .arg(s));
  // The hint depends on what the editor paints: side-panel graphics also take a colouring click,
  // the font has its scroll bar, and what remains is the platform tiles.
  for (const PixelEditorInfo& info : PixelEditors) {
    const QString how = info.sidePanel ? "left button paints; right or middle button colours it with the picker's "
                                         "ink and paper"
                        : info.id == FontEditor ? "left button paints; the scroll bar below chooses the characters"
                                                : "left button paints the tiles every platform is drawn with";
    // Both places are filled by one arg call, so a percent sign in the name is not taken for a
    // place of its own.
    f.EditorControl(info.id)->setToolTip(QString("%1: %2; Shift+right-click for the pixel tools").arg(info.name, how));
  }
  // Found by object name among the form's children; renaming the label would make this a null
  // pointer.
  f.findChild<QLabel*>("Label1")->setToolTip(
      "The 16 platform tiles below: 12 is the horizontal middle piece, 13 the "
      "vertical one (View > Tile Preview shows them in place)");
  f.FastIMG21->setToolTip("The font as the game draws it, at the scroll bar's place");
  f.FastIMG15->setToolTip(
      "Ink and paper: the left half of a swatch picks the ink (I), the right half the paper "
      "(P); the right column is bright");
  f.ScrollBar1->setToolTip("Scrolls the font editor through the 96 characters");
  f.Button3->setToolTip("Wipe Font: clears the characters shown in the font editor (undoable)");
  f.Button4->setToolTip("Wipe Pixels: clears all five side-panel graphics (undoable)");
  f.StatusBar1->setToolTip("What the pointer is over, and what the last command did");
}
