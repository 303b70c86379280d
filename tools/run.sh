#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no benchmarks) and starts it on
# the archive the desktop's menu entry opens: the user's data folder ($XDG_DATA_HOME/plinaro,
# usually ~/.local/share/plinaro), or on the working folder given as first argument.
set -euo pipefail
# A folder given by a relative name is where the user stands, not inside the sources.
args=(--user-data)
if [ $# -gt 0 ]; then
    case "$1" in /*) args=("$1") ;; *) args=("$PWD/$1") ;; esac
fi
cd "$(dirname "$0")/.."
root=$(pwd)

tools/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target plinaro user_guide

[ "${args[0]}" = --user-data ] || mkdir -p "${args[0]}"
# HELP opens the guide in the working folder, else the one the build wrote beside the program.
exec "$root/build/plinaro" "${args[@]}"
