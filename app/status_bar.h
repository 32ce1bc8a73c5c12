// SPDX-License-Identifier: GPL-3.0-or-later
// The owner-drawn status bar: one panel whose text the window sets. When the
// window is scaled down to fit the screen, so is what it draws.
#pragma once

#include <QWidget>

class TStatusBar : public QWidget {
  Q_OBJECT
 public:
  TStatusBar(QWidget* parent, int x, int y, int width, int height);

  void SetText(const QString& text);
  const QString& Text() const { return text_; }
  void SetFontSize(int points) { fontSize_ = points; }
  int FontSize() const { return fontSize_; }
  // Thumbnail texts sit lower and to the right.
  void SetThumbnailText(bool thumbnail) { thumbnail_ = thumbnail; }
  bool ThumbnailText() const { return thumbnail_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  int fontSize_ = 15;
  bool thumbnail_ = false;
  QSize designSize_;  // drawn at this size, scaled to the bar's
};
