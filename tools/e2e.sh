#!/usr/bin/env bash
# End-to-end run on a real display: starts Xvfb (on a display it finds free) and openbox, starts
# BUILD/plinaro in a fresh working folder, and drives it with xdotool as a person would: types an
# address pair, saves, lists, picks, modifies, prints and deletes (answering the confirmation with
# Enter), and closes with CHIUDI; started again, it saves a pair, types a letter into CAP and
# closes the window through the window manager; a third start finds the list filled by itself
# (read while the window was built) and deletes its first line. Checks the archive's bytes and,
# when a test printer is set up (PLINARO_TEST_PRINT_DIR), the printed page.
# Keeps a screenshot of every step under BUILD/e2e/, and under BUILD/e2e/pictures/ the pictures
# of the window and its dialogs that README and the guide show (tools/pictures.sh copies them).
#   tools/e2e.sh [BUILD]   BUILD: the build folder with plinaro (default build/; ctest gives its own)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
shots="$build/e2e"
pictures="$shots/pictures"
rm -rf "$shots" && mkdir -p "$pictures"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "e2e: FAIL: $*" >&2; exit 1; }
step=0
shot() { step=$((step + 1)); import -display "$display" -window root "$shots/$(printf %02d "$step")-$1.png"; }
# A picture of one window alone, frame left out, as the documentation shows it.
picture() { import -display "$display" -window "$1" "$pictures/$2.png"; }

# The program keeps Allinea.ini in the user's settings folder: give it one of its own with stored
# offsets, and a folder of its own to run from, with nothing beside it.
# Every process started here (the window manager's log in its cache folder included) writes
# under $work, never in the real home.
mkdir -p "$work/bin" "$work/cwd" "$work/config/plinaro" "$work/data" "$work/home" "$work/cache" "$work/state"
mkdir -m 700 "$work/runtime"
cp "$build/plinaro" "$work/bin/plinaro"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime"
printf '[ALLINEA]\r\nEDIT1=120\r\nEDIT2=20\r\nEDIT3=0\r\nEDIT4=0\r\n' > "$XDG_CONFIG_HOME/plinaro/Allinea.ini"

# Xvfb takes a free display and names it once it accepts connections: a display picked here could
# belong to another run's server, and this run would then drive that run's windows.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=":$(cat "$work/display")"
export DISPLAY="$display"
openbox >/dev/null 2>&1 & pids+=($!)
sleep 0.5

unset QT_QPA_PLATFORM
[ -z "${PLINARO_TEST_PRINT_DIR:-}" ] || rm -f "$PLINARO_TEST_PRINT_DIR/print.pdf"
# Starts the program in the working folder and waits for its window (app, window).
start_program() {
    (cd "$work/cwd" && exec "$work/bin/plinaro") >>"$work/plinaro.log" 2>&1 & app=$!; pids+=($app)
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --all --pid "$app" --name "PLINARO" 2>/dev/null | head -n1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "the main window did not appear"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    sleep 0.5
}
# Waits until the program has ended; $1 says what should have ended it.
expect_ended() {
    for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || return 0; sleep 0.1; done
    fail "$1 did not end the program"
}

start_program
shot started
# The window carries the program's icon, which the desktop shows in its task bar.
# Qt may set it a moment after the window is mapped: on a loaded machine (a load of 22 on 15 cores
# took more than 5 s), wait for it up to 15 s.
# Any of the program's windows named PLINARO may be the one found first (Qt also makes a hidden
# leader window): the icon is looked for on each, and the one that has it is the window.
has_icon() {
    local each
    for each in $(xdotool search --all --pid "$app" --name "PLINARO" 2>/dev/null); do
        if xprop -id "$each" _NET_WM_ICON 2>/dev/null | grep -q "_NET_WM_ICON(CARDINAL) = "; then
            window=$each
            return 0
        fi
    done
    return 1
}
for _ in $(seq 150); do has_icon && break; sleep 0.1; done
has_icon || fail "the window has no icon"
# A dock matches the window to its menu entry by the window's class.
entry_class=$(sed -n 's/^StartupWMClass=//p' "$root/data/it.tolvide.Plinaro.desktop")
xprop -id "$window" WM_CLASS | grep -q "\"$entry_class\"\$" ||
    fail "the window's class is not the menu entry's StartupWMClass ($entry_class)"

# Positions are those of the controls in the window's client area (centre of each control).
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
type_into() { click "$1" "$2"; xdotool type --delay 80 "$3"; sleep 0.2; }

