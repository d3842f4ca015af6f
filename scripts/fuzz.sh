#!/usr/bin/env bash
# Runs every fuzz target of fuzz/ (or those named) for SECONDS each (default 300), built with
# clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/ (BUILD_DIR
# chooses another; SKIP_BUILD=1 uses it as it is, as the CI does after its sanitizer build).
# Targets run side by side, one per core. New inputs go to BUILD_DIR/fuzz-corpus/TARGET (the
# checked-in seeds stay as they are); a crash is saved in BUILD_DIR/fuzz-findings/ and ends the
# script with exit 1: keep it in fuzz/regressions/TARGET/ once fixed, so the tests replay it.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 600 level_document
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-300}"
shift || true
BUILD_DIR="${BUILD_DIR:-build-fuzz}"
if [ "${SKIP_BUILD:-0}" != 1 ]; then
    scripts/setup.sh
    CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUORVELL_FUZZ=ON -DQUORVELL_SANITIZE=ON -DQUORVELL_TESTS=OFF -DQUORVELL_BENCH=OFF
    cmake --build "$BUILD_DIR"
fi
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
    for program in "$BUILD_DIR"/fuzz/fuzz_*; do
        [ -x "$program" ] && TARGETS+=("$(basename "$program" | sed 's/^fuzz_//')")
    done
fi
if [ ${#TARGETS[@]} -eq 0 ]; then
    echo "fuzz.sh: no fuzz target in $BUILD_DIR/fuzz; was it configured with -DQUORVELL_FUZZ=ON?" >&2
    exit 2
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/.ci/lsan-suppressions.txt}"
mkdir -p "$BUILD_DIR/fuzz-corpus" "$BUILD_DIR/fuzz-findings" "$BUILD_DIR/fuzz-logs"

run_one() {
    local name=$1 corpus="$BUILD_DIR/fuzz-corpus/$1" log="$BUILD_DIR/fuzz-logs/$1.log"
    local dict=()
    mkdir -p "$corpus"
    [ -f "fuzz/$name.dict" ] && dict=("-dict=fuzz/$name.dict")
    if "$BUILD_DIR/fuzz/fuzz_$name" "${dict[@]}" -max_total_time="$SECONDS_EACH" -timeout=30 \
        -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$BUILD_DIR/fuzz-findings/$name-" \
        "$corpus" "fuzz/corpus/$name" "fuzz/regressions/$name" >"$log" 2>&1; then
        echo "$name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs," \
            "$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1), no crash"
    else
        echo "$name: CRASH, see $log and $BUILD_DIR/fuzz-findings/$name-*"
        grep -E 'ERROR|BROKEN|runtime error|SUMMARY' "$log" | head -5
        return 1
    fi
}
export -f run_one
export BUILD_DIR SECONDS_EACH
JOBS="${FUZZ_JOBS:-$(nproc)}"
printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one {}'
