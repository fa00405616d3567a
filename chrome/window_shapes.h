#pragma once
// Whether the window system can cut a window to a shape (a mask). A native Wayland client cannot,
// nor an X client of a server without the shape extension: there a window that wants an outline
// draws a transparent background outside it instead.

#include <QBitmap>
#include <QPixmap>

bool WindowShapesWork();

// The picture with everything outside the outline (the outline's color0, and all beyond its
// size) made transparent.
QPixmap CutToOutline(const QPixmap& picture, const QBitmap& outline);
