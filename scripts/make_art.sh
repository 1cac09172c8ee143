#!/bin/bash
# Renders the program's pictures from the SVG sources in art/ into
# resources/artworks/ (PNG, ICO, CUR). The results are committed, so a build
# needs neither tool; run this after changing a source.
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
src=$root/art
out=$root/resources/artworks
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

render() { # svg size png
    rsvg-convert -w "$2" -h "$2" -f png -o "$3" "$1"
}

# Menu and tool pictures: 16 x 16 only. A default-size request takes the
# largest file of a name as it stands, so no larger file may sit beside them.
for svg in "$src"/icons/*.svg; do
    name=$(basename "$svg" .svg)
    case $name in
        quarvel|chart_frame|simple_system_test_report|tollivane_logo_main|bulb) continue ;;
    esac
    render "$svg" 16 "$out/$name-16X16.png"
done

# Window icons: one icon file per window kind, several sizes each.
ico() { # name sizes...
    local name=$1; shift
    local files=()
    for s in "$@"; do
        render "$src/icons/$name.svg" "$s" "$tmp/$name-$s.png"
        files+=("$tmp/$name-$s.png")
    done
    icotool -c -o "$out/$name.ico" "${files[@]}"
}
ico quarvel 16 24 32 48 64 128
ico chart_frame 16 24 32 48
ico stock_idea 16 24 32 48
ico simple_system_test_report 16 24 32 48

# The maker's logo of the about box, and the dialogs' bulb picture.
render "$src/icons/tollivane_logo_main.svg" 64 "$out/tollivane_logo_main-64X64.png"
render "$src/icons/bulb.svg" 32 "$out/bulb-32X32.png"

# Mouse cursors of the chart view, 32 x 32, each with its hot spot.
cur() { # name x y
    render "$src/cursors/$1.svg" 32 "$tmp/$1.png"
    icotool -c --cursor -X "$2" -Y "$3" -o "$out/$1.cur" "$tmp/$1.png"
}
cur open_hand 16 16
cur close_hand 16 19
cur cross 15 15
cur black_arrow 1 1
cur black_pointer 10 2
