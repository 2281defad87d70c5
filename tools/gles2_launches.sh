#!/usr/bin/env bash
# The runner of the sanitizer build launched again and again with the GL ES 2
# renderer (headless, EGL on llvmpipe), with the leak checker on, as the
# sanitizer suite runs it: each launch plays the splash, draws two frames,
# taps, and ends by the back key. Prints the launches that did not exit with
# status 0 (their output is kept in the work folder) and the count.
#   bash tools/gles2_launches.sh [LAUNCHES] [PARALLEL]    # default 600, 6 at a time
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runner=$root/build/sanitize/desktop/gloomberry
launches=${1:-600} parallel=${2:-6}
[ -x "$runner" ] || { echo "no sanitizer runner: bash tools/dev.sh sanitize builds it" >&2; exit 2; }
work=$(mktemp -d /tmp/gloomberry_gles2_launches_XXXXXX)
printf 'wait 1\nshot %s/a.png\nwait 2\nshot %s/b.png\ntap 540 320\nwait 0.5\nkey 6\nwait 1\n' \
    "$work" "$work" >"$work/script.txt"  # the shots of parallel launches overwrite each other
launch() {
    local n=$1
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        SDL_AUDIODRIVER=dummy "$runner" --headless --renderer gles2 --seed "$n" \
        --store "$work/store$n" --script "$work/script.txt" >"$work/out$n.txt" 2>&1
    local status=$?
    rm -f "$work/store$n"
    if [ $status -eq 0 ]; then rm -f "$work/out$n.txt"; else echo "launch $n: status $status"; fi
}
export -f launch
export runner work
seq 1 "$launches" | xargs -P "$parallel" -I{} bash -c 'launch {}' | tee "$work/failures.txt"
failed=$(wc -l <"$work/failures.txt")
echo "$((launches - failed)) of $launches launches exited with status 0 (work folder: $work)"
[ "$failed" -eq 0 ]
