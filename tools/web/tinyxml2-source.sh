#!/usr/bin/env bash
# Unpacks Debian's own source package of tinyxml2 into the web build's folder,
# for the WebAssembly build (Debian ships the library only for the host).
# Adds a deb-src entry for the same archive and suites as the machine's
# Debian sources when there is none, then runs `apt-get source tinyxml2`.
# Prints the folder that holds tinyxml2.cpp. Safe to run again.
#
#   bash tools/web/tinyxml2-source.sh build/web/deps
set -euo pipefail
dest=${1:?usage: tinyxml2-source.sh DEST}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)

found() {
    local f
    f=$(find "$dest" -maxdepth 2 -name tinyxml2.cpp -print -quit 2>/dev/null || true)
    [ -n "$f" ] && dirname "$f"
}
if dir=$(found); then
    echo "$dir"
    exit 0
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

has_deb_src() {
    grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! has_deb_src; then
    # The same archive and suites as the first Debian entry of the machine.
    src=/etc/apt/sources.list.d/debian.sources
    if [ -f "$src" ]; then
        uris=$(awk '/^URIs:/ {print $2; exit}' "$src")
        suites=$(awk '/^Suites:/ {sub(/^Suites: */, ""); print; exit}' "$src")
        components=$(awk '/^Components:/ {sub(/^Components: */, ""); print; exit}' "$src")
        signed=$(awk '/^Signed-By:/ {print $2; exit}' "$src")
    else
        line=$(grep -hE '^deb ' /etc/apt/sources.list | head -n1)
        uris=$(echo "$line" | awk '{print $2}')
        suites=$(echo "$line" | awk '{print $3}')
        components=$(echo "$line" | cut -d' ' -f4-)
        signed=""
    fi
    {
        echo "Types: deb-src"
        echo "URIs: $uris"
        echo "Suites: $suites"
        echo "Components: ${components:-main}"
        [ -n "$signed" ] && echo "Signed-By: $signed"
    } | $sudo tee /etc/apt/sources.list.d/gloomberry-deb-src.sources >/dev/null
    $sudo apt-get update -qq
fi
(cd "$dest" && apt-get source -qq tinyxml2 >&2)
dir=$(found) || { echo "tinyxml2-source.sh: no tinyxml2.cpp after apt-get source" >&2; exit 1; }
echo "$dir"
