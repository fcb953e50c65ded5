#!/usr/bin/env python3
"""Packs the asset pack in parts for the page: the menus' part (what the main menu shows, and the
fonts), which the page loads before the game starts; the music and the select screens' part (every
other file but the locations' backgrounds and objects), fetched right after the first frame; and one
part per location (Hidden_Obj_N_*), fetched when the player is about to open it. The fonts are cut
to the glyphs the game draws (page_fonts.py). Each part is one file of the
files' bytes end to end, named by its content (veldmoor_PART.HASH.data) so that a page of one build
never receives a part of another: an old name is simply not found. parts.json names the parts and
where each file lies in its part. The same pack gives the same bytes.

    pack_parts.py ASSET_DIR OUT_DIR
"""
import glob
import hashlib
import json
import os
import re
import sys

import page_fonts

LOCATION_FILE = re.compile(r"^Hidden_Obj_([0-9]+)_")
MAIN_MENU_FILE = re.compile(r"^(MainScreen_[0-9]+\.png|gettips\.png|click_btn\.mp3|.*\.ttf)$")
MUSIC = "bg_new.mp3"
# The page's own icons: the page links them as files of their own, not through the game.
PAGE_FILE = re.compile(r"^icon_")


def part_of(name):
    match = LOCATION_FILE.match(name)
    if match:
        return "location_" + match.group(1)
    if MAIN_MENU_FILE.match(name):
        return "menus"
    return "music" if name == MUSIC else "select"


def main():
    assets, out = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(assets) if os.path.isfile(os.path.join(assets, n)))
    parts = {}
    for name in names:
        if not PAGE_FILE.match(name):
            parts.setdefault(part_of(name), []).append(name)
    index = {}
    for part, files in sorted(parts.items()):
        entries = []
        offset = 0
        digest = hashlib.sha256()
        tmp = os.path.join(out, "veldmoor_%s.data.tmp" % part)
        with open(tmp, "wb") as data:
            for name in files:
                with open(os.path.join(assets, name), "rb") as f:
                    body = f.read()
                if name.endswith(".ttf"):
                    body = page_fonts.cut(body)
                data.write(body)
                digest.update(body)
                entries.append([name, offset, len(body)])
                offset += len(body)
        data_name = "veldmoor_%s.%s.data" % (part, digest.hexdigest()[:16])
        for stale in glob.glob(os.path.join(out, "veldmoor_%s.*.data" % part)):
            if os.path.basename(stale) != data_name:
                os.remove(stale)
        os.replace(tmp, os.path.join(out, data_name))
        index[part] = {"data": data_name, "bytes": offset, "files": entries}
    tmp = os.path.join(out, "parts.json.tmp")
    with open(tmp, "w") as f:
        json.dump(index, f, sort_keys=True, separators=(",", ":"))
    os.replace(tmp, os.path.join(out, "parts.json"))


if __name__ == "__main__":
    main()
