// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/glyph_zoom_window.h"

#include <QPalette>
#include <QScreen>
#include <algorithm>

#include "app/form1.h"
#include "app/image_control.h"
#include "gfx/glyph_zoom.h"

using namespace fuzelon;

namespace {

// Shows the glyph last painted in a larger tool window and lets the user paint on it there. Press,
// Move and Release turn a place in the zoom into a point of the glyph's own editor and call the
// main window's PixelEditor handlers, so the strokes take the same path as in that editor. They
// share pressed_, without which Move and Release do nothing. ShowGlyphZoom makes the window on
// first use, and Follow redraws it from the model while it is visible.
class GlyphZoomForm : public QWidget {
 public:
  explicit GlyphZoomForm(TForm1& f) : QWidget(&f, Qt::Tool), form_(f) {
    setObjectName("GlyphZoomForm");
    setWindowTitle("Glyph Zoom");
    setFixedSize(ZoomWidth, ZoomHeight);
    image_ = new TFastIMG(this, "GlyphZoomImage", 0, 0, ZoomWidth, ZoomHeight);
    image_->setAccessibleName("Glyph zoom: the glyph last painted, larger; paints as its editor does");
    image_->SizeBitmapToControl();
    connect(image_, &TFastIMG::MouseDown, this, [this](Qt::MouseButton b, int x, int y) { Press(b, x, y); });
    connect(image_, &TFastIMG::MouseMove, this, [this](int x, int y) { Move(x, y); });
    connect(image_, &TFastIMG::MouseUp, this, [this](Qt::MouseButton, int, int) { Release(); });
  }

  TFastIMG* Image() const { return image_; }

  void Follow() {
    // A hidden window is not kept up to date, which is why ShowGlyphZoom calls Follow again after
    // show().
    if (!isVisible()) return;
    const std::optional<Glyph>& glyph = form_.Editor.Graphics.LastGlyph;
    const uint32_t background = static_cast<uint32_t>(palette().color(QPalette::Window).rgb() & 0xFFFFFF);
    if (glyph)
      DrawGlyphZoom(form_.Editor.Graphics, form_.Game.WorkImage, *glyph, background, image_->Bitmap);
    else
      image_->Bitmap.Fill(background);
    image_->Repaint();
  }

 private:
  // Only in the graphics edit mode, where the editors are, and only on a
  // glyph its editor shows now.
  void Press(Qt::MouseButton button, int x, int y) {
    const GraphicsEditor& g = form_.Editor.Graphics;
    if (!g.EditMode || !g.LastGlyph) return;
    // With false, a point off the glyph gives no result and the press is ignored; Move passes true
    // for shape tools, which holds the point to the glyph's edge.
    const std::optional<EditorPoint> at = ZoomToEditor(g, *g.LastGlyph, x, y, false);
    if (!at) return;
    // A copy, so the whole drag stays on this glyph even if LastGlyph changes on the way.
    pressed_ = *g.LastGlyph;
    form_.PixelEditorMouseDown(pressed_->id, button, at->x, at->y);
  }
  // Off the glyph a shape ends at its edge; a stroke waits until the
  // pointer comes back, so it never reaches the glyphs beside it.
  void Move(int x, int y) {
    if (!pressed_) return;
    const GraphicsEditor& g = form_.Editor.Graphics;
    if (const std::optional<EditorPoint> at = ZoomToEditor(g, *pressed_, x, y, IsShapeTool(g.Tool)))
      form_.PixelEditorMouseMove(pressed_->id, at->x, at->y);
  }
  void Release() {
    if (!pressed_) return;
    // Can be cleared first because PixelEditorMouseUp needs no id.
    pressed_.reset();
    form_.PixelEditorMouseUp();
  }

  TForm1& form_;
  TFastIMG* image_ = nullptr;
  // Set from an accepted press until its release.
  std::optional<Glyph> pressed_;
};

// The class declares no Q_OBJECT, so its type alone does not tell it from other widgets. The name
// does, and must match the one set in the constructor and be used by no other direct child of the
// window.
GlyphZoomForm* Find(const TForm1& f) { return f.findChild<GlyphZoomForm*>("GlyphZoomForm", Qt::FindDirectChildrenOnly); }

}  // namespace

void ShowGlyphZoom(TForm1& f) {
  GlyphZoomForm* zoom = Find(f);
  if (!zoom) {
    zoom = new GlyphZoomForm(f);
    // Beside the window below the tile preview's place, kept on the screen.
    QPoint at = f.frameGeometry().topRight() + QPoint(8, 240);
    // The place is chosen only at creation, so a window the user has moved stays there when shown
    // again.
    if (const QScreen* screen = f.screen()) {
      const QRect room = screen->availableGeometry();
      // std::clamp needs its upper limit to be no less than the lower one, which std::max ensures
      // on a narrow screen. With left 0 and a right limit of -50, both limits become 0 and the
      // window starts at the left edge.
      at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - ZoomWidth)));
      at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - ZoomHeight - 32)));
    }
    zoom->move(at);
  }
  zoom->show();
  zoom->raise();
  zoom->Follow();
}

void FollowGlyphZoom(TForm1& f) {
  // Does nothing until the zoom has been opened once.
  if (GlyphZoomForm* zoom = Find(f)) zoom->Follow();
}

TFastIMG* GlyphZoomImage(const TForm1& f) {
  const GlyphZoomForm* zoom = Find(f);
  // Null until ShowGlyphZoom has made the window, so callers must check.
  return zoom ? zoom->Image() : nullptr;
}
