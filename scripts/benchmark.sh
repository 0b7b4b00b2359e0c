#!/usr/bin/env bash
# ./run.sh --benchmark [--compare N] [shadowfog options]: builds, then runs
# benchmark mode on the built-in flight (800 x 600 unless --size says
# otherwise) and prints its summary. Without a display it runs on a virtual
# X server. The run uses fresh settings, so the user's preferences (FSAA,
# VSync) do not change the figures, and leaves the user's settings alone.
# --compare N runs benchmark mode and the scene benchmark along the same
# flight (bench/scene) N times each, alternately, and prints both fps.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/setup.sh"

compare=0
args=()
while [ $# -gt 0 ]; do
    case "$1" in
    --compare) compare="${2:?--compare needs a count}"; shift 2 ;;
    *) args+=("$1"); shift ;;
    esac
done
size=800x600
for ((i = 0; i < ${#args[@]}; i++)); do
    [ "${args[$i]}" = --size ] && [ $((i + 1)) -lt ${#args[@]} ] && size="${args[$((i + 1))]}"
done
printf '%s\n' "${args[@]}" | grep -qx -- --size || args+=(--size "$size")

# build/, as ./test.sh makes it: --compare needs the scene benchmark beside
# the program.
shadowfog_install_packages "${SHADOWFOG_RUN_PACKAGES[@]}" "${SHADOWFOG_TEST_PACKAGES[@]}" >&2
shadowfog_build "$root" build >&2

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export SF_BENCH_EXE="$root/build/bin/shadowfog" SF_BENCH_SCENE="$root/build/bench/bench_scene_flight"
export SF_BENCH_SIZE="$size" SF_BENCH_COMPARE="$compare" SF_BENCH_HOME="$home"

run() {
    # shellcheck disable=SC2016
    local script='
        machine() {
            echo "machine:  $(lscpu | sed -n "s/^Model name: *//p" | head -n1), $(nproc) threads, $(awk "/MemTotal/ {printf \"%.0f GiB\", \$2 / 1048576}" /proc/meminfo)"
            echo "system:   $(uname -sr), $(. /etc/os-release && echo "$PRETTY_NAME")"
            echo "display:  ${SF_BENCH_DISPLAY_KIND}"
        }
        bench() { HOME="$SF_BENCH_HOME" XDG_CONFIG_HOME="$SF_BENCH_HOME/.config" \
            XDG_STATE_HOME="$SF_BENCH_HOME/.state" "$SF_BENCH_EXE" --benchmark "$@"; }
        machine
        echo "command:  shadowfog --benchmark $*"
        echo
        if [ "$SF_BENCH_COMPARE" -le 0 ]; then bench "$@"; exit; fi
        for i in $(seq "$SF_BENCH_COMPARE"); do
            mode="$(bench "$@" | awk "/^fps mean/ {print \$3}")"
            scene="$(SHADOWFOG_BENCH_SIZE="$SF_BENCH_SIZE" "$SF_BENCH_SCENE" 2>/dev/null |
                sed -n "s/.*fps=\([0-9.]*\).*/\1/p")"
            echo "round $i: benchmark mode $mode fps, scene benchmark $scene fps"
        done
        bench "$@"
    '
    if [ -n "${DISPLAY:-}" ]; then
        SF_BENCH_DISPLAY_KIND="$DISPLAY" bash -c "$script" bash "$@"
    else
        SF_BENCH_DISPLAY_KIND="Xvfb 1280x1024x24 (no display was set)" \
            xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$script" bash "$@"
    fi
}
run "${args[@]}"
