#!/usr/bin/env bash
# Share of a frame's CPU work spent in our own code (scene, renderer state
# filtering, frame loop) rather than in the OpenGL driver, measured with
# callgrind on the scene benchmark. Two runs of different lengths give the
# cost of one steady frame, without the driver's one-time shader compiles.
#   bench/scene/profile_frame.sh [build dir]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
bench="$build/bench/bench_scene_frames"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Instructions of (our objects, everything) collected inside the frame step.
measure() {
  SHADOWFOG_BENCH_FRAMES="$1" LP_NUM_THREADS=0 \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    valgrind --tool=callgrind --toggle-collect='DemoApp::OnIdle(long)' \
    --callgrind-out-file="$out/cg.$1" "$bench" --benchmark_filter='sceneFrames/800' >/dev/null 2>&1
  callgrind_annotate --inclusive=no --threshold=100 "$out/cg.$1" 2>/dev/null |
    awk '/bench_scene_frames\]/ {gsub(",", "", $1); s += $1}
         /PROGRAM TOTALS/ {gsub(",", "", $1); t = $1}
         END {printf "%.0f %.0f\n", s, t}'
}

read -r ours1 total1 < <(measure 20)
read -r ours2 total2 < <(measure 60)
awk -v a="$ours1" -v b="$total1" -v c="$ours2" -v d="$total2" 'BEGIN {
  own = (c - a) / 40; all = (d - b) / 40
  printf "per steady frame at 800x600: %.0f instructions in our code of %.0f in all (%.3f %%)\n",
         own, all, 100 * own / all
  printf "whole runs: %.4f %% (20 frames), %.4f %% (60 frames)\n", 100 * a / b, 100 * c / d
}'
