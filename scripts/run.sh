#!/usr/bin/env bash
# Installs what is missing, builds the program (no tests, no benchmarks) and starts it.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup-deps.sh"
cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARVEL_TESTS=OFF -DQUARVEL_BENCH=OFF
cmake --build "$top/build/release" -j"$(nproc)" --target quarvel-pro vrkdb chartvault quote_fetcher
exec "$top/build/release/bin/quarvel-pro" "$@"
