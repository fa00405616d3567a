"""Renames a changed Arphic face and records how and when it was changed, as its licence asks."""
import datetime
import os


def build_date():
    # SOURCE_DATE_EPOCH keeps package builds reproducible.
    when = int(os.environ.get("SOURCE_DATE_EPOCH", datetime.datetime.now().timestamp()))
    return datetime.datetime.fromtimestamp(when, datetime.timezone.utc).strftime("%Y-%m-%d")


def rename(font, family, change):
    """Gives FONT the family name FAMILY and a notice saying CHANGE was made by the build."""
    notice = (f"Modified {build_date()} by the 墨梭小子 build: {change}, renamed {family}. "
              "Distributed under the ARPHIC PUBLIC LICENSE, as the face it was made from.")
    names = font["name"]
    # Only the Windows records, as fonttools' subsetter keeps: the old Mac ones cannot hold the
    # notice's characters.
    names.names = [record for record in names.names if record.platformID == 3]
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
