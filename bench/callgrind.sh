#!/usr/bin/env bash
# Instruction counts (valgrind --tool=callgrind) of ten steady frames of each
# scene, tick and draw, at 1280x720 on the software renderer. Counts do not
# depend on how busy the machine is, so a regression shows even on a shared one.
#
#   bash bench/callgrind.sh            # measure and compare with bench/callgrind-baseline.tsv
#   bash bench/callgrind.sh --record   # measure and make that the new baseline
#
# A scene more than 5 % above its baseline is marked REGRESSED (exit status 1).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/default/bench/gloomberry_bench
baseline=bench/callgrind-baseline.tsv
[ -x "$bin" ] || { echo "build first: bash tools/dev.sh bench --smoke" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/cg.out" \
    "$bin" --callgrind >/dev/null 2>"$out/valgrind.log" || { cat "$out/valgrind.log" >&2; exit 2; }

# Each dump names its scene in "desc: Trigger: Client Request: NAME" and holds its total in "summary:".
now="$out/now.tsv"
for f in "$out"/cg.out.*; do
    awk '/^desc: Trigger: Client Request: /{sub(/^desc: Trigger: Client Request: /, ""); name=$0}
         /^summary: /{ir=$2}
         END{if (name != "") printf "%s\t%d\n", name, ir / 10}' "$f"
done | sort >"$now"

if [ "${1:-}" = "--record" ]; then
    { echo -e "# scene\tinstructions per frame (callgrind Ir), $(date -u +%Y-%m-%d)"; cat "$now"; } >"$baseline"
    echo "recorded $(wc -l <"$now") scenes in $baseline"
    exit 0
fi

status=0
printf '%-24s %14s %14s %8s\n' scene baseline now change
while IFS=$'\t' read -r scene ir; do
    base=$(awk -F'\t' -v s="$scene" '$1 == s {print $2}' "$baseline" 2>/dev/null || true)
    if [ -z "$base" ]; then
        printf '%-24s %14s %14d %8s\n' "$scene" "-" "$ir" "new"
        continue
    fi
    change=$(awk -v a="$ir" -v b="$base" 'BEGIN{printf "%+.1f%%", (a - b) * 100 / b}')
    mark=""
    if awk -v a="$ir" -v b="$base" 'BEGIN{exit !(a > b * 1.05)}'; then mark="  REGRESSED"; status=1; fi
    printf '%-24s %14d %14d %8s%s\n' "$scene" "$base" "$ir" "$change" "$mark"
done <"$now"
exit $status
