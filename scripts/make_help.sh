#!/bin/bash
# Builds the two help books into resources/help/:
#  - quarvel_manual.htb from the pages in help/manual/; each topic page holds
#    only its body, from its <h1> heading on, and gets the common head (its
#    title is the heading's text) and foot here;
#  - quarvel_indicators.htb from the catalogue's own records (inputs, parameters
#    with defaults and ranges, outputs) and the descriptions in
#    help/indicators/descriptions.txt, through the small generator
#    help/indicators/make_indicator_help.cpp.
# The books are committed, so a build needs neither this script nor Python.
# Usage: scripts/make_help.sh [build folder for the generator]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/help-tool}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake -S "$root" -B "$build" -DQUARVEL_TESTS=OFF -DQUARVEL_BENCH=OFF >/dev/null
cmake --build "$build" --target quarvel_indicator_help >/dev/null
"$build/tools/quarvel_indicator_help" "$root/help/indicators/descriptions.txt" "$tmp/indicators"

mkdir -p "$root/resources/help"
# A help book is a zip archive of its project file, contents, index and pages.
# Fixed dates and sorted names keep the archives identical between runs.
python3 - "$root/help/manual" "$root/resources/help/quarvel_manual.htb" \
          "$tmp/indicators" "$root/resources/help/quarvel_indicators.htb" <<'PY'
import os, re, sys, zipfile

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
        sys.exit("make_help: " + name + " does not start with its <h1> heading")
    return (HEAD.format(title=heading.group(1)) + body + FOOT).encode("utf-8")

args = sys.argv[1:]
for src, dst, page in zip(args[0::2], args[1::2], (manual_page, lambda name, data: data)):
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
PY
