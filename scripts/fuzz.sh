#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under build/fuzz and runs
# each for the given number of seconds (default 30), starting from its seed
# corpus in fuzz/corpus/<target>. Fails when a target cannot be built or finds
# a crash, a sanitizer error, a leak or an input that takes too long; the
# input is kept in build/fuzz/artifacts/<target>/.
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
shift || true
build="$top/build/fuzz"
"$top/scripts/setup-deps.sh"

cmake -S "$top/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$top"/fuzz/corpus/*/; do
    targets+=("$(basename "$dir")")
  done
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_odr_violation=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# The toolkit's own caches are not leaks of ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$top/fuzz/lsan_toolkit.supp:print_suppressions=0}"
# Targets that draw need a display: each gets one of its own.
display_targets=" chart_file "
# Inputs may be longer than libFuzzer's guess from the seeds where the
# reader's work grows with the size: a chart with one long word or an
# indicator with thousands of drawables takes tens of kilobytes.
declare -A max_len=([chart_file]=65536)
failed=()
for target in "${targets[@]}"; do
  # New inputs go to a work folder; the seeds in the tree stay as they are.
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  echo "== fuzz_$target for ${seconds}s"
  run=()
  if [[ "$display_targets" == *" $target "* ]]; then
    run=(xvfb-run -a -s "-screen 0 1024x768x24")
  fi
  length=()
  if [ -n "${max_len[$target]:-}" ]; then
    length=(-max_len="${max_len[$target]}")
  fi
  if ! "${run[@]}" "$build/fuzz_$target" -max_total_time="$seconds" -timeout=20 "${length[@]}" -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$work" "$top/fuzz/corpus/$target" 2>"$build/$target.log"; then
    tail -n 60 "$build/$target.log" >&2
    failed+=("$target")
  else
    grep -E "^(stat::number_of_executed_units|Done)" "$build/$target.log" || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/artifacts)" >&2
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets ran ${seconds}s each without a fault"
