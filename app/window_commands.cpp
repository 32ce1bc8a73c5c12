// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_commands.h"

#include <QMenuBar>

#include "app/all_patterns_window.h"
#include "app/form1.h"
#include "app/glyph_zoom_window.h"
#include "app/properties_panel.h"
#include "app/view_zoom.h"

using namespace fuzelon;

// Turns a command id into a direct call of the window's own handler. True means only that the id
// was matched here, not that its handler succeeded: a cancelled dialog or a refused close still
// gives true. An id without a case gives false, which leaves the command to the caller. The index
// argument is not used.
bool RunWindowCommand(TForm1& f, CommandId id, int) {
  switch (id) {
    case CommandId::LoadSnapshot: f.LoadSnapshot1Click(); return true;
    case CommandId::SaveSnapshot: f.SaveSnapshot1Click(); return true;
    case CommandId::SaveSnapshotAs: f.SaveSnapshotAs1Click(); return true;
    case CommandId::Revert: f.Revert1Click(); return true;
    case CommandId::RunInEmulator: f.RunInEmulator1Click(); return true;
    case CommandId::ChooseEmulator: f.ChooseEmulator1Click(); return true;
    // A menu command has no thumbnail under the pointer, so the current screen stands in: with
    // screen 3 current this equals a click on the third thumbnail.
    case CommandId::ImportScreen: f.ThumbnailClick(f.CurrentScreen()); return true;
    case CommandId::ImportPicture: f.ImportPicture1Click(); return true;
    case CommandId::ExportMod: f.ExportMod1Click(); return true;
    case CommandId::ApplyMod: f.ApplyMod1Click(); return true;
    case CommandId::ExportPokeFile: f.ExportPokeFile1Click(); return true;
    case CommandId::Check: f.Check1Click(); return true;
    case CommandId::Changes: f.Changes1Click(); return true;
    case CommandId::Quit: f.close(); return true;
    case CommandId::CopyPattern: f.CopyPattern1Click(); return true;
    case CommandId::PastePattern: f.PastePattern1Click(); return true;
    case CommandId::SwapPatterns: f.SwapPatterns1Click(); return true;
    case CommandId::TilePreview: f.TilePreview1Click(); return true;
    case CommandId::GlyphZoom: ShowGlyphZoom(f); return true;
    case CommandId::Properties: ShowPropertiesPanel(f); return true;
    case CommandId::AllPatterns: ShowAllPatterns(f); return true;
    case CommandId::ZoomIn:
    case CommandId::ZoomOut:
    case CommandId::ActualSize:
    // The id goes along so that the callee can tell the four apart. With no anchor given, the
    // centre of the view's area keeps its place.
    case CommandId::SmoothView: RunZoomCommand(f, id); return true;
    case CommandId::KeyboardShortcuts: f.KeyboardShortcuts1Click(); return true;
    case CommandId::About: f.About1Click(); return true;
    case CommandId::MenuBarKey:
      // F10 opens the menu bar, as on other desktops, at its first menu that works.
      f.menuBar()->setFocus(Qt::MenuBarFocusReason);
      // Chosen afresh at every press, as File can be disabled at one time and enabled at another;
      // Edit is the fallback.
      f.menuBar()->setActiveAction(f.File1->menuAction()->isEnabled() ? f.File1->menuAction()
                                                                       : f.Edit1->menuAction());
      return true;
    default: return false;
  }
}
