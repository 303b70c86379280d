#!/usr/bin/env bash
# Builds Plinaro in Release, makes a 1,000,000-record archive in a temporary folder and prints one
# table of every benchmark figure against its baseline, measured in the same run.
#   tools/bench.sh             all figures, 11 rounds each (medians)
#   tools/bench.sh ROUNDS      another number of rounds (at least 5)
#   tools/bench.sh --callgrind instruction counts (valgrind) for the figures whose wall time wanders
#   tools/bench.sh --startup [ROUNDS]  the start-up and memory rows alone, offscreen and on X
# Environment: BENCH_BUILD (build folder, default build-release), BENCH_TMP (where the temporary
# folder goes, default the system's; it needs about 1 GB and should be a real disk, not tmpfs).
# Every figure runs offscreen; the start-up and its memory are measured again on a real X server
# (Xvfb on a display it finds free, with openbox), as rows of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
mode=wall
case "${1:-}" in
--callgrind) mode=callgrind; shift ;;
--startup) mode=startup; shift ;;
esac
rounds="${1:-11}"
build="${BENCH_BUILD:-build-release}"

tools/install-deps.sh --test
log=$(mktemp)
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLINARO_BUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF &&
    cmake --build "$build" -j"$(nproc)" --target plinaro startup_window gen_archive bare_window \
        bench_startup bench_window bench_envelope bench_exchange bench_preview bench_labels bench_search \
        bench_print; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "tools/bench.sh: the Release build failed (log: $log)" >&2
    exit 1
fi
rm -f "$log"
bin="$root/$build"

work=$(mktemp -d "${BENCH_TMP:-${TMPDIR:-/tmp}}/plinaro-bench.XXXXXX")
x_pids=()
printer_started=false
cleanup() {
    for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if $printer_started; then tools/test-printer.sh stop "$work/printer" >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work"/{empty,full,salva,pdf,import,preview,print,runtime,config,home,data,cache,state,x}
chmod 700 "$work/runtime"

# Every process started here (the window manager included) has a home and settings of its own.
export QT_QPA_PLATFORM=offscreen
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state"
export QT_LOGGING_RULES='qt.qpa.*=false'
unset DISPLAY WAYLAND_DISPLAY

record=348
echo "Making the archive (1,000,000 records, about 10 % deleted, a partial tail)..." >&2
"$bin/gen_archive" "$work/full/indir.salvi" 1000000
# SALVA needs room for one more record: the copy stops at record 999,998.
head -c $((999999 * record)) "$work/full/indir.salvi" >"$work/salva/indir.salvi"
# Warm the page cache: every figure is about a file that is already in memory.
for i in 1 2; do cat "$work/full/indir.salvi" "$work/salva/indir.salvi" >/dev/null; done

# Instructions executed in user space, counted by callgrind: steady where wall time is not, but
# blind to the kernel, so it says nothing about the figures made of file reads and writes.
instructions() {
    local out="$work/callgrind.out"
    rm -f "$out"
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1
    sed -n 's/^summary: //p' "$out"
}
if [ "$mode" = callgrind ]; then
    echo "Counting instructions with callgrind (about half a minute)..." >&2
    bare=$(cd "$work/empty" && instructions "$bin/bare_window" --controls)
    empty=$(cd "$work/empty" && instructions "$bin/startup_window")
    full=$(cd "$work/full" && instructions "$bin/startup_window")
    # Only the timed calls count: the first print, which loads the fonts, is left out.
    out="$work/envelope.out"
    valgrind --tool=callgrind --callgrind-out-file="$out" \
        --toggle-collect='Bench::interleavedMedians*' "$bin/bench_envelope" "$work/pdf" 5 >/dev/null 2>&1
    envelope=$(callgrind_annotate --inclusive=yes "$out" | awk '/TQRFM::printToPdf/ { gsub(",", "", $1); print $1; exit }')
    line=$(callgrind_annotate --inclusive=yes "$out" | awk '/oneLineMs/ { gsub(",", "", $1); print $1; exit }')
    awk -v bare="$bare" -v empty="$empty" -v full="$full" -v envelope="$envelope" -v line="$line" 'BEGIN {
        printf "%-34s %16s %16s %8s %8s  %s\n", "figure (callgrind, instructions)", "ours", "baseline", "ratio", "goal", "met"
        row("start-up, empty archive", empty, bare, 1.2)
        row("start-up, 1M archive (vs empty)", full, empty, 1.5)
        row("print one envelope to PDF", envelope, line, 2)
    }
    function row(name, ours, base, goal) {
        printf "%-34s %16d %16d %8.2f %8s  %s\n", name, ours, base, ours / base, "<= " goal, (ours / base <= goal ? "yes" : "NO")
    }'
    exit 0