# A modal box of the program: wait for it, answer with Enter, wait until it is gone.
answer_box() {
    local box=""
    for _ in $(seq 50); do
        box=$(xdotool search --all --pid "$app" --name "^($1)\$" 2>/dev/null | head -n1) && [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no \"$1\" box appeared"
    shot "box-$1"
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    xdotool key Return
    for _ in $(seq 50); do xdotool search --all --pid "$app" --name "^($1)\$" >/dev/null 2>&1 || return 0; sleep 0.1; done
    fail "the \"$1\" box did not close"
}

field() { # field INDEX OFFSET: the text of a record field (length byte, then the characters)
    local file="$work/cwd/indir.salvi" len
    len=$(od -An -tu1 -j $(($1 * 348 + $2)) -N1 "$file" 2>/dev/null | tr -d ' ')
    [ -n "$len" ] || return 0
    dd if="$file" bs=1 skip=$(($1 * 348 + $2 + 1)) count="$len" status=none | iconv -f WINDOWS-1252 -t UTF-8
}
archive_size() { stat -c %s "$work/cwd/indir.salvi" 2>/dev/null || echo 0; }
mark() { od -An -c -j$(($1 * 348 + 1)) -N1 "$work/cwd/indir.salvi" 2>/dev/null | tr -d ' '; }
# The program handles a click when its turn comes: a check of what the click wrote waits for it
# (up to 10 s) instead of trusting a fixed pause.
wait_for() { # wait_for FAILURE COMMAND...
    local failure=$1; shift
    for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
    fail "$failure"
}
size_is() { [ "$(archive_size)" -eq "$1" ]; }
field_is() { [ "$(field "$1" "$2")" = "$3" ]; }
mark_is() { [ "$(mark "$1")" = "$2" ]; }

type_into 181 34 "Mario Rossi"          # INTEST1
type_into 181 58 "Caffè Nicolò"         # INTEST2
type_into 204 90 "Via Po 3"             # VIADEST
type_into 212 114 "Torino"              # CITTADEST
type_into 84 146 "10123"                # CAPDEST: leaving CITTADEST filled PROV with "TO"
type_into 124 218 "Ditta Bianchi"       # MITT1
type_into 140 266 "Corso Francia 9"     # VIA
type_into 36 306 "10138"                 # CAP
type_into 164 306 "Torino"              # LOCAL
shot typed

click 299 306                           # SALVA
wait_for "SALVA did not write one record" size_is 348
shot saved
[ "$(field 0 9)" = "Mario Rossi" ] || fail "INTEST1 not stored"
[ "$(field 0 50)" = "Caffè Nicolò" ] || fail "accented INTEST2 not stored: $(field 0 50)"
[ "$(field 0 307)" = "10138" ] || fail "CAP not stored"
[ "$(field 0 167)" = "TO" ] || fail "PROV not filled from the town: $(field 0 167)"

click 299 274                           # MOSTRA
click 100 335                           # the first list line
shot picked
picture "$window" window

click 212 114                           # CITTADEST: replace the city
xdotool key ctrl+a && xdotool type --delay 80 "Moncalieri"
click 467 242                           # MODIFICA
wait_for "MODIFICA did not rewrite the city" field_is 0 132 "Moncalieri"
shot modified
size_is 348 || fail "MODIFICA changed the file length"

click 299 274                           # MOSTRA
click 100 335                           # pick again
# Print only on the test queue: a developer's real printer is left alone.
pdf="${PLINARO_TEST_PRINT_DIR:-}/print.pdf"
error_box_shown() { xdotool search --all --pid "$app" --name "^Error\$" >/dev/null 2>&1; }
# The print is over once its progress window has gone and the queue has written the page, or
# once an error box says why not.
progress_shown() { xdotool search --all --pid "$app" --name "^Stampa in corso" >/dev/null 2>&1; }
print_over() {
    error_box_shown && return 0
    ! progress_shown && [ -s "$pdf" ] && [ -z "$(lpstat -o)" ]
}
print_state() {
    progress_shown && echo -n "the progress window still shows; " || true
    echo -n "print.pdf $(stat -c %s "$pdf" 2>/dev/null || echo missing); jobs: $(lpstat -o)"
}
if [ -n "${PLINARO_TEST_PRINT_DIR:-}" ]; then
    click 383 212                       # STAMPA
    # The sender at offsets 0 starts inside the test queue's unprintable strip: asked first.
    answer_box "Confirm"
    # The queue writes the page in its own time, slower while other tests run: up to 30 s.
    for _ in $(seq 300); do print_over && break; sleep 0.1; done
    print_over || fail "the print did not end: $(print_state) (see $shots)"
    shot printed
    ! error_box_shown || fail "STAMPA showed an error box (see $shots)"
else
    echo "e2e: no test printer (PLINARO_TEST_PRINT_DIR): STAMPA not pressed"
fi

# A window of the program that the strip opens: wait for it, keep a picture of it, close it with
# Escape, wait until it is gone.
strip_window() { # strip_window TITLE SHOT-NAME
    local found=""
    for _ in $(seq 50); do
        found=$(xdotool search --all --pid "$app" --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$found" ] && break
        sleep 0.1
    done
    [ -n "$found" ] || fail "no \"$1\" window appeared"
    sleep 0.5
    shot "$2"
    picture "$found" "$2"
    xdotool windowactivate --sync "$found" >/dev/null 2>&1 || true
    xdotool key Escape
    for _ in $(seq 50); do xdotool search --all --pid "$app" --name "^$1\$" >/dev/null 2>&1 || return 0; sleep 0.1; done
    fail "the \"$1\" window did not close on Escape"
}

click 100 335                           # pick again: the print's refill selected nothing
click 235 487                           # ANTEPRIMA: the picked pair on the page
strip_window "Anteprima - PLINARO" preview
click 314 487                           # BUSTA
strip_window "Stampante e busta - PLINARO" busta
click 472 487                           # ALTRO: Stampa etichette..., above its last item
sleep 0.3
xdotool key Up Up Return
strip_window "Etichette - PLINARO" labels
click 100 335                           # the line again, as CANCELLA acts on the picked line
click 467 274                           # CANCELLA
answer_box "Confirm"
wait_for "CANCELLA did not mark the record" mark_is 0 "*"
shot deleted

if [ -n "${PLINARO_TEST_PRINT_DIR:-}" ]; then
    text=$(pdftotext "$pdf" -)
    for word in "Mario Rossi" "Moncalieri TO" "Ditta Bianchi" "10138 Torino"; do
        grep -q "$word" <<<"$text" || fail "the printed page lacks \"$word\""
    done
fi

# PROVA prints the calibration sheet (on the test queue's page) and asks where its crosses landed.
if [ -n "${PLINARO_TEST_PRINT_DIR:-}" ]; then rm -f "$pdf"; fi
click 393 487                           # PROVA
if [ -n "${PLINARO_TEST_PRINT_DIR:-}" ]; then
    strip_window "Prova - PLINARO" prova
    for _ in $(seq 300); do print_over && break; sleep 0.1; done
    pdftotext "$pdf" - | grep -q "Indirizzo:" || fail "the calibration sheet was not printed"
else
    answer_box "Error"                  # no printer: said, and the question comes all the same
    strip_window "Prova - PLINARO" prova
fi

click 467 306                           # CHIUDI
expect_ended CHIUDI

# Again in the same folder: a letter in CAP shows the plain box, captioned with the program's
# title; the window's close button (Alt+F4 through the window manager) ends the program, with
# the pair saved before it in the file.
start_program
type_into 181 34 "Anna Neri"            # INTEST1
click 299 306                           # SALVA
type_into 36 306 "a"                    # CAP
answer_box "Plinaro"
shot digits-only
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key alt+F4
expect_ended "closing the window"
size_is 696 || fail "the second SALVA did not add one record"
[ "$(field 1 9)" = "Anna Neri" ] || fail "the record saved before closing the window is not whole"

# The next start lists the live records by itself: its first line is picked and deleted with no
# MOSTRA before it (CANCELLA shows only once a line was picked). The archive looks saved an hour
# ago, as after a day's break, so the window shows the records it read while it was being built.
touch -m -d '1 hour ago' "$work/cwd/indir.salvi"
start_program
shot restarted
click 100 335                           # the first list line
click 467 274                           # CANCELLA
answer_box "Confirm"
wait_for "the list at start did not hold the live record" mark_is 1 "*"
click 467 306                           # CHIUDI
expect_ended CHIUDI

# The keyboard alone does what the clicks did: Ctrl+S saves, Ctrl+L lists, Ctrl+E writes the
# change to the picked pair, Delete in the list deletes it (asked first), and Ctrl+Q ends the
# program after asking about the pair typed and not saved.
start_program
type_into 181 34 "Luca Verdi"           # INTEST1
xdotool key ctrl+s
wait_for "Ctrl+S did not save" size_is 1044
[ "$(field 2 9)" = "Luca Verdi" ] || fail "Ctrl+S did not store INTEST1"
xdotool key ctrl+l
click 100 335                           # the first list line: the pair just saved
type_into 212 114 "Pisa"                # CITTADEST
xdotool key ctrl+e
wait_for "Ctrl+E did not rewrite the city" field_is 2 132 "Pisa"
shot keys-modified
xdotool key ctrl+l
click 100 335                           # the line again; the focus stays in the list
xdotool key Delete
answer_box "Confirm"
wait_for "Delete in the list did not mark the record" mark_is 2 "*"
type_into 181 34 "Zeno"                 # INTEST1, not saved
xdotool key ctrl+q
answer_box "Confirm"                    # the pair typed would be lost: OK
expect_ended "Ctrl+Q"
echo "e2e: passed; screenshots in $shots"
