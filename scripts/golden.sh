#!/usr/bin/env bash
# The golden frames: reference pictures of the scene in tests/golden/, and
# the test that compares every build's frames with them (gl_golden_frames,
# part of ./test.sh).
#
#   scripts/golden.sh          render the frames and compare them (the test)
#   scripts/golden.sh update   render the frames and keep them as the new
#                              references, after an intended change of the
#                              picture; look at each before committing it
#
# BUILD names the build folder (default build/); it is configured with the
# tests and built when needed. The frames are drawn by Mesa's llvmpipe on a
# virtual X server of their own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$root/build}"
mode="${1:-check}"
case "$mode" in
check | update) ;;
*)
    echo "usage: scripts/golden.sh [update]" >&2
    exit 2
    ;;
esac

. "$root/scripts/setup.sh"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHADOWFOG_TESTS=ON
cmake --build "$build" -j "$(nproc)"

run=("$build/tests/gl_golden_frames")
[ "$mode" = check ] || run=(env SHADOWFOG_GOLDEN_UPDATE=1 "${run[@]}" --gtest_filter='Poses/*')
# The references are llvmpipe's pictures: no other driver draws them.
xvfb-run -a -s "-screen 0 1920x1080x24" env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe \
    "${run[@]}"
if [ "$mode" = update ]; then
    echo "References written to tests/golden/. Look at every picture (and at git diff --stat)"
    echo "before committing them: a reference is only as right as the frame it was taken from."
fi
