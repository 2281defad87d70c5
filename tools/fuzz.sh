#!/usr/bin/env bash
# Runs every libFuzzer target of the "fuzz" preset side by side for a bounded
# time, each on its own corpus (kept in build/fuzz/corpus/ so that later runs
# start where earlier ones stopped, and seeded from tests/fuzz/corpus/ and the
# asset pack). Prints the executions of each target; a crash fails the run and
# leaves its input in build/fuzz/artifacts/ — copy it into
# tests/fuzz/regressions/<target>/ so the test suite replays it for good.
#
#   bash tools/fuzz.sh [seconds per target]      # default $GLOOMBERRY_FUZZ_SECONDS or 60
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-${GLOOMBERRY_FUZZ_SECONDS:-60}}
TARGETS=(frame_list store script config picture_header)
BUILD=build/fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${TARGETS[@]/#/fuzz_}"

mkdir -p "$BUILD/artifacts" "$BUILD/logs"
pids=()
for t in "${TARGETS[@]}"; do
    corpus="$BUILD/corpus/$t"
    mkdir -p "$corpus"
    if [ "$t" = frame_list ]; then
        find assets/2x -name '*.plist' -exec cp -n {} "$corpus/" \;
    elif [ "$t" = picture_header ]; then
        # The pack's small pictures: its large ones only slow each run.
        find assets/2x \( -name '*.webp' -o -name '*.png' \) -size -16k -exec cp -n {} "$corpus/" \;
        cp -n tests/fuzz/corpus/"$t"/* "$corpus/"
    elif [ "$t" = config ]; then
        cp -n assets/2x/config/links.tsv "$corpus/"
        cp -n tests/fuzz/corpus/config/* "$corpus/" 2>/dev/null || true
    else
        cp -n tests/fuzz/corpus/"$t"/* "$corpus/" 2>/dev/null || true
    fi
    cp -n tests/fuzz/regressions/"$t"/* "$corpus/" 2>/dev/null || true
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$BUILD/tests/fuzz/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -print_final_stats=1 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$BUILD/artifacts/$t-" "$corpus" \
        >"$BUILD/logs/$t.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!TARGETS[@]}"; do
    t=${TARGETS[$i]}
    if wait "${pids[$i]}"; then result=passed; else result=FAILED; status=1; fi
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD/logs/$t.log" | tail -1)
    units=$(find "$BUILD/corpus/$t" -type f | wc -l)
    echo "fuzz_$t: $result, ${execs:-?} executions in ${SECONDS_PER_TARGET} s, corpus of $units inputs"
    if [ "$result" = FAILED ]; then
        tail -40 "$BUILD/logs/$t.log"
        echo "the crashing input is in $BUILD/artifacts/ (copy it into tests/fuzz/regressions/$t/)"
    fi
done
exit $status
