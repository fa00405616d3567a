#pragma once
// The program's own font rules, added to fontconfig's configuration of this process only.

// The Song face draws from its hand-tuned bitmap strikes (11 to 16 pixels) wherever a size has
// one: the toolkit reads strikes only for text without antialiasing. Where no strike exists (larger
// sizes, high-density screens) the outlines stay, antialiased as before. Call before the first text
// is laid out; calling again does nothing. False if fontconfig refused the rules.
bool LoadFontRules();
