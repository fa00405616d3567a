"""Makes the Song face's strike copy: the face with the outlines of the glyphs its bitmap strikes
draw at every strike size left out.

Usage: song_strikes.py FACE_COLLECTION FACE_INDEX OUTPUT FAMILY
Drawing a glyph from a strike, FreeType still reads the start of the glyph's outline, which keeps
a page of the outline table in memory for nearly every character shown. In the copy those glyphs
have empty outlines; every other glyph keeps its own. So the copy is only fit for the strike sizes
without antialiasing: the program takes the installed face everywhere else.
"""
import logging
import sys

from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables.DefaultTable import DefaultTable

import font_notice


def drawn_at_every_strike(font):
    strikes = [{name for table in strike.indexSubTables for name in table.names}
               for strike in font["EBLC"].strikes]
    if not strikes:
        sys.exit("the face has no bitmap strikes")
    return set.intersection(*strikes), sorted(s.bitmapSizeTable.ppemY for s in font["EBLC"].strikes)


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    face_path, index, output, family = sys.argv[1:5]
    # Bounding boxes and the time stamp stay as the face has them: the outlines are not read.
    font = TTFont(face_path, fontNumber=int(index), lazy=True, recalcBBoxes=False,
                  recalcTimestamp=False)
    from_strikes, sizes = drawn_at_every_strike(font)
    outlines = font.reader["glyf"]
    locations = font["loca"].locations
    kept = bytearray()
    starts = []
    for glyph_id, name in enumerate(font.getGlyphOrder()):
        starts.append(len(kept))
        if name in from_strikes:
            continue
        kept += outlines[locations[glyph_id]:locations[glyph_id + 1]]
        kept += b"\0" * (-len(kept) % 4)
    starts.append(len(kept))
    loca = newTable("loca")
    loca.locations = starts
    font["loca"] = loca
    glyf = DefaultTable("glyf")
    glyf.data = bytes(kept)
    font["glyf"] = glyf
    font_notice.rename(font, family, f"the outlines of the {len(from_strikes)} glyphs drawn from "
                       f"the bitmap strikes at {sizes[0]} to {sizes[-1]} pixels left out")
    font.save(output)


if __name__ == "__main__":
    main()
