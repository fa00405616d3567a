"""Makes the Song face's strike copy: the face with the outlines of the glyphs its bitmap strikes
draw at every strike size left out, and the common characters' glyphs first.

Usage: song_strikes.py FACE_COLLECTION FACE_INDEX OUTPUT FAMILY
Drawing a glyph from a strike, FreeType still reads the start of the glyph's outline, which keeps
a page of the outline table in memory for nearly every character shown. In the copy those glyphs
have empty outlines; every other glyph keeps its own, and so does every glyph another kept glyph is
built from. So the copy is only fit for the strike sizes without antialiasing: the program takes
the installed face everywhere else.
The kernel maps a font's pages in blocks of 64 KB round each one read. The glyphs of ASCII and of
GB2312's symbols and first level (the characters nearly every text is made of) come first, so
that their bitmaps, metrics and places lie together in a few blocks instead of all over the face.
The vertical metrics (the program lays out no vertical text) and the glyph names go.
"""
import logging
import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables.E_B_L_C_ import eblc_sub_table_classes
from fontTools.ttLib.tables._g_l_y_f import Glyph

import font_notice


def drawn_at_every_strike(font):
    strikes = [{name for table in strike.indexSubTables for name in table.names}
               for strike in font["EBLC"].strikes]
    if not strikes:
        sys.exit("the face has no bitmap strikes")
    return set.intersection(*strikes), sorted(s.bitmapSizeTable.ppemY for s in font["EBLC"].strikes)


def with_components(glyf, kept):
    """The kept glyphs and every glyph they are built from, however deep."""
    todo = list(kept)
    kept = set(kept)
    while todo:
        glyph = glyf[todo.pop()]
        if glyph.isComposite():
            for component in glyph.components:
                if component.glyphName not in kept:
                    kept.add(component.glyphName)
                    todo.append(component.glyphName)
    return kept


def common_first(font):
    cmap = font.getBestCmap()
    order = font.getGlyphOrder()
    first = [order[0]]
    chars = [chr(c) for c in range(0x20, 0x7F)]
    for lead in range(0xA1, 0xD8):  # symbols, then the first level, in GB2312's order
        for trail in range(0xA1, 0xFF):
            try:
                chars.append(bytes([lead, trail]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    for char in chars:
        name = cmap.get(ord(char))
        if name and name not in first:
            first.append(name)
    placed = set(first)
    return first + [name for name in order if name not in placed]


def regroup_strikes(font, glyph_id):
    """Index subtables for the new glyph order: runs of consecutive glyphs alike in format and
    size, in the order of the new glyph ids."""
    for strike in font["EBLC"].strikes:
        entries = []
        for table in strike.indexSubTables:
            alike = (table.indexFormat, table.imageFormat, getattr(table, "imageSize", None),
                     repr(vars(table.metrics)) if hasattr(table, "metrics") else None)
            entries += [(glyph_id[name], name, alike, table) for name in table.names]
        entries.sort(key=lambda entry: entry[0])
        tables = []
        last_id = last_alike = None
        for new_id, name, alike, source in entries:
            if alike == last_alike and new_id == last_id + 1:
                tables[-1].names.append(name)
            else:
                table = eblc_sub_table_classes[source.indexFormat](None, font)
                table.indexFormat = source.indexFormat
                table.imageFormat = source.imageFormat
                table.names = [name]
                for shared in ("imageSize", "metrics"):
                    if hasattr(source, shared):
                        setattr(table, shared, getattr(source, shared))
                tables.append(table)
            last_id, last_alike = new_id, alike
        strike.indexSubTables = tables


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    face_path, index, output, family = sys.argv[1:5]
    # Bounding boxes and the time stamp stay as the face has them.
    font = TTFont(face_path, fontNumber=int(index), recalcBBoxes=False, recalcTimestamp=False)
    from_strikes, sizes = drawn_at_every_strike(font)
    glyf = font["glyf"]
    order = font.getGlyphOrder()
    kept = with_components(glyf, [name for name in order if name not in from_strikes])
    for name in order:
        glyf[name] = glyf[name] if name in kept else Glyph()
    # Every table that names glyphs is read before the order changes.
    for tag in font.keys():
        font[tag]
    for tag in ("vhea", "vmtx", "VORG"):
        if tag in font:
            del font[tag]
    font["post"].formatType = 3.0
    new_order = common_first(font)
    regroup_strikes(font, {name: i for i, name in enumerate(new_order)})
    font.setGlyphOrder(new_order)
    font_notice.rename(font, family, f"the outlines of the {len(order) - len(kept)} glyphs drawn "
                       f"from the bitmap strikes at {sizes[0]} to {sizes[-1]} pixels left out, "
                       "the common characters' glyphs put first, the vertical metrics and glyph "
                       "names left out")
    font.save(output)


if __name__ == "__main__":
    main()
