#include "platform/song_face.h"

#include <QFont>
#include <QStringList>

QString SongFamily() {
  return QStringLiteral("AR PL UMing CN");
}

void RegisterSongFallback() {
  if (!QFont::substitutes(SongFamily()).isEmpty()) return;
  // The bitmap-hinted cut first: at 16 pixels without antialiasing it keeps the crisp grid.
  QFont::insertSubstitutions(SongFamily(), {QStringLiteral("WenQuanYi Zen Hei Sharp"),
                                            QStringLiteral("WenQuanYi Zen Hei")});
}
