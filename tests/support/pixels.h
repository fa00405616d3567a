#pragma once
// Counting pixels of one colour on a canvas; text drawn as the screen shows it.

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/canvas.h"

// Pixels of colour in the w × h rectangle at (x, y).
int CountPixels(const Canvas& canvas, int x, int y, int w, int h, Rgb colour);

// TEXT in black on white at (2, 18) of a picture of SIZE, as the screen shows it (twice as many
// pixels on a screen scaled twice).
QImage DrawnText(const QFont& font, const QString& text, QSize size);
