// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/view_selection.h"

#include <array>

#include "app/form1.h"
#include "level/selection.h"

using namespace fuzelon;

void ShowSelectionFrames(TForm1& form) {
  TFastIMG& view = *form.FastIMG1;
  if (form.Editor.Graphics.EditMode) {
    view.SetHighlight({});
    return;
  }
  const SelectionFrames frames = ShownSelection(form.Game, form.Editor.Level, form.Editor.Pattern);
  const double sx = 2, sy = 2;  // the designed view's pixels, at every zoom
  // Screen pixels to the view's: whole pixels of the box, its last included.
  const auto shown = [&](const PixelBox& b) {
    if (b.Empty()) return QRect();
    return QRect(QPoint(static_cast<int>(b.x * sx), static_cast<int>(b.y * sy)),
                 QPoint(static_cast<int>((b.x + b.w) * sx) - 1, static_cast<int>((b.y + b.h) * sy) - 1));
  };
  std::array<QRect, std::tuple_size_v<decltype(frames.boxes)>> boxes;
  for (int i = 0; i < frames.count; ++i) boxes[static_cast<size_t>(i)] = shown(frames.boxes[static_cast<size_t>(i)]);
  view.SetHighlights({boxes.data(), static_cast<size_t>(frames.count)}, shown(frames.band));
}
