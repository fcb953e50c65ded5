#!/usr/bin/env python3
"""Writes the page's service worker (veldmoor_sw.js) from its template: the cache's name from the
program's version and the build's identity (page_files.json, written by page_names.py: a digest of
every file of the build), and the list of files kept from the install on: the page, its files named
by their content (the program and its script packed), the build's parts.json and the menus' part.

    service_worker.py TEMPLATE PAGE_DIR VERSION
"""
import json
import os
import sys

# The page's files with fixed names: all a start with the network off asks for beside those named
# by their content.
FIXED = ["index.html", "veldmoor.webmanifest", "icon_192.png", "icon_512.png", "icon_maskable_512.png",
         "favicon.png"]


def main():
    template, page, version = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(os.path.join(page, "page_files.json")) as f:
        listing = json.load(f)
    with open(os.path.join(page, "parts.json")) as f:
        parts = json.load(f)
    # The large files as the page fetches them, packed (a browser that cannot unpack fetches the
    # files themselves, which the worker keeps once fetched).
    named = {name: listing.get("packed", {}).get(name, digest_name) for name, digest_name in listing["names"].items()}
    shell = ["./"] + FIXED + sorted(named.values()) + [listing["parts"], parts["menus"]["data"]]
    cache = "veldmoor-%s-%s" % (version, listing["build"])
    with open(template) as f:
        text = f.read()
    text = text.replace("@CACHE@", cache).replace("@SHELL@", json.dumps(shell))
    out = os.path.join(page, "veldmoor_sw.js")
    with open(out + ".tmp", "w") as f:
        f.write(text)
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
