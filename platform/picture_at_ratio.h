#pragma once
// Pictures for screens with more than one device pixel per window pixel. Beside a picture file
// NAME.EXT its drawing at twice the size is NAME@2x.EXT, or NAME@2x.png where the 2x drawing needs
// what EXT cannot hold (an alpha channel beside a GIF). The 2x file is read only for a ratio above
// 1, so a 1x screen reads exactly the files it always read.

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

// The 2x file that exists beside a picture's path (a file or a ":/" resource); empty if none.
QString TwiceFileOf(const QString& path);

enum class PictureAlpha { Keep, Drop };

// The picture for a screen of this device pixel ratio. At 1 and below: picture1x as it is. Above:
// the file twicePath at device pixel ratio 2, or, at any other ratio, scaled smoothly to that
// ratio's pixels and marked with it, so it is drawn pixel for pixel. A missing or unreadable 2x
// file gives the 1x picture. Drop turns a 2x drawing's transparent parts opaque (their colour as
// drawn), for a window that shows the whole rectangle.
QImage ImageAtRatio(const QByteArray& picture1x, const QString& twicePath, qreal ratio,
                    PictureAlpha alpha = PictureAlpha::Keep);
QPixmap PixmapAtRatio(const QByteArray& picture1x, const QString& twicePath, qreal ratio);
// The same for a picture file: its 2x file is found beside it.
QPixmap PixmapFileAtRatio(const QString& path, qreal ratio);
