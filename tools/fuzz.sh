#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs every one at the same time for
# the given number of seconds (default 60), starting from its seed corpus in
# tests/fuzz/corpus/<target>/. Fails when any target finds an input that crashes, hangs or
# breaks a property; the input is kept in build-fuzz/findings/<target>/.
#   tools/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build-fuzz
targets=(fuzz_addressrecord fuzz_cp1252 fuzz_inifile fuzz_integervalue fuzz_listline fuzz_liststart
    fuzz_listsearch fuzz_csvimport fuzz_vcardimport)

tools/install-deps.sh --test
CC=clang CXX=clang++ cmake -S . -B "$build" -DPLINARO_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# New inputs go to a scratch folder, so the seed corpus in the repository stays as it is.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

pids=()
for target in "${targets[@]}"; do
    mkdir -p "$scratch/$target" "$build/findings/$target"
    "$build/tests/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/findings/$target/" \
        "$scratch/$target" "tests/fuzz/corpus/$target" >"$scratch/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if wait "${pids[$i]}"; then
        echo "$target: $(grep -E '^Done [0-9]+ runs' "$scratch/$target.log" | tail -1), no finding"
    else
        failed=1
        echo "$target: FINDING (input kept in $build/findings/$target/)"
        tail -n 40 "$scratch/$target.log"
    fi
done
exit "$failed"
