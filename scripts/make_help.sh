#!/bin/bash
# Builds the two help books into resources/help/:
#  - quarvel_manual.htb from the pages in help/manual/ (each topic page holds
#    only its body; scripts/pack_help_book.py gives it the common head and foot);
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
python3 "$root/scripts/pack_help_book.py" --manual "$root/help/manual" "$root/resources/help/quarvel_manual.htb"
python3 "$root/scripts/pack_help_book.py" "$tmp/indicators" "$root/resources/help/quarvel_indicators.htb"
