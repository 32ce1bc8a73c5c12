// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions/paint_actions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "display/background_store.h"
#include "level/pointer.h"

namespace fuzelon {

namespace {

constexpr RasterArea PaintArea{0, 0, PaintWidth, PaintHeight};
// Farther than any pointer gets on a screen: held there, a position is an int.
constexpr double FarOut = 4096;

std::string ScreenName(int screen) { return "Screen " + std::to_string(screen); }

std::string Blanked(int x, int z) {
  return z ? "screens " + std::to_string(x) + " and " + std::to_string(z) : "screen " + std::to_string(x);
}

void PaintAt(BackgroundPainter& p, DrawTool tool, int x, int y, uint8_t attribute) {
  if (tool == DrawTool::AttributeBrush)
    SetCellColours(p.Work.Screen, x, y, attribute);
  else
    SetPaintPixel(p.Work.Screen, x, y, p.Ink);
}

// The stroke reaches `to`: freehand tools join it to the last point, shape
// tools draw their shape afresh over the screen as it was at the press.
void Reach(BackgroundPainter& p, DrawTool tool, RasterPoint to, uint8_t attribute) {
  ScreenMemory& screen = p.Work.Screen;
  switch (tool) {
    case DrawTool::Pencil:
    case DrawTool::AttributeBrush:
      // Every point between the last event and this one, so fast moves leave no gaps.
      ForEachStrokePointIn(p.Last.x, p.Last.y, to.x, to.y, PaintArea,
                           [&](int x, int y) { PaintAt(p, tool, x, y, attribute); });
      break;
    case DrawTool::Line:
      screen = p.Base;
      for (const RasterPoint& point : LinePoints(p.Start.x, p.Start.y, to.x, to.y, PaintArea))
        SetPaintPixel(screen, point.x, point.y, p.Ink);
      break;
    case DrawTool::Rectangle:
    case DrawTool::FilledRectangle:
      screen = p.Base;
      for (const RasterPoint& point :
           RectanglePoints(p.Start.x, p.Start.y, to.x, to.y, tool == DrawTool::FilledRectangle, PaintArea))
        SetPaintPixel(screen, point.x, point.y, p.Ink);
      break;
    case DrawTool::Fill:
    case DrawTool::Eyedropper: break;
  }
  p.Last = to;
}

// The region of one shown colour round (x, y), 4-connected, to ink or paper.
void Fill(BackgroundPainter& p, RasterPoint at) {
  ScreenMemory& screen = p.Work.Screen;
  // The colour of every pixel first, a byte of the screen at a time: the
  // fill then asks a grid, not the screen, and may paint as it goes.
  std::array<uint8_t, PaintWidth * PaintHeight> cells;
  ColourCells(screen, ShownColour(screen, at.x, at.y), cells);
  ForEachFillSpan(
      at.x, at.y, PaintArea, [&](int x, int y) { return cells[static_cast<size_t>(y) * PaintWidth + x] != 0; },
      [&](int y, int x0, int x1) { SetPaintRun(screen, y, x0, x1, p.Ink); });
}

}  // namespace

std::optional<RasterPoint> PaintPoint(double x, double y, double w, double h) {
  const ViewPoint v = ToViewPoint(x, y, w, h);
  if (!Usable(v)) return std::nullopt;
  const auto held = [](double p) { return static_cast<int>(std::floor(std::clamp(p, -FarOut, FarOut))); };
  return RasterPoint{held(v.vx), held(v.vy)};
}

ViewSelection ShownView(const Session& s) {
  ViewSelection view{s.Screen, s.Pattern, s.Level.SpawnMode};
  view.overlay = !s.Paint.On || s.Paint.ShowOverlay;
  view.spawnMarkers = view.spawnMarkers && view.overlay;
  if (s.Paint.Stroking) view.canvas = &s.Paint.Work.Screen;
  return view;
}

DrawTool PaintTool(const Session& s) { return s.Graphics.Tool; }

std::string PaintRoomQuestion(int screen, int x, int z) {
  return ScreenName(screen) + " will not fit in its room after this stroke. Keeping it will blank " + Blanked(x, z) +
         ". Keep the stroke?";
}

std::string PaintRoomRefusal(int screen, int x, int z) {
  return ScreenName(screen) + " will not fit in its room after this stroke; keeping it would blank " + Blanked(x, z) +
         ", so it was undone";
}

namespace actions {

ActionResult SwitchPaintMode(Session& s) {
  BackgroundPainter& p = s.Paint;
  if (p.Stroking || s.Graphics.EditMode) return {};
  p.On = !p.On;
  ActionResult result = SpawnDisplayOff(s);
  // Nothing is selected while painting: the keys would move what is hidden.
  s.Level.Selected = {};
  result.marks = true;
  result.editMode = true;  // the Tools menu works while painting
  result.view = ViewRedraw::Full | RedrawStep::EnemyPictures;
  result.note = p.On ? "Paint Background: the left button paints ink, the right paper" : "Paint Background off";
  return result;
}

ActionResult SwitchPaintOverlay(Session& s) {
  // Out of the paint mode the overlay is always shown; the switch waits for it.
  s.Paint.ShowOverlay = !s.Paint.ShowOverlay;
  ActionResult result;
  if (s.Paint.On) result.view = ViewRedraw::Full;
  result.note = s.Paint.ShowOverlay ? "The pattern shows over the background being painted"
                                    : "The pattern is hidden while the background is painted";
  return result;
}

ActionResult PressPaint(Session& s, MouseButton button, double x, double y, double w, double h) {
  BackgroundPainter& p = s.Paint;
  if (p.Stroking || (button != MouseButton::Left && button != MouseButton::Right)) return {};
  const std::optional<RasterPoint> pressed = PaintPoint(x, y, w, h);
  if (!pressed || !InPaintArea(pressed->x, pressed->y)) return {};
  const RasterPoint at = *pressed;
  ActionResult result;
  if (PaintTool(s) == DrawTool::Eyedropper) {
    // The cell's colours as the picker holds them: palette indexes, bright
    // ones 8..15.
    ScreenScratch scratch;
    DecodeScreen(s.Doc.Game, scratch, s.Screen);
    const uint8_t a = CellAttribute(scratch.Screen, at.x, at.y);
    const int bright = (a & 0x40) ? 8 : 0;
    s.Graphics.SelectedInk = (a & 7) + bright;
    s.Graphics.SelectedPaper = ((a >> 3) & 7) + bright;
    result.graphics.Picker = true;
    result.note = "Picked ink " + std::to_string(a & 7) + " and paper " + std::to_string((a >> 3) & 7) +
                  (bright ? ", bright" : "");
    return result;
  }
  p.Stroking = true;
  p.Tool = PaintTool(s);
  p.Ink = button == MouseButton::Left;
  p.Screen = s.Screen;
  p.Start = p.Last = at;
  DecodeScreen(s.Doc.Game, p.Work, p.Screen);
  p.Base = p.Work.Screen;
  s.Doc.BeginStep("Paint " + ScreenName(p.Screen), {p.Screen, 0, 0});
  if (p.Tool == DrawTool::Fill)
    Fill(p, at);
  else if (p.Tool == DrawTool::Pencil || p.Tool == DrawTool::AttributeBrush)
    PaintAt(p, p.Tool, at.x, at.y, SelectionAttribute(s.Graphics));
  else
    Reach(p, p.Tool, at, SelectionAttribute(s.Graphics));
  result.view = ViewRedraw::Overlay;
  return result;
}

ActionResult MovePaint(Session& s, double x, double y, double w, double h) {
  BackgroundPainter& p = s.Paint;
  ActionResult result;
  result.status = ActionResult::Status::Clear;
  if (!p.Stroking || p.Tool == DrawTool::Fill) return result;
  const std::optional<RasterPoint> to = PaintPoint(x, y, w, h);
  if (!to || *to == p.Last) return result;
  Reach(p, p.Tool, *to, SelectionAttribute(s.Graphics));
  result.view = ViewRedraw::Overlay;
  return result;
}

ActionResult ReleasePaint(Session& s, const Confirm& confirm) {
  BackgroundPainter& p = s.Paint;
  if (!p.Stroking) return {};
  p.Stroking = false;
  ActionResult result;
  // The view goes back to the store's picture: the stroke placed, or not.
  result.view = ViewRedraw::Full;
  if (p.Work.Screen != p.Base) {
    int takenX = 0, takenZ = 0;
    const MayTakeRoom ask = [&](int x, int z) {
      takenX = x, takenZ = z;
      return confirm && confirm(PaintRoomQuestion(p.Screen, x, z));
    };
    const std::span<const uint8_t, ScreenSize> painted(p.Work.Screen);
    switch (ImportPicture(s.Doc.Game, p.Screen, PackScreen(painted), ask)) {
      case ImportResult::Placed: result.view |= RedrawStep::Thumbnails; break;
      case ImportResult::TakesRoom: result.note = PaintRoomRefusal(p.Screen, takenX, takenZ); break;
      case ImportResult::WillNotFit:
        result.note = ScreenName(p.Screen) + " will not fit in the store after this stroke, so it was undone";
        break;
      case ImportResult::BrokenLayout:
        result.note = "The backgrounds of this snapshot are not stored in the game's order, so the stroke was undone";
        break;
    }
  }
  s.Doc.EndStep();
  return result;
}

}  // namespace actions
}  // namespace fuzelon
