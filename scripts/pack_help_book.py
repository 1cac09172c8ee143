#!/usr/bin/env python3
"""Packs a folder of help pages into a help book (scripts/make_help.sh).

A help book is a zip archive of its project file, contents, index and pages.
Fixed dates and sorted names keep the archives identical between runs.

With --manual the topic pages (topics/*.htm) hold only their body, from their
<h1> heading on; each gets the common head (its title is the heading's text)
and foot here.

Usage: scripts/pack_help_book.py [--manual] FOLDER BOOK
"""
import os
import re
import sys
import zipfile

HEAD = ('<html>\n<head>\n<meta http-equiv="Content-Type" content="text/html; charset=utf-8">\n'
        '<title>{title}</title>\n</head>\n<body>\n')
FOOT = ('<p><small><a href="introduction.htm">Contents</a> - Tollivane Quarvel Pro 2012</small></p>\n'
        '</body>\n</html>\n')


def manual_page(name, data):
    if not (name.startswith("topics" + os.sep) and name.endswith(".htm")):
        return data
    body = data.decode("utf-8")
    heading = re.match(r"<h1>(.*)</h1>\n", body)
    if not heading:
        sys.exit("pack_help_book: " + name + " does not start with its <h1> heading")
    return (HEAD.format(title=heading.group(1)) + body + FOOT).encode("utf-8")


def pack(src, dst, page):
    names = sorted(os.path.relpath(os.path.join(d, f), src)
                   for d, _, files in os.walk(src) for f in files)
    with zipfile.ZipFile(dst + ".tmp", "w", zipfile.ZIP_DEFLATED) as book:
        for name in names:
            info = zipfile.ZipInfo(name, date_time=(2013, 7, 22, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(os.path.join(src, name), "rb") as f:
                book.writestr(info, page(name, f.read()))
    os.replace(dst + ".tmp", dst)
    print(dst, len(names), "files")


def main(args):
    manual = args[:1] == ["--manual"]
    if manual:
        args = args[1:]
    if len(args) != 2:
        sys.exit(__doc__)
    pack(args[0], args[1], manual_page if manual else (lambda name, data: data))


if __name__ == "__main__":
    main(sys.argv[1:])
