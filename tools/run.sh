#!/usr/bin/env bash
# Installs what is missing, builds, and starts Plinaro in the working folder ~/Plinaro
# (or the folder given as first argument), where the archive indir.salvi is kept.
set -euo pipefail
workdir="${1:-$HOME/Plinaro}"
# A folder given by a relative name is where the user stands, not inside the sources.
case "$workdir" in /*) ;; *) workdir="$PWD/$workdir" ;; esac
cd "$(dirname "$0")/.."
root=$(pwd)

tools/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)"

mkdir -p "$workdir"
# HELP opens the guide in the working folder, else the one the build wrote beside the program.
exec "$root/build/plinaro" "$workdir"
