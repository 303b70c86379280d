#!/usr/bin/env bash
# Makes the pictures README, the guide and the software centre's description show, from the
# window as the current build draws it: runs the end-to-end run (tools/e2e.sh) under a private
# test printer, then copies the pictures it took into docs/. Commit the new pictures with the
# change that made the window look different.
#   tools/pictures.sh [BUILD]   BUILD: a build folder with plinaro (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
[ -x "$build/plinaro" ] || { echo "pictures: no $build/plinaro: build first (tools/test.sh)" >&2; exit 1; }

printer=$(mktemp -d)
trap '"$root/tools/test-printer.sh" stop "$printer" >/dev/null 2>&1 || true' EXIT
eval "$("$root/tools/test-printer.sh" start "$printer")"
"$root/tools/e2e.sh" "$build"

# The e2e run's picture, and the name the documentation gives it.
for name in window preview busta labels; do
    cp "$build/e2e/pictures/$name.png" "$root/docs/$name.png"
    echo "pictures: docs/$name.png"
done
