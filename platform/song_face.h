#pragma once
// The 16-pixel Song face every window draws Chinese in, and the face that draws the characters it
// lacks (a few thousand rare GBK characters, several of them in the code table).

#include <QString>

// The family name of the Song face.
QString SongFamily();

// Makes the toolkit take the fallback face for a character the Song face has no glyph for. The
// fallback is opened only when such a character is first drawn.
void RegisterSongFallback();

// The system's choice of face for Chinese in the toolkit's own font (menus, message boxes) would
// become the fallback face once it is installed, opened at start-up: the Kai face it was before
// goes first.
void KeepToolkitFontOffTheFallback();
