#pragma once
// A drawing canvas on fixed 8-pixel cells: every byte of GBK text takes one cell, a double-byte
// character two, drawn centred so glyph metrics never move the grid. Text is drawn at a write
// position that advances with it, in a text colour over an optional text background.

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QStaticText>
#include <functional>
#include <string_view>

#include "platform/color.h"

class Canvas {
 public:
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 16;  // height filled behind text by a text background
  static constexpr int kLineHeight = 18;  // advance of a written line

  Canvas(int width, int height, Rgb background = MakeRgb(0, 0, 0));

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  void SetBold(bool bold);
  bool Bold() const { return bold_; }
  void SetTextColor(Rgb color) { textColor_ = color; }
  Rgb TextColor() const { return textColor_; }
  void SetTextBackground(Rgb color) { textBackground_ = color; }
  Rgb TextBackground() const { return textBackground_; }
  void SetPen(Rgb color) { pen_ = color; }
  Rgb Pen() const { return pen_; }
  void SetBackground(Rgb color) { background_ = color; }
  // A picture tiled behind everything; erasing shows it again. A null image removes it.
  void SetBackgroundPicture(const QImage& picture);

  void SetWritePosition(int x, int y) { writeX_ = x, writeY_ = y; }
  int WriteX() const { return writeX_; }
  int WriteY() const { return writeY_; }

  // Draws text at the write position and moves it right by 8 pixels per byte.
  void Write(std::string_view gbk);
  // Writes text, then moves the write position to the start of the next line.
  void WriteLine(std::string_view gbk);
  // Draws text at a point; the write position does not move.
  void DrawText(int x, int y, std::string_view gbk);
  void DrawLine(int x1, int y1, int x2, int y2);

  // Erases everything and puts the write position at the top-left corner.
  void Erase();
  void EraseRect(int x, int y, int width, int height);

  const QImage& Image() const { return image_; }
  Rgb PixelAt(int x, int y) const;

  // Called after every change with the area changed, so a view can schedule a repaint of it.
  void SetOnChanged(std::function<void(const QRect&)> onChanged) {
    onChanged_ = std::move(onChanged);
  }

 private:
  // A character laid out once in the current font, so drawing it again does no shaping, and how
  // far right of the start of its cells it sits to be centred in them.
  struct Glyph {
    QStaticText text;
    int dx = 0;
  };
  // Past this many the cache starts again: a canvas shows a few hundred characters at most.
  static constexpr int kMaxGlyphs = 512;

  void DrawTextAt(int x, int y, std::string_view gbk);
  const Glyph& GlyphFor(QChar ch, int cells);
  void FillBackground(const QRect& area);
  void Changed(const QRect& area) {
    if (onChanged_) onChanged_(area);
  }

  QImage image_;
  QPixmap backgroundTile_;  // the background picture, converted once for tiling
  QFont font_;
  QHash<quint32, Glyph> glyphs_;  // by character and cells, for font_
  Rgb background_;
  Rgb textColor_ = MakeRgb(255, 255, 255);
  Rgb textBackground_ = kNoBackground;
  Rgb pen_ = MakeRgb(255, 255, 255);
  bool bold_ = false;
  int writeX_ = 0, writeY_ = 0;
  std::function<void(const QRect&)> onChanged_;
};

// The 16-pixel song-style font the canvases and edit boxes use, without antialiasing so the
// font's hand-tuned bitmaps are drawn.
QFont CellFont(int pixelSize = 16, bool bold = false);
