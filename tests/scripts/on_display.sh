#!/usr/bin/env bash
# Runs one program on a display of its own, as a user's desktop has it: a fresh
# Xvfb server on a free display number with the openbox window manager running.
# Both are ready before the program starts (the server reports its number once
# it accepts clients; openbox has taken the screen once the root window names
# its check window) and both end with it. The program's exit code is ours.
# With --no-toolkit-warnings, a Gtk warning or critical or a GLib-GObject
# message on the program's error stream (a misused widget) fails the run too.
# Usage: on_display.sh [--no-toolkit-warnings] <program> [arguments...]
set -u

check_toolkit=0
if [ "${1:-}" = --no-toolkit-warnings ]; then
  check_toolkit=1
  shift
fi

deadline=60          # seconds the server and the window manager may take under load
screen=1400x900x24

work=$(mktemp -d "${TMPDIR:-/tmp}/on_display.XXXXXX") || exit 1
xvfb_pid=
wm_pid=

stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
fail() {
  echo "on_display: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
  done
  stop
  exit 2
}
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM

# -displayfd: the server picks the first free number itself and writes it to
# the pipe once it listens, so parallel starts never race for a number.
mkfifo "$work/number" || fail "cannot make a pipe in $work"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/number" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
number=
read -r -t "$deadline" number <"$work/number"
case "$number" in
  ''|*[!0-9]*) fail "Xvfb reported no display number within ${deadline}s" ;;
esac
export DISPLAY=":$number"
unset XAUTHORITY WAYLAND_DISPLAY

answers() { xprop -root "$@" >"$work/xprop.log" 2>&1; }
for _ in $(seq 1 $((deadline * 20))); do
  answers _NET_SUPPORTING_WM_CHECK && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb on $DISPLAY ended"
  sleep 0.05
done
answers _NET_SUPPORTING_WM_CHECK || fail "Xvfb on $DISPLAY takes no clients"

openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
ready=0
for _ in $(seq 1 $((deadline * 20))); do
  if answers _NET_SUPPORTING_WM_CHECK && grep -q 'window id' "$work/xprop.log"; then
    ready=1; break
  fi
  kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended on $DISPLAY before it took the screen"
  sleep 0.05
done
[ "$ready" = 1 ] || fail "openbox did not take the screen of $DISPLAY within ${deadline}s"

if [ "$check_toolkit" = 1 ]; then
  mkfifo "$work/errors" || fail "cannot make a pipe in $work"
  tee "$work/stderr" <"$work/errors" >&2 &
  tee_pid=$!
  "$@" 2>"$work/errors"
  rc=$?
  wait "$tee_pid"
  pattern='(Gtk|Gdk|GLib)-(CRITICAL|WARNING)|GLib-GObject'
  grep -E "$pattern" "$work/stderr" >"$work/toolkit" || true
  if [ -s "$work/toolkit" ]; then
    echo "on_display: the program printed toolkit warnings (count, message):" >&2
    sed -E 's/^\([^)]*\): //; s/ [0-9:.]+: / /' "$work/toolkit" | sort | uniq -c | sort -rn >&2
    [ "$rc" = 0 ] && rc=1
  fi
else
  "$@"
  rc=$?
fi
stop
exit "$rc"
