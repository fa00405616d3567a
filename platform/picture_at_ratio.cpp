/*
 * Chooses between a 1x picture and its double-size drawing and fits the latter to the screen's
 * ratio. TwiceFileOf finds the drawing, ImageAtRatio loads and scales it, and PixmapFileAtRatio
 * goes back to the plain path when either gives nothing.
 */
#include "platform/picture_at_ratio.h"

#include <QFileInfo>
#include <cmath>

QString TwiceFileOf(const QString& path) {
  const QFileInfo info(path);
  const QString stem =
      info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.");
  for (const QString& suffix : {info.suffix(), QStringLiteral("png")}) {
    if (suffix.isEmpty()) continue;
    const QString twice = stem + suffix;
    if (QFileInfo::exists(twice)) return twice;
  }
  return {};
}

QImage ImageAtRatio(const QByteArray& picture1x, const QString& twicePath, qreal ratio,
                    PictureAlpha alpha) {
  if (ratio > 1 && !twicePath.isEmpty()) {
    QImage twice(twicePath);
    if (!twice.isNull()) {
      // The colour under a transparent pixel survives only before any premultiplied step.
      if (alpha == PictureAlpha::Drop && twice.hasAlphaChannel())
        twice = twice.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32);
      if (!qFuzzyCompare(ratio, 2.0)) {
        // At ratio 1.5 a drawing 64 pixels wide becomes 64 * 1.5 / 2 = 48, which again covers 32
        // window pixels.
        const QSize pixels(qRound(twice.width() * ratio / 2), qRound(twice.height() * ratio / 2));
        twice = twice.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      }
      twice.setDevicePixelRatio(qFuzzyCompare(ratio, 2.0) ? 2.0 : ratio);
      return twice;
    }
  }
  return QImage::fromData(picture1x);
}

QPixmap PixmapAtRatio(const QByteArray& picture1x, const QString& twicePath, qreal ratio) {
  return QPixmap::fromImage(ImageAtRatio(picture1x, twicePath, ratio));
}

QPixmap PixmapFileAtRatio(const QString& path, qreal ratio) {
  if (ratio > 1)
    if (const QString twice = TwiceFileOf(path); !twice.isEmpty()) {
      // Without 1x bytes an unreadable 2x file gives a null image, and the path itself is loaded
      // below.
      QImage image = ImageAtRatio({}, twice, ratio);
      if (!image.isNull()) return QPixmap::fromImage(std::move(image));
    }
  return QPixmap(path);
}
