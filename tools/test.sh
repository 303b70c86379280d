#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   tools/test.sh             normal build in build/
#   tools/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
#   CI=true tools/test.sh     also runs every fuzz target for 20 s first (tools/fuzz.sh), and after
#                             the suite the same suite built with the sanitizers (--sanitize)
# Fails on a source file that clang-format would change and on any compiler warning.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
cmake_args=()
sanitize=false
if [ "${1:-}" = "--sanitize" ]; then
    sanitize=true
    build=build-sanitize
    cmake_args+=(-DPLINARO_SANITIZE=ON)
    # Every test stops at its first finding; leaks inside system libraries are listed in lsan.supp.
    export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
    export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi

tools/install-deps.sh --test

# Every source is formatted as the root's .clang-format says: the files git tracks, and the new
# ones it does not ignore, as the working tree holds them (a file deleted but not yet committed
# is passed over).
git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' |
    while IFS= read -r -d '' source; do [ ! -f "$source" ] || printf '%s\0' "$source"; done |
    xargs -0 clang-format --dry-run --Werror

# A warning fails the build.
cmake -S . -B "$build" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=ON "${cmake_args[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

# Tests never touch a real home folder or display.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# The program's own settings and data folders too (Allinea.ini, --user-data).
test_home=$(mktemp -d)
export XDG_CONFIG_HOME="$test_home/config" XDG_DATA_HOME="$test_home/data"
unset DISPLAY

if [ "${CI:-}" = "true" ] && ! $sanitize; then tools/fuzz.sh 20; fi

# Tests that print go to a private CUPS scheduler whose default queue writes PDF files.
printer_tool="$(pwd)/tools/test-printer.sh"
printer_env=$("$printer_tool" start) # a failed start stops the run here
eval "$printer_env"
trap '"$printer_tool" stop; rm -rf "$test_home"' EXIT

(cd "$build" && ctest --output-on-failure -j"$(nproc)")

if [ "${CI:-}" = "true" ] && ! $sanitize; then
    "$printer_tool" stop
    trap 'rm -rf "$test_home"' EXIT
    bash tools/test.sh --sanitize
fi
