// SPDX-License-Identifier: GPL-3.0-or-later
// Every command the user gives from a menu or a key, one row each: the
// window builds its menus, keys, enabling and Help > Keyboard Shortcuts from
// these rows, the editing fuzzer draws its events from them and the tests
// hold every row to its promises. The main view's own keys and the mouse
// gestures are the sibling table InputRows, so Help lists everything.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "actions/actions.h"
#include "gfx/draw_tools.h"
#include "image/file_kind.h"
#include "image/memory_map.h"
#include "level/selection.h"
#include "mods/pattern_clip.h"

namespace fuzelon {

enum class CommandId : uint8_t {
  LoadSnapshot, SaveSnapshot, SaveSnapshotAs, Revert, RunInEmulator, ChooseEmulator, ExportView, ImportScreen, ExportScreen, ImportPicture, ExportMod,
  ApplyMod, ExportPokeFile, ExportLevels, ImportLevels, ExportFont, ImportFont, ExportGraphics, ImportGraphics,
  Check, Quit, Changes, ExportAllPatterns, Undo, Redo, CopyPattern, PastePattern, SwapPatterns, Grid, TilePreview,
  Properties, GraphicsEditMode, AllPatterns, ZoomIn, ZoomOut,
  ActualSize, SmoothView, GlyphZoom,
  PaintBackground, ShowOverlay,
  // One a drawing tool, in the tools' table order (ToolCommand); a new tool's row goes last here.
  PencilTool, LineTool, RectangleTool, FilledRectangleTool, FillTool, EyedropperTool, AttributeBrushTool,
  HighScoreName, HighScore,
  Message, KeyboardShortcuts, About, MenuBarKey,
};

// The modes a command works in, a bit each. A row must name them: 0 is a
// row that forgot, which the tests refuse.
// PaintMode: the normal mode with View > Paint Background on, which keeps
// every normal mode command and adds the drawing tools.
enum ModeBits : uint8_t { NormalMode = 1, GraphicsEditMode = 2, EveryMode = NormalMode | GraphicsEditMode, PaintMode = 4 };

// What a command asks for before it acts.
enum class Asks : uint8_t { Nothing, OpenFile, SaveFile, YesNo, Text, Parts, PartsAndPattern };

// The named regions (image/memory_map.h) a command may write, a bit each.
using RegionSet = uint32_t;
constexpr RegionSet Regions(std::initializer_list<RegionId> ids) {
  RegionSet set = 0;
  for (RegionId id : ids) set |= RegionSet{1} << static_cast<int>(id);
  return set;
}
inline constexpr RegionSet LevelRegions = (RegionSet{1} << PatternCount) - 1;
inline constexpr RegionSet ScreenRegions = Regions({RegionId::BackgroundStore, RegionId::BackgroundPointers});
inline constexpr RegionSet AnyRegion = (RegionSet{1} << MemoryRegions.size()) - 1;
// Whether a change at `address` is one of `set`'s.
constexpr bool Writes(RegionSet set, int address) {
  const MemoryRegion* region = RegionOf(address);
  return region && (set >> static_cast<int>(region->id) & 1);
}

// The answers a command's questions got: from the window's dialogs, the
// tests' scripts or the fuzzer's bytes.
struct CommandInput {
  int index = 1;              // the item of a family (High Score Names 1..10)
  std::string file{};         // a file of the row's kind, as the system's bytes
  actions::Confirm confirm{}; // a yes/no question on the way
  Ask ask{};                  // a text asked for
  unsigned parts = 0;         // PatternPart bits
  int pattern = 0;            // the other pattern
  std::optional<PatternEdit> clip{};  // what Paste Pattern pastes
};
using CommandAction = ActionResult (*)(Session& s, const CommandInput& input);

struct CommandRow {
  CommandId id;
  const char* name;     // the control's object name; a family's items add 1..count
  const char* menu;     // its menu's captions from the menu bar down ("&File/Scree&n"); "" for a key alone
  const char* caption;  // with its mnemonic; null for a family, whose captions are the game's texts
  bool separator;       // a separator before it
  std::array<const char*, 2> keys;  // Qt's portable text ("Ctrl+Shift+Z"); null for none
  uint8_t modes;        // ModeBits
  const char* help;     // what Help > Keyboard Shortcuts says it does
  Asks asks;
  FileKind file;        // the kind of file it asks for
  CommandAction run;    // the model's action; null for the window's own (dialogs, files, the clipboard)
  RegionSet writes;     // what a step of it may change
  int count = 1;        // the items of a family
  // Said for its key in the graphics edit mode, where it does not work:
  // "Click the side-panel strip to leave the graphics edit mode, then <this>".
  const char* leaveFirst = nullptr;
  // A further condition, beyond the modes.
  bool (*enabled)(const Session& s) = nullptr;
};

namespace commands {
ActionResult Undo(Session& s, const CommandInput&);
ActionResult Redo(Session& s, const CommandInput&);
ActionResult Grid(Session& s, const CommandInput&);
ActionResult GraphicsEditMode(Session& s, const CommandInput&);  // enters or leaves it
ActionResult PaintBackground(Session& s, const CommandInput&);   // switches the paint mode
ActionResult ShowOverlay(Session& s, const CommandInput&);
ActionResult ImportScreen(Session& s, const CommandInput& in);
ActionResult ApplyMod(Session& s, const CommandInput& in);
ActionResult PastePattern(Session& s, const CommandInput& in);
ActionResult SwapPatterns(Session& s, const CommandInput& in);
ActionResult ChangeHighScoreName(Session& s, const CommandInput& in);
ActionResult ChangeHighScore(Session& s, const CommandInput& in);
ActionResult ChangeMessage(Session& s, const CommandInput& in);
ActionResult ChooseTool(Session& s, DrawTool tool);
template <DrawTool T>
ActionResult Choose(Session& s, const CommandInput&) {
  return ChooseTool(s, T);
}
}  // namespace commands

// The Tools menu's rows stand in the table's order, one a tool.
constexpr CommandId ToolCommand(DrawTool tool) {
  return static_cast<CommandId>(static_cast<int>(CommandId::PencilTool) + static_cast<int>(tool));
}
static_assert(ToolCommand(DrawTool::Eyedropper) == CommandId::EyedropperTool);
static_assert(ToolCommand(DrawTool::AttributeBrush) == CommandId::AttributeBrushTool);
static_assert(static_cast<int>(ToolCommand(DrawTools[DrawToolCount - 1].tool)) < static_cast<int>(CommandId::HighScoreName),
              "every tool has its row before the text commands");

// A tool's row, its caption, key and help from the tools' table.
constexpr CommandRow ToolRow(DrawTool tool, const char* name, CommandAction run) {
  const DrawToolInfo& t = ToolInfo(tool);
  return {ToolCommand(tool), name, "&Tools", t.caption, false, {t.key, nullptr}, GraphicsEditMode | PaintMode, t.help,
          Asks::Nothing, FileKind::Other, run, 0};
}

inline constexpr RegionSet Texts = Regions({RegionId::HighScores, RegionId::Messages});

// In menu order; a command that is only a key last.
inline constexpr CommandRow CommandTable[] = {
    {CommandId::LoadSnapshot, "LoadSnapshot1", "&File", "&Load Snapshot", false, {"Ctrl+J", "Ctrl+O"}, NormalMode,
     "Load Snapshot", Asks::OpenFile, FileKind::Snapshot, nullptr, AnyRegion, 1, "load a snapshot"},
    // A document with a file is written back to it without a question; the
    // built-in game is saved as.
    {CommandId::SaveSnapshot, "SaveSnapshot1", "&File", "&Save Snapshot", false, {"Ctrl+S"}, NormalMode,
     "Save Snapshot (to its file, else as Save Snapshot As...)", Asks::SaveFile, FileKind::Snapshot, nullptr, 0, 1,
     "save"},
    {CommandId::SaveSnapshotAs, "SaveSnapshotAs1", "&File", "Save Snapshot &As...", false, {"Ctrl+Shift+S"},
     NormalMode, "Save Snapshot As (under another name)", Asks::SaveFile, FileKind::Snapshot, nullptr, 0, 1,
     "save as"},
    // Loads the document's file again (the built-in game for the built-in),
    // asking first about unsaved work.
    {CommandId::Revert, "Revert1", "&File", "Re&vert", false, {}, NormalMode, "Revert", Asks::YesNo,
     FileKind::Snapshot, nullptr, AnyRegion},
    {CommandId::RunInEmulator, "RunInEmulator1", "&File", "&Run in Emulator", false, {"F5"}, EveryMode,
     "Run in Emulator", Asks::Nothing, FileKind::Other, nullptr, 0},
    {CommandId::ChooseEmulator, "ChooseEmulator1", "&File", "Choose Em&ulator...", false, {}, NormalMode,
     "Choose Emulator (the program Run in Emulator starts)", Asks::OpenFile, FileKind::Other, nullptr, 0},
    {CommandId::ExportView, "ExportView1", "&File", "Export Vie&w...", false, {}, NormalMode, "Export View",
     Asks::SaveFile, FileKind::Picture, nullptr, 0},
    // The twelve patterns over the All Patterns window's screen (the screen shown while it is closed).
    {CommandId::ExportAllPatterns, "ExportAllPatterns1", "&File", "Exp&ort All Patterns...", false, {}, NormalMode,
     "Export All Patterns (the twelve over one screen, as a PNG)", Asks::SaveFile, FileKind::Picture, nullptr, 0},
    {CommandId::ImportScreen, "ImportScreen1", "&File/Scree&n", "&Import Screen...", false, {}, NormalMode,
     "Import Screen", Asks::OpenFile, FileKind::Screen, commands::ImportScreen, ScreenRegions},
    {CommandId::ExportScreen, "ExportScreen1", "&File/Scree&n", "&Export Screen...", false, {}, NormalMode,
     "Export Screen", Asks::SaveFile, FileKind::Screen, nullptr, 0},
    {CommandId::ImportPicture, "ImportPicture1", "&File/Scree&n", "Import &Picture...", false, {}, NormalMode,
     "Import Picture", Asks::OpenFile, FileKind::Picture, nullptr, ScreenRegions},
    {CommandId::ExportMod, "ExportMod1", "&File", "Export &Mod...", true, {}, NormalMode, "Export Mod",
     Asks::SaveFile, FileKind::Mod, nullptr, 0},
    {CommandId::ApplyMod, "ApplyMod1", "&File", "Appl&y Mod...", false, {}, NormalMode, "Apply Mod", Asks::OpenFile,
     FileKind::Mod, commands::ApplyMod, AnyRegion},
    {CommandId::ExportPokeFile, "ExportPokeFile1", "&File", "Export PO&KE File...", false, {}, NormalMode,
     "Export POKE File", Asks::SaveFile, FileKind::Poke, nullptr, 0},
    {CommandId::ExportLevels, "ExportLevels1", "&File", "E&xport Levels...", false, {}, NormalMode, "Export Levels",
     Asks::SaveFile, FileKind::Levels, nullptr, 0},
    {CommandId::ImportLevels, "ImportLevels1", "&File", "&Import Levels...", false, {}, NormalMode, "Import Levels",
     Asks::OpenFile, FileKind::Levels, nullptr, LevelRegions},
    {CommandId::ExportFont, "ExportFont1", "&File", "Export &Font...", false, {}, NormalMode, "Export Font",
     Asks::SaveFile, FileKind::Font, nullptr, 0},
    {CommandId::ImportFont, "ImportFont1", "&File", "Im&port Font...", false, {}, NormalMode, "Import Font",
     Asks::OpenFile, FileKind::Font, nullptr, Regions({RegionId::Font})},
    {CommandId::ExportGraphics, "ExportGraphics1", "&File", "Export &Graphics...", false, {}, NormalMode,
     "Export Graphics", Asks::SaveFile, FileKind::Picture, nullptr, 0},
    {CommandId::ImportGraphics, "ImportGraphics1", "&File", "Import Grap&hics...", false, {}, NormalMode,
     "Import Graphics", Asks::OpenFile, FileKind::Picture, nullptr,
     Regions({RegionId::PanelGraphics, RegionId::PlatformTiles})},
    {CommandId::Check, "Check1", "&File", "&Check...", true, {}, NormalMode, "Check", Asks::Nothing, FileKind::Other,
     nullptr, 0},
    // A window listing the parts changed since the load, each with Revert.
    {CommandId::Changes, "Changes1", "&File", "Chang&es...", false, {}, NormalMode,
     "Changes (what differs from the snapshot loaded, a Revert for each part)", Asks::Nothing, FileKind::Other,
     nullptr, 0},
    {CommandId::Quit, "Quit1", "&File", "&Quit", true, {"Ctrl+Q"}, EveryMode, "Quit (asks about unsaved work)",
     Asks::YesNo, FileKind::Other, nullptr, 0},
    {CommandId::Undo, "Undo1", "&Edit", "&Undo", false, {"Ctrl+Z"}, EveryMode, "Undo", Asks::Nothing,
     FileKind::Other, commands::Undo, AnyRegion, 1, nullptr, [](const Session& s) { return s.Doc.CanUndo(); }},
    {CommandId::Redo, "Redo1", "&Edit", "&Redo", false, {"Ctrl+Y", "Ctrl+Shift+Z"}, EveryMode, "Redo",
     Asks::Nothing, FileKind::Other, commands::Redo, AnyRegion, 1, nullptr,
     [](const Session& s) { return s.Doc.CanRedo(); }},
    {CommandId::CopyPattern, "CopyPattern1", "&Edit", "&Copy Pattern", true, {"Ctrl+C"}, NormalMode,
     "Copy Pattern (to the clipboard as levels JSON)", Asks::Nothing, FileKind::Other, nullptr, 0},
    {CommandId::PastePattern, "PastePattern1", "&Edit", "&Paste Pattern", false, {"Ctrl+V"}, NormalMode,
     "Paste Pattern (asks which parts)", Asks::Parts, FileKind::Other, commands::PastePattern, LevelRegions},
    {CommandId::SwapPatterns, "SwapPatterns1", "&Edit", "&Swap Patterns...", false, {}, NormalMode, "Swap Patterns",
     Asks::PartsAndPattern, FileKind::Other, commands::SwapPatterns, LevelRegions},
    {CommandId::Grid, "Grid1", "&View", "&Grid", false, {"G"}, NormalMode, "View > Grid", Asks::Nothing,
     FileKind::Other, commands::Grid, 0},
    {CommandId::TilePreview, "TilePreview1", "&View", "&Tile Preview", false, {}, EveryMode, "Tile Preview",
     Asks::Nothing, FileKind::Other, nullptr, 0},
    {CommandId::Properties, "Properties1", "&View", "&Properties", false, {}, NormalMode,
     "Properties (the selected item's values, typed in)", Asks::Nothing, FileKind::Other, nullptr, 0},
    {CommandId::AllPatterns, "AllPatterns1", "&View", "Al&l Patterns", false, {}, NormalMode,
     "All Patterns (the twelve at a glance; a click shows one)", Asks::Nothing, FileKind::Other, nullptr, 0},
    {CommandId::GraphicsEditMode, "GraphicsEditMode1", "&View", "Graphics &Edit Mode", false, {"Ctrl+E"}, EveryMode,
     "Enter or leave the graphics edit mode", Asks::Nothing, FileKind::Other, commands::GraphicsEditMode, 0},
    // The view's size and smoothing: the window's own, as it keeps the point in view.
    {CommandId::ZoomIn, "ZoomIn1", "&View", "Zoom &In", true, {"Ctrl++", "Ctrl+="}, NormalMode,
     "Zoom In (also Ctrl+wheel over the view)", Asks::Nothing, FileKind::Other, nullptr, 0, 1, nullptr,
     [](const Session& s) { return s.Zoom.zoom < MaxZoom; }},
    {CommandId::ZoomOut, "ZoomOut1", "&View", "Zoom &Out", false, {"Ctrl+-"}, NormalMode, "Zoom Out",
     Asks::Nothing, FileKind::Other, nullptr, 0, 1, nullptr, [](const Session& s) { return s.Zoom.zoom > MinZoom; }},
    {CommandId::ActualSize, "ActualSize1", "&View", "Actual Si&ze", false, {"Ctrl+0"}, NormalMode,
     "Actual Size (the view at 2 x)", Asks::Nothing, FileKind::Other, nullptr, 0, 1, nullptr,
     [](const Session& s) { return s.Zoom.zoom != DesignZoom; }},
    {CommandId::SmoothView, "SmoothView1", "&View", "S&mooth View", false, {}, NormalMode,
     "Smooth View (smoothed at 2 x; off: crisp pixels)", Asks::Nothing, FileKind::Other, nullptr, 0},
    // The font's and tiles' cells are 4 pixels: a larger editor of one glyph beside the window.
    {CommandId::GlyphZoom, "GlyphZoom1", "&View", "Gl&yph Zoom", false, {}, EveryMode,
     "Glyph Zoom (the glyph last painted, larger)", Asks::Nothing, FileKind::Other, nullptr, 0},
    // The main view paints the current screen's background; each stroke is a step of its own.
    {CommandId::PaintBackground, "PaintBackground1", "&View", "Paint &Background", true, {"Ctrl+B"}, NormalMode,
     "Paint the current screen's background in the main view (again to stop)", Asks::Nothing, FileKind::Other,
     commands::PaintBackground, 0, 1, nullptr, [](const Session& s) { return !s.Paint.Stroking; }},
    {CommandId::ShowOverlay, "ShowOverlay1", "&View", "Show O&verlay", false, {}, NormalMode,
     "Show Overlay (the pattern over the background being painted)", Asks::Nothing, FileKind::Other,
     commands::ShowOverlay, 0},
    ToolRow(DrawTool::Pencil, "PencilTool1", commands::Choose<DrawTool::Pencil>),
    ToolRow(DrawTool::Line, "LineTool1", commands::Choose<DrawTool::Line>),
    ToolRow(DrawTool::Rectangle, "RectangleTool1", commands::Choose<DrawTool::Rectangle>),
    ToolRow(DrawTool::FilledRectangle, "FilledRectangleTool1", commands::Choose<DrawTool::FilledRectangle>),
    ToolRow(DrawTool::Fill, "FillTool1", commands::Choose<DrawTool::Fill>),
    ToolRow(DrawTool::Eyedropper, "EyedropperTool1", commands::Choose<DrawTool::Eyedropper>),
    ToolRow(DrawTool::AttributeBrush, "AttributeBrushTool1", commands::Choose<DrawTool::AttributeBrush>),
    {CommandId::HighScoreName, "hsn", "&Options/&Change Text/High Score &Names", nullptr, false, {}, NormalMode,
     "Change a high score name", Asks::Text, FileKind::Other, commands::ChangeHighScoreName, Texts, HighScoreCount},
    {CommandId::HighScore, "hs", "&Options/&Change Text/High &Scores", nullptr, false, {}, NormalMode,
     "Change a high score", Asks::Text, FileKind::Other, commands::ChangeHighScore, Texts, HighScoreCount},
    {CommandId::Message, "message", "&Options/&Change Text", nullptr, false, {}, NormalMode, "Change a message",
     Asks::Text, FileKind::Other, commands::ChangeMessage, Texts, MessageCount},
    {CommandId::KeyboardShortcuts, "KeyboardShortcuts1", "&Help", "&Keyboard Shortcuts", false, {"F1"}, EveryMode,
     "Keyboard Shortcuts (this list)", Asks::Nothing, FileKind::Other, nullptr, 0},
    {CommandId::About, "About1", "&Help", "&About Fuzelon Editor", false, {}, EveryMode, "About Fuzelon Editor",
     Asks::Nothing, FileKind::Other, nullptr, 0},
    {CommandId::MenuBarKey, "MenuBarKey1", "", nullptr, false, {"F10"}, EveryMode,
     "Open the menu bar (then the arrow keys)", Asks::Nothing, FileKind::Other, nullptr, 0},
};

// The row of a command.
const CommandRow& Command(CommandId id);
// The ModeBits the session is in now.
uint8_t SessionModes(const Session& s);
// Whether the command works now: in its modes, its further condition, and,
// for one that writes, not inside a gesture's open step.
bool CommandEnabled(const CommandRow& row, const Session& s);
// What Help says of where it works: "Normal mode", "Graphics edit mode",
// "Every mode" or "Graphics edit mode, Paint Background".
const char* ModesText(uint8_t modes);

// The main view's own keys and the mouse gestures, which no command takes.
struct InputRow {
  const char* input;  // a key in Qt's portable form, one a row; else words
  const char* where;  // the mode or control it works in
  const char* what;
  bool words = false;                // a mouse gesture or a kind of key, written in words
  std::optional<ViewKey> viewKey{};  // a key the main view reads itself
};

inline constexpr InputRow InputRows[] = {
    {"Alt+underlined letter", "Every mode", "Open that menu; in a menu, the letter alone chooses the item", true},
    // The main view's keys, with the view focused (Tab to it or click it).
    {"Tab", "Main view", "Select the next bomb, platform or spawn point", false, ViewKey::Next},
    {"Shift+Tab", "Main view", "Select the previous one", false, ViewKey::Previous},
    {"Left", "Main view", "Move the selection a grid step (a spawn point 1 pixel)", false, ViewKey::Left},
    {"Right", "Main view", "Move the selection a grid step (a spawn point 1 pixel)", false, ViewKey::Right},
    {"Up", "Main view", "Move the selection a grid step (a spawn point 1 pixel)", false, ViewKey::Up},
    {"Down", "Main view", "Move the selection a grid step (a spawn point 1 pixel)", false, ViewKey::Down},
    {"Shift+Left", "Main view", "Move a spawn point 8 pixels", false, ViewKey::ShiftLeft},
    {"Shift+Right", "Main view", "Move a spawn point 8 pixels", false, ViewKey::ShiftRight},
    {"Shift+Up", "Main view", "Move a spawn point 8 pixels", false, ViewKey::ShiftUp},
    {"Shift+Down", "Main view", "Move a spawn point 8 pixels", false, ViewKey::ShiftDown},
    {"Ctrl+Left", "Main view", "Shorten a horizontal platform", false, ViewKey::CtrlLeft},
    {"Ctrl+Right", "Main view", "Lengthen a horizontal platform", false, ViewKey::CtrlRight},
    {"Ctrl+Up", "Main view", "Shorten a vertical platform", false, ViewKey::CtrlUp},
    {"Ctrl+Down", "Main view", "Lengthen a vertical platform", false, ViewKey::CtrlDown},
    {"R", "Main view", "Turn the selected platform", false, ViewKey::Turn},
    {"T", "Main view", "Next tile for the platform's first end", false, ViewKey::FirstTile},
    {"Shift+T", "Main view", "Next tile for the platform's last end", false, ViewKey::LastTile},
    {"Esc", "Main view", "Clear the selection", false, ViewKey::Clear},
    {"Ctrl+A", "Main view", "Select every bomb and platform (and spawn point while Spawn: ON)", false,
     ViewKey::SelectAll},
    {"Ctrl+Tab or F6 (Shift+F6 back)", "Main view", "Move the focus on from the view", true},
    {"Ctrl+wheel over the view", "Main view", "Zoom in or out, keeping the point under the pointer", true},
    {"Wheel over the view (Shift+wheel: across)", "Main view", "Scroll a view larger than its area", true},
    {"Middle-drag the view", "Main view, when it scrolls", "Pan (where it fits, a middle press is as before)", true},
    {"Space+drag the view", "Main view", "Pan", true},
    {"Drag the window's edge", "Every mode", "Resize: the main view's area grows with the window", true},
    {"Space on an enemy picture", "Normal mode", "Change the enemy's kind", true},
    {"Enter or Space on a thumbnail", "Normal mode", "Import a screen or picture into it", true},
    {"Menu key or Shift+F10 on a thumbnail", "Normal mode", "Import Screen... and Export Screen...", true},
    {"Arrow keys in a pixel editor", "Graphics edit mode", "Move the cell cursor (Tab reaches the editors)", true},
    {"Space in a pixel editor", "Graphics edit mode", "Paint the cell under the cursor, one step a key", true},
    {"C in a side-panel graphic's editor", "Graphics edit mode", "Colour it with the picker's ink and paper", true},
    {"Left or Right in the font's scroll bar", "Graphics edit mode", "Scroll the font editor a character", true},
    {"Arrow keys in the colour picker", "Graphics edit mode", "Move the frame over the swatches", true},
    {"I or P in the colour picker", "Graphics edit mode", "Pick the framed swatch as the ink or the paper", true},

    {"Click a bomb, platform or spawn point", "Main view", "Select it for the keys", true},
    {"Shift+click a bomb, platform or spawn point", "Main view", "Add it to the selection or take it out", true},
    {"Left-drag from empty view", "Main view",
     "Rubber band: select what it touches (with Shift, add it to the selection)", true},
    {"Left-drag one of several selected items", "Main view",
     "Move them all by the same grid steps, as one step; the arrow keys do too", true},

    {"Left-drag a bomb", "Main view", "Move the bomb on its grid", true},
    {"Left-drag a platform's body", "Main view", "Move the platform", true},
    {"Left-drag a platform's end", "Main view", "Lengthen or shorten it", true},
    {"Right-click a platform's body", "Main view", "Turn it", true},
    {"Right-click a platform's end", "Main view", "Step its end tile", true},
    {"Shift+right-click a platform's end", "Main view", "Pick its end tile from the 16 tiles", true},
    {"Left-drag a spawn point", "Main view, Spawn: ON", "Move where the enemy appears", true},
    {"Tab over spawn points on one place", "Main view, Spawn: ON",
     "Go round the spawn points stacked there; a drag then takes the one chosen", true},
    {"Left-drag a spawn point over the side-panel strip", "Main view, Spawn: ON", "Bring it back into the play area",
     true},
    {"An arrow on an item loaded out of range", "Main view", "Bring it to the nearest place in range", true},
    {"Type a value and press Enter", "View > Properties", "Change that value of the selected item", true},
    {"Left-drag in the main view", "View > Paint Background",
     "Paint ink with the tool chosen (the Tools menu); the release places the screen", true},
    {"Right-drag in the main view", "View > Paint Background", "Paint paper with the tool chosen", true},
    {"Click a pattern, or Enter or Space on the framed one", "View > All Patterns",
     "Show that pattern in the main window (the arrow keys move the frame)", true},
    {"Double-click a warning, or Enter", "File > Check...", "Show its pattern with the item selected; the list stays open",
     true},
    {"Click the side-panel strip", "Main view", "Enter or leave the graphics edit mode (as View > Graphics Edit Mode)",
     true},
    {"Click an enemy picture", "Normal mode", "Change the enemy's kind", true},
    {"Hover a thumbnail", "Normal mode", "Where its compressed block lies in memory", true},
    {"Click a thumbnail", "Normal mode", "Import a screen or picture into it", true},
    {"Right-click a thumbnail", "Normal mode", "Import Screen... and Export Screen...", true},
    {"Drop a file on the window", "Normal mode",
     "A snapshot loads; a mod shows what it changes, by part, and applies on OK", true},
    {"Drop a screen or picture on a thumbnail", "Normal mode", "Import it into that screen", true},
    {"Left-drag on a graphic or the font", "Graphics edit mode",
     "Paint pixels with the tool of the Tools menu: every pixel on the pointer's way", true},
    {"Right-drag with the line, a rectangle or the fill", "Graphics edit mode",
     "Draw with the other colour (paper, unless the eyedropper picked paper)", true},
    {"Right- or middle-click a graphic", "Graphics edit mode",
     "Colour it with the picker's ink and paper (with the line, rectangles or fill: the middle button)", true},
    {"Drag on the Glyph Zoom", "View > Glyph Zoom", "Paint the glyph last touched with the tool in use, larger", true},
    {"Shift+right-click a graphic, the font or a tile", "Graphics edit mode",
     "The pixel tools on the glyph under the pointer", true},
    {"Click a swatch's left half (I)", "Colour picker", "Choose the ink", true},
    {"Click a swatch's right half (P)", "Colour picker", "Choose the paper", true},
};

}  // namespace fuzelon
