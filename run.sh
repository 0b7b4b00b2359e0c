#!/usr/bin/env bash
# Installs what the demo needs, builds the program, its tools and data in
# build-demo/ (no tests, no benchmarks: ./test.sh builds those in build/) and
# starts the demo. Without a display (DISPLAY unset) the demo runs for a few
# seconds on a virtual X server and a screenshot of its window is saved in
# build-demo/.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = --benchmark ]; then
  shift
  exec "$root/scripts/benchmark.sh" "$@"
fi

. "$root/scripts/setup.sh"
shadowfog_install_packages "${SHADOWFOG_RUN_PACKAGES[@]}"
shadowfog_build "$root" build-demo -DSHADOWFOG_TESTS=OFF -DSHADOWFOG_BENCH=OFF

exe="$root/build-demo/bin/shadowfog"
if [ -n "${DISPLAY:-}" ]; then
  exec "$exe"
fi

# No display: a virtual one, the demo on it for a few seconds, then its own
# screenshot key (F9), which saves the window's picture on the desktop.
shot="$root/build-demo/shadowfog-screenshot.png"
seconds="${SHADOWFOG_RUN_SECONDS:-5}"
home="$(mktemp -d)"  # fresh settings, so the window opens at its defaults
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Desktop"
echo "No display: running the demo on a virtual X server for ${seconds} s."
HOME="$home" XDG_CONFIG_HOME="$home/.config" SHADOWFOG_EXE="$exe" \
  SHADOWFOG_SECONDS="$seconds" \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$SHADOWFOG_EXE" & pid=$!
    sleep "$SHADOWFOG_SECONDS"
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"; echo "The demo ended early (exit code $?)." >&2; exit 1
    fi
    window="$(xdotool search --name "^Render$" | head -n 1)"
    [ -n "$window" ] || { echo "The demo window did not appear." >&2; kill "$pid"; exit 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key F9
    for _ in $(seq 50); do [ -f "$HOME/Desktop/ScreenShot00.png" ] && break; sleep 0.1; done
    kill "$pid"; wait "$pid" 2>/dev/null || true
  '
if [ ! -f "$home/Desktop/ScreenShot00.png" ]; then
  echo "The demo saved no screenshot." >&2
  exit 1
fi
cp "$home/Desktop/ScreenShot00.png" "$shot"
echo "Screenshot of the running demo: $shot"
