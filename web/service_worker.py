#!/usr/bin/env python3
"""Writes the page's service worker (veldmoor_sw.js) from its template: the cache's name from the
program's version and a digest of the page, the program and the pack's index (which names every
part by its content), and the list of files kept from the install on.

    service_worker.py TEMPLATE PAGE_DIR VERSION
"""
import hashlib
import json
import os
import sys

# The page, its program and what the main menu needs: all a start with the network off asks for.
PAGE = ["index.html", "veldmoor_page.js", "veldmoor_host.js", "veldmoor_messages.js", "veldmoor_download.js",
        "veldmoor_journal.js", "veldmoor_store.js", "veldmoor_tabs.js", "veldmoor_page.css", "veldmoor_offline.js",
        "veldmoor_access.js",
        "veldmoor.webmanifest", "icon_192.png", "icon_512.png", "icon_maskable_512.png", "favicon.png",
        "veldmoor.js", "veldmoor.wasm", "parts.json"]


def main():
    template, page, version = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(os.path.join(page, "parts.json")) as f:
        parts = json.load(f)
    shell = ["./"] + PAGE + [parts["menus"]["data"]]
    digest = hashlib.sha256()
    for name in PAGE:
        with open(os.path.join(page, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    cache = "veldmoor-%s-%s" % (version, digest.hexdigest()[:16])
    with open(template) as f:
        text = f.read()
    text = text.replace("@CACHE@", cache).replace("@SHELL@", json.dumps(shell))
    out = os.path.join(page, "veldmoor_sw.js")
    with open(out + ".tmp", "w") as f:
        f.write(text)
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
