// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions/zoom_actions.h"

#include <algorithm>
#include <string>

namespace fuzelon::actions {

namespace {
// Changes the session's zoom and smoothing and words each change as a note. The zoom commands go
// through ZoomTo, which clamps the request and drops one that changes nothing.
std::string ZoomWords(const ViewZoom& z) {
  std::string words = "Zoom " + std::to_string(z.zoom) + " x";
  if (z.zoom == DesignZoom) words += z.smooth ? " (actual size, smooth)" : " (actual size)";
  return words;
}
}  // namespace

ActionResult ZoomTo(Session& s, int zoom) {
  zoom = std::clamp(zoom, MinZoom, MaxZoom);
  // Tested after the clamp: at MaxZoom, ZoomIn asks for MaxZoom + 1, gets MaxZoom back and returns
  // an empty result.
  if (zoom == s.Zoom.zoom) return {};
  s.Zoom.zoom = zoom;
  ActionResult result;
  result.view = ViewRedraw::Overlay;  // the same picture, shown at the new size
  result.note = ZoomWords(s.Zoom);
  return result;
}

ActionResult ZoomIn(Session& s) { return ZoomTo(s, s.Zoom.zoom + 1); }
ActionResult ZoomOut(Session& s) { return ZoomTo(s, s.Zoom.zoom - 1); }
ActionResult ActualSize(Session& s) { return ZoomTo(s, DesignZoom); }

ActionResult SwitchSmoothView(Session& s) {
  // Flipped at any zoom, so the setting is already in place when the view returns to DesignZoom.
  s.Zoom.smooth = !s.Zoom.smooth;
  ActionResult result;
  result.view = ViewRedraw::Overlay;
  result.note = std::string("Smooth View ") + (s.Zoom.smooth ? "on" : "off");
  if (s.Zoom.zoom != DesignZoom) result.note += ": it smooths the view at 2 x only";
  return result;
}

}  // namespace fuzelon::actions
