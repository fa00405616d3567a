#pragma once
// The 16-pixel Song face every window draws Chinese in, and the face that draws the characters it
// lacks (a few thousand rare GBK characters, several of them in the code table).

#include <QFont>
#include <QString>

// The family to draw the Song face in at this pixel size: the strike copy, once loaded, at the
// sizes its bitmap strikes cover; the installed face everywhere else.
QString SongFamily(int pixelSize = 16);

// The Song face at this pixel size, from SongFamily.
QFont SongFont(int pixelSize);

// Loads the build's strike copy of the Song face: the face without the outlines its strikes make
// needless, so that drawing a character from a strike reads no outline page. On a scaled screen
// the toolkit draws outlines at every size, so the copy is not taken there. False when the copy is
// missing, unreadable or not taken; the installed face is drawn then.
bool LoadSongStrikes(const QString& path);

// Makes the toolkit take the fallback face for a character the Song face has no glyph for. The
// fallback is opened only when such a character is first drawn.
void RegisterSongFallback();

// The system's choice of face for Chinese in the toolkit's own font (menus, message boxes) would
// become the fallback face once it is installed, opened at start-up: the Song face goes first, at
// the toolkit font's size (from the strikes where that size has one, as the windows' own text).
// Call after LoadSongStrikes.
void KeepToolkitFontOffTheFallback();
