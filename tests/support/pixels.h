#pragma once
// Counting pixels of one colour on a canvas.

#include "platform/canvas.h"

// Pixels of colour in the w × h rectangle at (x, y).
int CountPixels(const Canvas& canvas, int x, int y, int w, int h, Rgb colour);
