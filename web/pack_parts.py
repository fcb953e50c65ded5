#!/usr/bin/env python3
"""Packs the asset pack in parts for the page, each holding what one screen needs, so that the page
fetches what the next screen needs in the order the player needs it:

- "menus": what the main menu shows, and the fonts; the page loads it before the game starts;
- "music": the background music;
- "locations": what the location select draws (its backdrop, arrows and the locations' cards);
- "play": what the level selects and the play areas share (their buttons, panel, popups, sounds
  and particles), and any file no other part names;
- "thumbs_N": location N's level select's ten thumbnails;
- "level_N_L": level L of location N: its background and its ten objects.

The fonts are cut to the glyphs the game draws (page_fonts.py). Each part is one file of the files'
bytes end to end, named by its content (veldmoor_PART.HASH.data) so that a page of one build never
receives a part of another: an old name is simply not found. parts.json names the parts, where each
file lies in its part, and each part's size and SHA-256, which the page checks before it uses a
download. The program (the page's veldmoor.wasm) is named there too, with its size and SHA-256 and
no files. The same pack gives the same bytes.

    pack_parts.py ASSET_DIR OUT_DIR [PROGRAM]
"""
import glob
import hashlib
import json
import os
import re
import sys

import page_fonts

LEVEL_FILE = re.compile(r"^Hidden_Obj_([0-9]+)_(?:BG_([0-9]+)\.png|Level_([0-9]+)_Obj_[0-9]+\.png)$")
THUMB_FILE = re.compile(r"^Bunch_([0-9]+)_Thumb_[0-9]+\.png$")
MAIN_MENU_FILE = re.compile(r"^(MainScreen_[0-9]+\.png|gettips\.png|click_btn\.mp3|.*\.ttf)$")
# What the location select draws and plays (menus/menu_pictures.cpp's locationSelectPictures(), the
# select screens' particles and the choice's sound and burst, menus/select_screen_support.cpp); the
# play areas and level selects come after it, so they find these already in.
LOCATION_SELECT_FILE = re.compile(r"^(Bunch_[0-9]+\.png|Level_bg\.png|LS_next\.png|LS_home\.png|"
                                  r"particle_(mote|star)\.png|BackgroundParticle\.plist|"
                                  r"Tool_Completion_Particle\.plist|object\.mp3)$")
MUSIC = "bg_new.mp3"
# The page's own icons: the page links them as files of their own, not through the game.
PAGE_FILE = re.compile(r"^icon_")


def part_of(name):
    level = LEVEL_FILE.match(name)
    if level:
        return "level_%s_%s" % (level.group(1), level.group(2) or level.group(3))
    thumb = THUMB_FILE.match(name)
    if thumb:
        return "thumbs_" + thumb.group(1)
    if MAIN_MENU_FILE.match(name):
        return "menus"
    if LOCATION_SELECT_FILE.match(name):
        return "locations"
    return "music" if name == MUSIC else "play"


def described(data_name, body):
    return {"data": data_name, "size": len(body), "sha256": hashlib.sha256(body).hexdigest()}


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    assets, out = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(assets) if os.path.isfile(os.path.join(assets, n)))
    parts = {}
    for name in names:
        if not PAGE_FILE.match(name):
            parts.setdefault(part_of(name), []).append(name)
    index = {}
    for part, files in sorted(parts.items()):
        entries = []
        body = bytearray()
        for name in files:
            with open(os.path.join(assets, name), "rb") as f:
                content = f.read()
            if name.endswith(".ttf"):
                content = page_fonts.cut(content)
            entries.append([name, len(body), len(content)])
            body += content
        data_name = "veldmoor_%s.%s.data" % (part, hashlib.sha256(body).hexdigest()[:16])
        tmp = os.path.join(out, data_name + ".tmp")
        with open(tmp, "wb") as data:
            data.write(body)
        os.replace(tmp, os.path.join(out, data_name))
        index[part] = dict(described(data_name, body), files=entries)
    # Parts of an earlier pack or cut are not the page's.
    written = {info["data"] for info in index.values()}
    for stale in glob.glob(os.path.join(out, "veldmoor_*.data")):
        if os.path.basename(stale) not in written:
            os.remove(stale)
    if len(sys.argv) == 4:
        with open(sys.argv[3], "rb") as f:
            index["program"] = described(os.path.basename(sys.argv[3]), f.read())
    tmp = os.path.join(out, "parts.json.tmp")
    with open(tmp, "w") as f:
        json.dump(index, f, sort_keys=True, separators=(",", ":"))
    os.replace(tmp, os.path.join(out, "parts.json"))


if __name__ == "__main__":
    main()
