#!/usr/bin/env python3
"""Names the files of one build of the page by their content, so that a page never runs one build's
file with another's: the program (veldmoor.wasm), its JavaScript glue (veldmoor.js), the page's
scripts and its style are copied to NAME.HASH.EXT, and index.html is written from its source with
those names (each script and the style with its Subresource Integrity digest, so the browser runs
nothing that differs). parts.json gains the glue (its name, size and SHA-256, which the page checks
before it runs it), the program's new name, and the build's identity ("build", a digest of every
file of the build), which index.html carries too: the page asks for parts.json?build=ID, a name no
older copy in a cache can answer, and a parts.json of another build (a newer one deployed meanwhile)
tells the page that a new version is ready. page_files.json lists the names (for the service worker
and the tests). The same files give the same names.

    page_names.py SOURCE_INDEX_HTML OUT_DIR
"""
import base64
import glob
import hashlib
import json
import os
import re
import sys

# The page's files named by their content: its scripts in the order index.html runs them, its style,
# and the program's two files.
PAGE_SCRIPTS = ["veldmoor_host.js", "veldmoor_messages.js", "veldmoor_download.js", "veldmoor_journal.js",
                "veldmoor_store.js", "veldmoor_tabs.js", "veldmoor_page.js", "veldmoor_offline.js", "veldmoor_access.js"]
STYLE = "veldmoor_page.css"
GLUE = "veldmoor.js"
PROGRAM = "veldmoor.wasm"
NAMED = PAGE_SCRIPTS + [STYLE, GLUE, PROGRAM]


def digest_name(name, body):
    stem, ext = os.path.splitext(name)
    return "%s.%s%s" % (stem, hashlib.sha256(body).hexdigest()[:16], ext)


def write_atomically(path, data):
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    source_index, out = sys.argv[1], sys.argv[2]
    names, bodies = {}, {}
    for name in NAMED:
        with open(os.path.join(out, name), "rb") as f:
            bodies[name] = f.read()
        names[name] = digest_name(name, bodies[name])
        stem, ext = os.path.splitext(name)
        for stale in glob.glob(os.path.join(out, "%s.*%s" % (glob.escape(stem), ext))):
            if re.fullmatch(re.escape(stem) + r"\.[0-9a-f]{16}" + re.escape(ext), os.path.basename(stale)) \
                    and os.path.basename(stale) != names[name]:
                os.remove(stale)
        if not os.path.exists(os.path.join(out, names[name])):
            write_atomically(os.path.join(out, names[name]), bodies[name])

    with open(os.path.join(out, "parts.json")) as f:
        parts = json.load(f)
    parts.pop("build", None)
    for key, name in (("program", PROGRAM), ("glue", GLUE)):
        body = bodies[name]
        parts[key] = {"data": names[name], "size": len(body), "sha256": hashlib.sha256(body).hexdigest()}
    # The build: every file named here and every part of the pack (by its digest).
    build = hashlib.sha256()
    for name in NAMED:
        build.update(names[name].encode() + b"\n")
    for part in sorted(parts):
        build.update(("%s %s\n" % (part, parts[part]["sha256"])).encode())
    build_id = build.hexdigest()[:16]
    parts["build"] = build_id
    write_atomically(os.path.join(out, "parts.json"),
                     json.dumps(parts, sort_keys=True, separators=(",", ":")).encode())
    parts_url = "parts.json?build=" + build_id

    with open(source_index, encoding="utf-8") as f:
        html = f.read()

    def integrity(name):
        return "sha256-" + base64.b64encode(hashlib.sha256(bodies[name]).digest()).decode()

    def replace_once(pattern, replacement):
        nonlocal html
        html, count = re.subn(pattern, replacement, html)
        if count != 1:
            sys.exit("page_names.py: index.html should have one match of %s, has %d" % (pattern, count))

    for name in PAGE_SCRIPTS:
        replace_once(r'<script src="%s"></script>' % re.escape(name),
                     '<script src="%s" integrity="%s"></script>' % (names[name], integrity(name)))
    replace_once(r'<link rel="stylesheet" href="%s">' % re.escape(STYLE),
                 '<link rel="stylesheet" href="%s" integrity="%s">' % (names[STYLE], integrity(STYLE)))
    replace_once(r'href="%s"' % re.escape(PROGRAM), 'href="%s"' % names[PROGRAM])
    replace_once(r'href="parts\.json"', 'href="%s"' % parts_url)
    replace_once(r'</head>', '<meta name="veldmoor-build" content="%s">\n</head>' % build_id)
    write_atomically(os.path.join(out, "index.html"), html.encode("utf-8"))

    listing = {"build": build_id, "parts": parts_url, "names": names}
    write_atomically(os.path.join(out, "page_files.json"),
                     json.dumps(listing, sort_keys=True, indent=1).encode())


if __name__ == "__main__":
    main()
