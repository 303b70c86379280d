#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop would use it: every file
# in its place, the menu entry and the software centre's file valid, both manual pages rendering,
# --help and --version, and, with the prefix read-only and a fresh home folder, that the offsets
# are saved in the user's Allinea.ini and the menu entry opens the archive in the user's data
# folder, with nothing written under the prefix.
#   tools/install-check.sh BUILD INSTALLED_PROGRAM_TEST BINDIR DATADIR MANDIR DOCDIR
# (ctest gives the build folder, the test that links the window, and the install folders.)
set -euo pipefail
build=$1 window_test=$2 bindir=$3 datadir=$4 mandir=$5 docdir=$6
id=it.tolvide.Plinaro

tmp=$(mktemp -d)
mounted=""
app=""
cleanup() {
    local status=$?
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    # Detached at once, even while a program that ran from it is still going away.
    [ -z "$mounted" ] || umount --lazy "$tmp/prefix" || true
    chmod -R u+w "$tmp" 2>/dev/null || true
    rm -rf "$tmp" || true
    exit "$status"
}
trap cleanup EXIT
fail() { echo "install-check: FAIL: $*" >&2; exit 1; }

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# PNG width, from the header.
png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
for file in "$bindir/plinaro" "$datadir/applications/$id.desktop" "$datadir/metainfo/$id.metainfo.xml" \
    "$datadir/icons/hicolor/scalable/apps/$id.svg" "$mandir/man1/plinaro.1" "$mandir/it/man1/plinaro.1" \
    "$docdir/LeggimiPrima.pdf"; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/$bindir/plinaro" ] || fail "$bindir/plinaro cannot be run"
for size in 48 64 128 256; do
    icon="$prefix/$datadir/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -s "$icon" ] || fail "the ${size}px icon is not installed"
    [ "$(png_width "$icon")" = "$size" ] || fail "the ${size}px icon is $(png_width "$icon") pixels wide"
done

desktop-file-validate "$prefix/$datadir/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/$datadir/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" 2>&1 \
    || { cat "$tmp/appstream.log" >&2; fail "appstreamcli validate"; }
for page in "$mandir/man1/plinaro.1" "$mandir/it/man1/plinaro.1"; do
    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/$page" 2>"$tmp/man.log") \
        || fail "man -l $page"
    [ ! -s "$tmp/man.log" ] || { cat "$tmp/man.log" >&2; fail "man -l $page warns"; }
    grep -q -- "--user-data" <<<"$rendered" || fail "$page does not render its options"
    grep -qF -- ".IR $prefix/$docdir ." "$prefix/$page" || fail "$page does not name the installed guide's folder"
done

# From here on the prefix takes no write: read-only for its owner, and for root a read-only mount.
find "$prefix" -printf '%P %s %T@\n' | sort >"$tmp/before"
chmod -R a-w "$prefix"
if [ "$(id -u)" -eq 0 ] && mount --bind "$prefix" "$prefix" 2>/dev/null; then
    mounted=yes
    mount -o remount,bind,ro "$prefix" || fail "the prefix could not be made read-only"
fi
home="$tmp/home"
mkdir -p "$home"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen
unset XDG_DATA_HOME

program="$prefix/$bindir/plinaro"
"$program" --help >"$tmp/help" || fail "plinaro --help exits with $?"
grep -q "^Uso: plinaro" "$tmp/help" || fail "plinaro --help prints no usage"
version=$("$program" --version) || fail "plinaro --version exits with $?"
[[ "$version" == "plinaro "* ]] || fail "plinaro --version prints '$version'"

PLINARO_INSTALLED_PROGRAM="$program" "$window_test" >"$tmp/window.log" 2>&1 \
    || { cat "$tmp/window.log" >&2; fail "Reset then Salva in the installed program's window"; }

# The menu entry's command, run as a menu runs it: from the home folder, the program on the PATH.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/$datadir/applications/$id.desktop")
[ -n "$exec_line" ] || fail "the menu entry has no Exec line"
read -r -a command <<<"$exec_line"
(cd "$home" && PATH="$prefix/$bindir:$PATH" exec "${command[@]}") >"$tmp/menu.log" 2>&1 &
app=$!
archive="$home/.local/share/plinaro/indir.salvi"
for _ in $(seq 100); do [ -e "$archive" ] && break; sleep 0.1; done
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
app=""
[ -e "$archive" ] || { cat "$tmp/menu.log" >&2; fail "the menu entry did not open $archive"; }
[ ! -e "$home/indir.salvi" ] || fail "the menu entry opened an archive in the home folder"

find "$prefix" -printf '%P %s %T@\n' | sort >"$tmp/after"
diff "$tmp/before" "$tmp/after" >&2 || fail "something was written under the prefix"
echo "install-check: the installed program passes"
