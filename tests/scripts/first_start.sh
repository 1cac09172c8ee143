#!/usr/bin/env bash
# First start of the real program with its plug-ins: it must create and open the
# default history database in the user data folder and show its main window.
# Usage: first_start.sh <quarvel-pro> <fresh home folder>
set -u
program=$1
home=$2
rm -rf "$home" && mkdir -p "$home"
db="$home/.Tollivane/Quarvel/data/hist.vrkdb"
HOME="$home" ASAN_OPTIONS=detect_leaks=0 "$program" &
pid=$!
for _ in $(seq 1 120); do
  if [ -s "$db" ]; then sleep 2; break; fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended during start-up"; exit 1
  fi
  sleep 0.5
done
alive=0
kill -0 "$pid" 2>/dev/null && alive=1
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ "$alive" = 1 ] || { echo "the program is not running after start-up"; exit 1; }
[ -s "$db" ] || { echo "no database at $db"; exit 1; }
head -c 16 "$db" | grep -q 'SQLite format 3' || { echo "$db is not an SQLite file"; exit 1; }
echo "started, created $db"
