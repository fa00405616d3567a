#include "tests/support/pixels.h"

int CountPixels(const Canvas& canvas, int x, int y, int w, int h, Rgb colour) {
  int n = 0;
  for (int row = y; row < y + h; ++row)
    for (int column = x; column < x + w; ++column) n += canvas.PixelAt(column, row) == colour;
  return n;
}
