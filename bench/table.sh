#!/usr/bin/env bash
# Prints the performance table in one run: the mission frame against bare Box2D (headless and
# with everything drawn), laser gates at 25, 50 and 100, launch to the main screen headless,
# then the server's load run. Each engine figure is a median over chunks of at least
# FRAMES frames; the ratio column is mission cost over bare Box2D cost. Then the windowed game
# under Xvfb with SDL's software renderer (launch to the main screen, a login-screen frame,
# peak memory: medians of launches, each a process of its own), skipped with a line saying so
# when xvfb-run is missing (scripts/bench-setup.sh installs it).
#
#   bench/table.sh [BUILD_DIR]      (default: build)
#   QUORVELL_BENCH_CPU=3            the core to pin to (default 2)
#   QUORVELL_BENCH_FRAMES=10000     measured frames per figure
#   QUORVELL_BENCH_WINDOW_RUNS=3    launches per windowed figure
#   QUORVELL_BENCH_SERVER=0         skip the server's load run
#   QUORVELL_BENCH_PG_PORT=55546    the port of the throwaway PostgreSQL cluster (fsync on) the
#                                   load run's second pass uses; skipped without PostgreSQL
# The server's threads and nginx run on the pinned core, its load clients on the others.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
CPU=${QUORVELL_BENCH_CPU:-2}
FRAMES=${QUORVELL_BENCH_FRAMES:-10000}
BENCH="$BUILD_DIR/bench/quorvell_bench"
if [ ! -x "$BENCH" ]; then
    echo "table.sh: $BENCH is missing: cmake --build $BUILD_DIR --target quorvell_bench" >&2
    exit 1
fi
PIN=()
if command -v taskset >/dev/null 2>&1; then
    PIN=(taskset -c "$CPU")
fi
JSON=$(mktemp "${TMPDIR:-/tmp}/quorvell-bench.XXXXXX")
trap 'rm -f "$JSON"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${PIN[@]}" "$BENCH" --frames="$FRAMES" \
    --benchmark_filter='MissionFrame|Gates|LaunchToMain' --benchmark_format=json >"$JSON"
python3 - "$JSON" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
print(f"{'figure':<66} {'mission':>12} {'bare Box2D':>12} {'ratio':>7} {'instr. ratio':>12}")
for run in runs:
    name = run["name"].replace("/iterations:1/manual_time", "")
    if "error_occurred" in run and run["error_occurred"]:
        print(f"{name:<66} error: {run.get('error_message', '')}")
        continue
    if name.startswith("LaunchToMain"):
        print(f"{'launch -> main screen, headless, kept email sign-in':<66} "
              f"{run['secondsToMain']:>10.3f} s {'':>12} {'':>7}  "
              f"({run['framesToMain']:.0f} frames)")
        continue
    instr = f"{run['instructionRatio']:.2f}" if "instructionRatio" in run else "n/a"
    print(f"{name:<66} {run['missionUsPerFrame']:>9.1f} us {run['bareUsPerFrame']:>9.1f} us "
          f"{run['frameCostRatio']:>7.2f} {instr:>12}")
PY
WINDOW="$BUILD_DIR/bench/quorvell_window_bench"
WINDOW_RUNS=${QUORVELL_BENCH_WINDOW_RUNS:-3}
echo
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "windowed rows skipped: xvfb-run is missing (scripts/bench-setup.sh installs Xvfb)"
elif [ ! -x "$WINDOW" ]; then
    echo "windowed rows skipped: $WINDOW is missing" \
        "(cmake --build $BUILD_DIR --target quorvell_window_bench)"
else
    WINDOW_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quorvell-window.XXXXXX")
    trap 'rm -f "$JSON"; rm -rf "$WINDOW_DIR"' EXIT
    in_window() {
        SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
            xvfb-run -a -s "-screen 0 1280x1024x24" "${PIN[@]}" "$WINDOW" "$@"
    }
    mkdir "$WINDOW_DIR/pilot"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$WINDOW" --prepare "$WINDOW_DIR/pilot"
    : >"$WINDOW_DIR/runs"
    for run in $(seq "$WINDOW_RUNS"); do
        in_window --main "$WINDOW_DIR/pilot" >>"$WINDOW_DIR/runs"
        mkdir "$WINDOW_DIR/guest$run"
        in_window --login "$WINDOW_DIR/guest$run" >>"$WINDOW_DIR/runs"
    done
    python3 - "$WINDOW_DIR/runs" <<'PY'
import json, statistics, sys
runs = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
def median(key, kind):
    return statistics.median(run[key] for run in runs if kind in run)
print("windowed game: Xvfb, SDL's software renderer, 540x960, medians of launches")
print(f"{'launch -> main screen, window, kept email sign-in':<66} "
      f"{median('secondsToMain', 'secondsToMain'):>10.3f} s  "
      f"({median('framesToMain', 'secondsToMain'):.0f} frames)")
print(f"{'frame on the login screen, window':<66} "
      f"{median('loginFrameMs', 'loginFrameMs'):>9.2f} ms")
print(f"{'peak memory, window, launch to main screen':<66} "
      f"{median('peakMb', 'secondsToMain'):>9.1f} MB")
print(f"{'peak memory, window, login screen':<66} "
      f"{median('peakMb', 'loginFrameMs'):>9.1f} MB")
PY
fi
if [ "${QUORVELL_BENCH_SERVER:-1}" != "0" ] && [ -x "$BUILD_DIR/bench/quorvell_server_load" ]; then
    echo
    echo "server on SQLite:"
    "$BUILD_DIR/bench/quorvell_server_load" --server-cpus "$CPU"
    if ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1; then
        PG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quorvell-bench-pg.XXXXXX")
        trap 'scripts/postgres-test-cluster.sh stop "$PG_DIR" || true; rm -rf "$PG_DIR" "$JSON"' EXIT
        PG_URL=$(QUORVELL_PG_FSYNC=on scripts/postgres-test-cluster.sh start "$PG_DIR" \
            "${QUORVELL_BENCH_PG_PORT:-55546}")
        echo
        echo "server on PostgreSQL (fsync on):"
        "$BUILD_DIR/bench/quorvell_server_load" --server-cpus "$CPU" --store "$PG_URL"
    else
        echo "PostgreSQL is not installed (scripts/setup.sh): no PostgreSQL figures"
    fi
fi
