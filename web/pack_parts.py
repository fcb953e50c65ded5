#!/usr/bin/env python3
"""Packs the asset pack in parts for the page: the menus' part (every file but the locations'
backgrounds and objects) and one part per location (Hidden_Obj_N_*). Each part is one file of the
files' bytes end to end; parts.json names the parts and where each file lies in its part. The same
pack gives the same bytes.

    pack_parts.py ASSET_DIR OUT_DIR
"""
import json
import os
import re
import sys

LOCATION_FILE = re.compile(r"^Hidden_Obj_([0-9]+)_")


def main():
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
        offset = 0
        tmp = os.path.join(out, data_name + ".tmp")
        with open(tmp, "wb") as data:
            for name in files:
                with open(os.path.join(assets, name), "rb") as f:
                    body = f.read()
                data.write(body)
                entries.append([name, offset, len(body)])
                offset += len(body)
        os.replace(tmp, os.path.join(out, data_name))
        index[part] = {"data": data_name, "bytes": offset, "files": entries}
    tmp = os.path.join(out, "parts.json.tmp")
    with open(tmp, "w") as f:
        json.dump(index, f, sort_keys=True, separators=(",", ":"))
    os.replace(tmp, os.path.join(out, "parts.json"))


if __name__ == "__main__":
    main()
