#!/usr/bin/env bash
# A private CUPS scheduler with one default queue that writes each printed job to a PDF file, for
# the tests that print for real. The machine's own /etc/cups and its scheduler are left alone.
#
#   eval "$(tools/test-printer.sh start [ROOT])"   start it (ROOT: a new temporary folder) and
#                                                    export the variables below into this shell
#   tools/test-printer.sh env [ROOT]                 print the export lines again
#   tools/test-printer.sh stop [ROOT]                stop it and remove ROOT
#
# ROOT defaults to $PLINARO_TEST_PRINTER_ROOT. Exported variables:
#   CUPS_SERVER               the scheduler's socket, read by every CUPS client (Qt, lp, lpstat)
#   PLINARO_TEST_PRINTER      the queue's name; it is the default destination
#   PLINARO_TEST_PRINT_DIR    the folder where the queue writes print.pdf (overwritten per job)
#   PLINARO_TEST_PRINTER_ROOT the scheduler's folder, for stop
# Starting a ROOT whose scheduler still runs stops that one first, so running it twice is safe. A
# start that fails stops the scheduler it started and exits non-zero; the logs stay in ROOT/log/.
set -euo pipefail

queue=plinaro-test
ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd

die() { echo "test-printer: $*" >&2; exit 1; }

print_env() {
    local root=$1
    echo "export CUPS_SERVER='$root/cups.sock'"
    echo "export PLINARO_TEST_PRINTER='$queue'"
    echo "export PLINARO_TEST_PRINT_DIR='$root/out'"
    echo "export PLINARO_TEST_PRINTER_ROOT='$root'"
}

stop_scheduler() {
    local root=$1 pid
    [ -f "$root/cupsd.pid" ] || return 0
    pid=$(cat "$root/cupsd.pid")
    # Only our own scheduler: the PID must still belong to a cupsd reading this ROOT's config.
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF "$root/conf/cupsd.conf"; then
        kill "$pid"
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    rm -f "$root/cupsd.pid"
}

write_config() {
    local root=$1
    cat >"$root/conf/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$root/conf/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $root/conf
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
SystemGroup root
CONF
}

start() {
    local root=${1:-${PLINARO_TEST_PRINTER_ROOT:-}}
    [ -x /usr/sbin/cupsd ] || die "cupsd is missing: run tools/install-deps.sh --test"
    [ -f "$ppd" ] || die "$ppd is missing: run tools/install-deps.sh --test"
    if [ -z "$root" ]; then
        root=$(mktemp -d /tmp/plinaro-printer.XXXXXX)
    else
        stop_scheduler "$root"
        rm -rf "$root"
        mkdir -p "$root"
    fi
    # The filters run as the lp user: they must reach the config and write the output.
    chmod 755 "$root"
    mkdir -p "$root/conf" "$root/spool/tmp" "$root/cache" "$root/state" "$root/log" "$root/out"
    chmod 777 "$root/out"
    write_config "$root"

    /usr/sbin/cupsd -f -c "$root/conf/cupsd.conf" -s "$root/conf/cups-files.conf" \
        >"$root/log/cupsd.out" 2>&1 </dev/null &
    echo $! >"$root/cupsd.pid"

    export CUPS_SERVER="$root/cups.sock"
    for _ in $(seq 100); do
        lpstat -r 2>/dev/null | grep -q "scheduler is running" && break
        sleep 0.1
    done
    # On failure the scheduler is stopped again; its logs stay in ROOT for a look.
    lpstat -r 2>/dev/null | grep -q "scheduler is running" \
        || { stop_scheduler "$root"; die "cupsd did not start; see $root/log/"; }
    # lpadmin warns that PPD drivers are deprecated; keep its words only when it fails.
    local said
    said=$(lpadmin -p "$queue" -E -v "file://$root/out/print.pdf" -P "$ppd" -o PageSize=A4 2>&1) \
        || { stop_scheduler "$root"; die "cannot add the queue $queue: $said (see $root/log/)"; }
    lpadmin -d "$queue" || { stop_scheduler "$root"; die "cannot make $queue the default queue"; }
    print_env "$root"
}

cmd=${1:-}
shift || true
case "$cmd" in
start) start "$@" ;;
env)
    root=${1:-${PLINARO_TEST_PRINTER_ROOT:-}}
    [ -n "$root" ] || die "no ROOT given and PLINARO_TEST_PRINTER_ROOT is not set"
    print_env "$root"
    ;;
stop)
    root=${1:-${PLINARO_TEST_PRINTER_ROOT:-}}
    [ -n "$root" ] || exit 0
    stop_scheduler "$root"
    rm -rf "$root"
    ;;
*) die "usage: $0 start|env|stop [ROOT]" ;;
esac
