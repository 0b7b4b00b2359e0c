#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tools, tests,
# benchmarks) in build/ and runs every test on a virtual X display. Exits
# non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
. "$root/scripts/setup.sh"
shadowfog_install_packages "${SHADOWFOG_RUN_PACKAGES[@]}" "${SHADOWFOG_TEST_PACKAGES[@]}"
shadowfog_build "$root" build -DSHADOWFOG_TESTS=ON -DSHADOWFOG_BENCH=ON

cd "$root/build"
# The OpenGL and end-to-end tests need a display; give them a server of their
# own so the run never depends on the caller's.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
