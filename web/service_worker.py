#!/usr/bin/env python3
"""Writes the page's service worker (veldmoor_sw.js) from its template: the cache's name from the
program's version and the build's identity (page_files.json, written by page_names.py: a digest of
every file of the build), and the list of files kept from the install on: the page, its files named
by their content, the build's parts.json and the menus' part.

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
    shell = ["./"] + FIXED + sorted(listing["names"].values()) + [listing["parts"], parts["menus"]["data"]]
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