fi

results="$work/results.txt"
run() {
    echo "Running $1..." >&2
    shift
    "$@" >>"$results"
}

# A real X server for the start-up rows: Xvfb takes a free display and names it once it accepts
# connections (as tools/e2e.sh starts it: a display picked here could be another run's), and
# openbox activates a new window as a desktop does, which the start-up waits for. Sets x_display.
start_x() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/x/display" >/dev/null 2>&1 &
    x_pids+=($!)
    for _ in $(seq 50); do [ -s "$work/x/display" ] && break; sleep 0.1; done
    [ -s "$work/x/display" ] || { echo "tools/bench.sh: Xvfb did not start" >&2; exit 1; }
    x_display=":$(cat "$work/x/display")"
    DISPLAY="$x_display" openbox >/dev/null 2>&1 &
    x_pids+=($!)
    # The window manager has taken the screen once it names itself on the root window.
    for _ in $(seq 100); do
        xprop -display "$x_display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "tools/bench.sh: openbox did not start on $x_display" >&2
    exit 1
}
stop_x() {
    for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${x_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    x_pids=()
}
if [ "$mode" = wall ]; then
    run "MOSTRA" "$bin/bench_window" mostra "$work/full" "$rounds"
    run "pick" "$bin/bench_window" pick "$work/full" "$rounds"
    run "SALVA" "$bin/bench_window" salva "$work/salva" "$rounds"
    run "memory after MOSTRA" "$bin/bench_window" memory "$work/empty" "$work/full" "$rounds"
fi
run "start-up and memory" "$bin/bench_startup" "$bin/startup_window" "$bin/plinaro" \
    "$bin/bare_window" "$work/empty" "$work/full" "$rounds"
start_x
(export QT_QPA_PLATFORM=xcb DISPLAY="$x_display" &&
    run "start-up and memory on X ($x_display)" "$bin/bench_startup" --x11 "$bin/startup_window" \
        "$bin/plinaro" "$bin/bare_window" "$work/empty" "$work/full" "$rounds")
stop_x
if [ "$mode" = wall ]; then
    run "print to PDF" "$bin/bench_envelope" "$work/pdf" "$((rounds * 2))"
    run "import" "$bin/bench_exchange" import "$work/import" "$bin/plinaro" "$rounds"
    run "export" "$bin/bench_exchange" export "$work/full" "$bin/plinaro" "$rounds"
    run "search" "$bin/bench_exchange" search "$work/full" "$rounds"
    run "envelopes in one job" "$bin/bench_exchange" envelopes "$work/pdf" "$rounds"
    run "preview" "$bin/bench_preview" "$work/preview" "$rounds"
    run "Cerca as typed" "$bin/bench_search" "$work/full" "$rounds"
    run "labels" "$bin/bench_labels" "$work/pdf" "$rounds"
    # ANTEPRIMA and STAMPA with a real default queue: the private scheduler of the tests, stopped
    # again when the run ends.
    printer_env=$(tools/test-printer.sh start "$work/printer")
    printer_started=true
    (eval "$printer_env" && run "print through a queue" "$bin/bench_print" "$work/print" "$rounds")
fi

echo >&2
commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
awk -F'\t' -v partial="$([ "$mode" = wall ] && echo 0 || echo 1)" -v cores="$(nproc)" -v rounds="$rounds" -v commit="$commit" -v when="$(date -u '+%Y-%m-%d %H:%M UTC')" '
BEGIN {
    order = "mostra_painted pick startup_full startup_empty memory_empty startup_empty_x11 memory_empty_x11 memory_mostra salva print_pdf import_csv import_memory_100k import_memory_1m export_vcard search_keystroke search_pass search_extend search_typing search_answer envelopes_1000 preview_open preview_keystroke preview_queue stampa_job labels_1000"
    n = split(order, keys, " ")
    name["mostra_painted"] = "MOSTRA at 1M, until the list is painted"; goal["mostra_painted"] = 1.5
    name["pick"] = "pick the last line at 1M"; goal["pick"] = 1.5
    name["startup_full"] = "start-up 1M minus empty (CPU) vs cat (CPU)"; goal["startup_full"] = 1.5
    name["startup_empty"] = "start-up, empty archive"; goal["startup_empty"] = 1.2
    name["memory_empty"] = "memory 3 s after start-up (VmRSS)"; goal["memory_empty"] = 1.5
    name["startup_empty_x11"] = "start-up, empty archive, on X (Xvfb)"; goal["startup_empty_x11"] = 1.2
    name["memory_empty_x11"] = "memory 3 s after start-up, on X (VmRSS)"; goal["memory_empty_x11"] = 1.5
    name["memory_mostra"] = "anon. memory after MOSTRA at 1M - empty"; goal["memory_mostra"] = 16
    name["salva"] = "SALVA at 1M (append + fdatasync)"; goal["salva"] = 1.5
    name["print_pdf"] = "print one envelope to PDF"; goal["print_pdf"] = 2
    name["import_csv"] = "import 100,000 CSV rows (vs python3 csv)"; goal["import_csv"] = 2
    name["import_memory_100k"] = "import 100,000 rows, peak memory - no row"; goal["import_memory_100k"] = 64
    name["import_memory_1m"] = "import 1,000,000 rows, peak memory - no row"; goal["import_memory_1m"] = 64
    name["export_vcard"] = "vCard export at 1M (vs CSV export)"; goal["export_vcard"] = 2
    name["search_keystroke"] = "Cerca keystroke at 1M, painted (vs grep)"; goal["search_keystroke"] = 2
    name["search_pass"] = "Cerca key, whole pass at 1M (vs folded bytes)"; goal["search_pass"] = 1.3
    name["search_extend"] = "Cerca key added at 1M (vs folded bytes)"; goal["search_extend"] = 1.3
    name["search_typing"] = "10 keys 120 ms apart: last key to list"; goal["search_typing"] = 150
    name["search_answer"] = "10 keys: longest the window kept a key"; goal["search_answer"] = 50
    name["envelopes_1000"] = "1,000 envelopes in one PDF (vs one)"; goal["envelopes_1000"] = 50
    name["preview_open"] = "ANTEPRIMA until painted (vs dialog + label)"; goal["preview_open"] = 1.5
    name["preview_keystroke"] = "preview repaint after a key (vs PDF)"; goal["preview_keystroke"] = 1
    name["preview_queue"] = "ANTEPRIMA, real queue (vs same controls)"; goal["preview_queue"] = 1.5
    name["stampa_job"] = "STAMPA until the job is queued (vs lp)"; goal["stampa_job"] = 2
    name["labels_1000"] = "1,000 labels, 3x8 sheets, PDF (vs envelopes)"; goal["labels_1000"] = 1
}
$1 == "figure" { ours[$2] = $3; base[$2] = $4; unit[$2] = $5 }
$1 == "floor" { floor[$2] = $3 }
$1 == "note" { notes[++nn] = $2 }
END {
    # The start-up with the archive stands on the first fill, a MOSTRA.
    if (!("startup_full" in floor) && ("mostra_painted" in floor)) floor["startup_full"] = floor["mostra_painted"]
    printf "%-44s %10s %10s %7s %7s %9s  %s\n", "figure", "ours", "baseline", "ratio", "floor", "goal", "met"
    for (i = 1; i <= n; ++i) {
        k = keys[i]
        if (!(k in ours)) { if (!partial) printf "%-44s %10s\n", name[k], "(not measured)"; continue }
        u = unit[k]
        fl = "-"
        if (base[k] == "-") {
            value = ours[k]; shown = "-"; ratio = "-"; g = "<= " goal[k] " " u
            if (k in floor) fl = sprintf("%.1f %s", floor[k], u)
        } else {
            value = ours[k] / base[k]; shown = sprintf("%.1f %s", base[k], u)
            ratio = sprintf("%.2f", value); g = "<= " goal[k]
            if (k in floor) fl = sprintf("%.2f", floor[k] / base[k])
        }
        printf "%-44s %10s %10s %7s %7s %9s  %s\n", name[k], sprintf("%.1f %s", ours[k], u), shown,
               ratio, fl, g, (value <= goal[k] ? "yes" : "NO")
    }
    printf "\nMedians of %d rounds; %d cores; commit %s; %s.\n", rounds, cores, commit, when
    printf "floor: what the figure stands on, as a ratio to the baseline (in MB for memory): the\n"
    printf "kernel copying the file, the list view of Qt laying out and keeping that many rows, and\n"
    printf "for the start-ups the bare window with no control, on the same platform (X: Xvfb, openbox).\n"
    for (i = 1; i <= nn; ++i) print "  " notes[i]
}' "$results"
