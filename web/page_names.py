#!/usr/bin/env python3
"""Names the files of one build of the page by their content, so that a page never runs one build's
file with another's: the program (veldmoor.wasm), its JavaScript glue (veldmoor.js), the page's
scripts and its style, read from the build's staging folder, are written to the served folder as
NAME.HASH.EXT (the plain-named files stay where the build made them: the page never fetches them),
and index.html is written from its source with
those names (each script and the style with its Subresource Integrity digest, so the browser runs
nothing that differs). parts.json gains the glue (its name, size and SHA-256, which the page checks
before it runs it), the program's new name, and the build's identity ("build", a digest of every
file of the build), which index.html carries too: the page asks for parts.json?build=ID, a name no
older copy in a cache can answer, and a parts.json of another build (a newer one deployed meanwhile)
tells the page that a new version is ready. The program and its glue, the two large files, are also
written packed (gzip, NAME.HASH.EXT.gzip, HASH of the packed bytes), which the page unpacks itself
(so they travel small from any static server); parts.json gives the packed file under "packed"
(name, size, SHA-256 of the packed bytes) beside the unpacked file's own size and SHA-256, which the
page checks after unpacking. The extension is not ".gz", which some servers answer with
"Content-Encoding: gzip" (the browser would unpack it before the page sees it). page_files.json
lists the names (for the service worker and the tests). The same files give the same names.

    page_names.py SOURCE_INDEX_HTML STAGE_DIR OUT_DIR
"""
import base64
import glob
import gzip
import hashlib
import json
import os
import re
import sys

# The page's files named by their content: its scripts in the order index.html runs them, its style,
# and the program's two files.
PAGE_SCRIPTS = ["veldmoor_program.js", "veldmoor_host.js", "veldmoor_messages.js", "veldmoor_download.js",
                "veldmoor_journal.js", "veldmoor_store.js", "veldmoor_tabs.js", "veldmoor_page.js", "veldmoor_offline.js",
                "veldmoor_access.js"]
STYLE = "veldmoor_page.css"
GLUE = "veldmoor.js"
PROGRAM = "veldmoor.wasm"
NAMED = PAGE_SCRIPTS + [STYLE, GLUE, PROGRAM]
# The files the page may fetch packed.
PACKED = [GLUE, PROGRAM]
PACKED_EXT = ".gzip"


def digest_name(name, body):
    stem, ext = os.path.splitext(name)
    return "%s.%s%s" % (stem, hashlib.sha256(body).hexdigest()[:16], ext)


def packed(body):
    # No name and no time in the header: the same file packs to the same bytes.
    return gzip.compress(body, compresslevel=9, mtime=0)


def remove_stale(out, stem, ext, keep):
    for stale in glob.glob(os.path.join(out, "%s.*%s" % (glob.escape(stem), ext))):
        if re.fullmatch(re.escape(stem) + r"\.[0-9a-f]{16}" + re.escape(ext), os.path.basename(stale)) \
                and os.path.basename(stale) != keep:
            os.remove(stale)


def write_atomically(path, data):
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    source_index, stage, out = sys.argv[1], sys.argv[2], sys.argv[3]
    if os.path.realpath(stage) == os.path.realpath(out):
        sys.exit("page_names.py: the staging folder is the served one; the plain-named files would be served")
    names, bodies = {}, {}
    for name in NAMED:
        with open(os.path.join(stage, name), "rb") as f:
            bodies[name] = f.read()
        names[name] = digest_name(name, bodies[name])
        stem, ext = os.path.splitext(name)
        remove_stale(out, stem, ext, names[name])
        if not os.path.exists(os.path.join(out, names[name])):
            write_atomically(os.path.join(out, names[name]), bodies[name])
    packed_names, packed_bodies = {}, {}
    for name in PACKED:
        packed_bodies[name] = packed(bodies[name])
        stem, ext = os.path.splitext(name)
        packed_names[name] = digest_name(name, packed_bodies[name]) + PACKED_EXT
        remove_stale(out, stem, ext + PACKED_EXT, packed_names[name])
        if not os.path.exists(os.path.join(out, packed_names[name])):
            write_atomically(os.path.join(out, packed_names[name]), packed_bodies[name])

    with open(os.path.join(out, "parts.json")) as f:
        parts = json.load(f)
    parts.pop("build", None)
    for key, name in (("program", PROGRAM), ("glue", GLUE)):
        body = bodies[name]
        parts[key] = {"data": names[name], "size": len(body), "sha256": hashlib.sha256(body).hexdigest()}
        pack = packed_bodies[name]
        parts[key]["packed"] = {"data": packed_names[name], "size": len(pack),
                                "sha256": hashlib.sha256(pack).hexdigest()}
    # The build: every file named here and every part of the pack (by its digest).
    build = hashlib.sha256()
    for name in NAMED:
        build.update(names[name].encode() + b"\n")
    for name in PACKED:
        build.update(packed_names[name].encode() + b"\n")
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
    # (the preload is of the packed program, the one a browser that can unpack fetches)
    replace_once(r'href="%s"' % re.escape(PROGRAM), 'href="%s"' % packed_names[PROGRAM])
    replace_once(r'href="parts\.json"', 'href="%s"' % parts_url)
    replace_once(r'</head>', '<meta name="veldmoor-build" content="%s">\n</head>' % build_id)
    write_atomically(os.path.join(out, "index.html"), html.encode("utf-8"))

    listing = {"build": build_id, "parts": parts_url, "names": names, "packed": packed_names}
    write_atomically(os.path.join(out, "page_files.json"),
                     json.dumps(listing, sort_keys=True, indent=1).encode())


if __name__ == "__main__":
    main()
