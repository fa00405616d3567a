"""Makes the banner's Kai font: the characters of a text file, cut from the Kai face.

Usage: kai_subset.py FACE CHARACTERS_FILE OUTPUT FAMILY
The face's licence asks that a changed font say how and when it was changed: the notice goes
into the font's own description and copyright records.
"""
import datetime
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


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
    # SOURCE_DATE_EPOCH keeps package builds reproducible.
    when = datetime.datetime.fromtimestamp(
        int(os.environ.get("SOURCE_DATE_EPOCH", datetime.datetime.now().timestamp())),
        datetime.timezone.utc).strftime("%Y-%m-%d")
    notice = (f"Modified {when} by the 墨梭小子 build: cut down to the {len(set(text))} characters "
              f"of the program's banner line and buttons, renamed {family}. "
              "Distributed under the ARPHIC PUBLIC LICENSE, as the face it was cut from.")
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16):
            names.setName(family, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(family.replace(" ", ""), 6, record.platformID, record.platEncID,
                          record.langID)
        elif record.nameID == 0:
            names.setName(f"{record.toUnicode()} {notice}", 0, record.platformID,
                          record.platEncID, record.langID)
    names.setName(notice, 10, 3, 1, 0x409)
    font.save(output)


if __name__ == "__main__":
    main()
