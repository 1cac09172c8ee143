#!/bin/bash
# The committed manual book is what the pages in help/manual/ pack into, so a
# page edited without rebuilding the book (scripts/make_help.sh) is caught.
# Usage: manual_book.sh PYTHON SOURCE_ROOT WORK_FOLDER
set -euo pipefail
"$1" "$2/scripts/pack_help_book.py" --manual "$2/help/manual" "$3/manual_book.htb" >/dev/null
cmp "$3/manual_book.htb" "$2/resources/help/quarvel_manual.htb"
