#!/usr/bin/env python3
"""Packs the asset pack in parts for the page: the menus' part (every file but the locations'
backgrounds and objects) and one part per location (Hidden_Obj_N_*). Each part is one file of the
files' bytes end to end; parts.json names the parts, where each file lies in its part, and each
part's size and SHA-256, which the page checks before it uses a download. The program (the page's
veldmoor.wasm) is named there too, with its size and SHA-256 and no files. The same pack gives the
same bytes.

    pack_parts.py ASSET_DIR OUT_DIR [PROGRAM]
"""
import hashlib
import json
import os
import re
import sys

LOCATION_FILE = re.compile(r"^Hidden_Obj_([0-9]+)_")


def described(data_name, body):
    return {"data": data_name, "size": len(body), "sha256": hashlib.sha256(body).hexdigest()}


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    assets, out = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(assets) if os.path.isfile(os.path.join(assets, n)))
    parts = {}
    for name in names:
        match = LOCATION_FILE.match(name)
        part = "location_" + match.group(1) if match else "menus"
        parts.setdefault(part, []).append(name)
    index = {}
    for part, files in sorted(parts.items()):
        data_name = "veldmoor_%s.data" % part
        entries = []
        body = bytearray()
        for name in files:
            with open(os.path.join(assets, name), "rb") as f:
                content = f.read()
            entries.append([name, len(body), len(content)])
            body += content
        tmp = os.path.join(out, data_name + ".tmp")
        with open(tmp, "wb") as data:
            data.write(body)
        os.replace(tmp, os.path.join(out, data_name))
        index[part] = dict(described(data_name, body), files=entries)
    if len(sys.argv) == 4:
        with open(sys.argv[3], "rb") as f:
            index["program"] = described(os.path.basename(sys.argv[3]), f.read())
    tmp = os.path.join(out, "parts.json.tmp")
    with open(tmp, "w") as f:
        json.dump(index, f, sort_keys=True, separators=(",", ":"))
    os.replace(tmp, os.path.join(out, "parts.json"))


if __name__ == "__main__":
    main()
