"""Makes the banner's Kai font: the characters of a text file, cut from the Kai face.

Usage: kai_subset.py FACE CHARACTERS_FILE OUTPUT FAMILY
The face's licence asks that a changed font say how and when it was changed: the notice goes
into the font's own description and copyright records.
"""
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

import font_notice


def main():
    # The face's own flaws (a padded outline table, a Mac layout table left out) are no news.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    face_path, text_path, output, family = sys.argv[1:5]
    with open(text_path, encoding="utf-8") as f:
        text = "".join(line.split("#", 1)[0].strip() for line in f)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = TTFont(face_path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    missing = [c for c in text if ord(c) not in font.getBestCmap()]
    if missing:
        sys.exit(f"{face_path} lacks {''.join(missing)}")
    font_notice.rename(font, family, f"cut down to the {len(set(text))} characters of the "
                       "program's banner line and buttons")
    font.save(output)


if __name__ == "__main__":
    main()
