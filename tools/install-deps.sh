#!/usr/bin/env bash
# Installs the Debian packages Plinaro needs, asking apt only for what is missing (quiet when all
# is there, so it is safe to run again).
#   tools/install-deps.sh            what building and running need
#   tools/install-deps.sh --test     that, and what the tests, fuzzing and benchmarks need
#   tools/install-deps.sh --package  that, and what building the Debian package needs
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
    # printing
    cups cups-client
    # the Italian provinces and the countries' names an address is checked against
    iso-codes
)
case "${1:-}" in
"") ;;
--test)
    packages+=(
        # a test printer that writes PDF files, and reading printed pages back
        cups-filters poppler-utils
        # a job's attributes read back from the test scheduler
        cups-ipp-utils
        # the test queue that moves its output, as a printer feeding the paper off its place
        ghostscript
        # end-to-end run and the start-up benchmarks on a real display
        xvfb xauth openbox xdotool x11-utils imagemagick
        # the install check: the menu entry, the software centre's file, the manual pages
        desktop-file-utils appstream man-db
        # fuzzing and sanitizer builds
        clang libclang-rt-dev
        # the format check of tools/test.sh
        clang-format
        # instruction counts for tools/bench.sh --callgrind
        valgrind
        # the import benchmark's baseline, python3's csv reader, and GNU time for its peak memory
        python3 time
        # the export's round trip through a spreadsheet, Calc run headless
        libreoffice-calc-nogui
    )
    ;;
--package)
    # dpkg-buildpackage refuses to start without build-essential, which no other package brings
    packages+=(build-essential debhelper dpkg-dev lintian)
    ;;
*)
    echo "usage: tools/install-deps.sh [--test | --package]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Several builds may install at once: wait for the other's lock instead of failing.
lock_wait=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${lock_wait[@]}" update -qq
$sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
