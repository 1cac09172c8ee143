#!/usr/bin/env bash
# The model library links no window code: no toolkit library of windows,
# and no symbol of a window, frame, dialog or application class.
set -euo pipefail
lib="$1"
bad_libs=$(ldd "$lib" | grep -E 'libwx_gtk3u_(aui|html|webview|adv|propgrid|stc|richtext)' || true)
bad_symbols=$(nm -DC --undefined-only "$lib" \
  | grep -E ' (wxWindow|wxWindowBase|wxFrame|wxDialog|wxApp|wxTopLevelWindow|wxControl)(::| |$)' || true)
if [[ -n "$bad_libs$bad_symbols" ]]; then
  echo "window code linked into $lib:"
  echo "$bad_libs"
  echo "$bad_symbols"
  exit 1
fi
echo "no window code in $(basename "$lib")"
