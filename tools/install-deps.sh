#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Plinaro needs.
# Safe to run again: it asks apt only for what is missing and says nothing when all is there.
set -euo pipefail

packages=(
    # build
    cmake g++ make qt6-base-dev libgl-dev libcups2-dev
    # fonts: Liberation Sans is metric-compatible with Arial
    fonts-liberation fonts-liberation2 fontconfig
    # Qt's own texts (a box's right-click menu...) in the desktop's language
    qt6-translations-l10n
    # HELP hands the guide to the desktop's viewer through xdg-open
    xdg-utils
    # printing and reading printed pages back
    cups cups-client cups-filters poppler-utils
    # end-to-end run on a real display
    xvfb xauth openbox xdotool x11-utils imagemagick
    # fuzzing and sanitizer builds
    clang libclang-rt-dev
    # the format check of tools/test.sh
    clang-format
    # instruction counts for tools/bench.sh --callgrind
    valgrind
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
