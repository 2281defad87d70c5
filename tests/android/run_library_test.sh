#!/usr/bin/env bash
# Runs the Java load test and reads the library's log on standard error: the
# start hook's line must come from the load entry, before the launch's first line.
#   run_library_test.sh JAVA CLASSES LIBRARY GL_HELPER ASSET_ROOT WORK_DIR
set -uo pipefail
java=$1 classes=$2 library=$3 helper=$4 assets=$5 work=$6
rm -rf "$work" && mkdir -p "$work"
"$java" -Xrs -cp "$classes" LibraryLoadTest "$library" "$helper" "$assets" "$work/store" 2>"$work/stderr.txt"
status=$?
cat "$work/stderr.txt" >&2
[ $status -eq 0 ] || { echo "the Java program failed with status $status" >&2; exit 1; }
hook=$(grep -n "^main: native start hook" "$work/stderr.txt" | head -1 | cut -d: -f1)
launch=$(grep -n "^iOS device screen res is 1280" "$work/stderr.txt" | head -1 | cut -d: -f1)
[ -n "$hook" ] || { echo "the load entry wrote no start-hook line" >&2; exit 1; }
[ -n "$launch" ] && [ "$hook" -lt "$launch" ] || { echo "the start hook did not run before launch" >&2; exit 1; }
[ -s "$work/store" ] || { echo "the store file was not written" >&2; exit 1; }
grep -qx "firsttime=1" "$work/store" || { echo "the store does not hold firsttime=1" >&2; exit 1; }
refused=$(grep -c "cannot be launched" "$work/stderr.txt")
[ "$refused" -eq 4 ] || { echo "$refused lines for the 4 refused frames" >&2; exit 1; }
nulls=$(grep -c "^GameLibrary: nativeLaunch needs an asset root and a store path" "$work/stderr.txt")
[ "$nulls" -eq 2 ] || { echo "$nulls lines for the 2 launches with a null path" >&2; exit 1; }
hooks=$(grep -c "^main: native start hook" "$work/stderr.txt")
[ "$hooks" -eq 2 ] || { echo "$hooks start hooks: one at load, one for the launch after the end" >&2; exit 1; }
echo "start hook at line $hook of the log, launch at line $launch; store written; relaunched once"
