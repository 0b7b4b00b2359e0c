#!/usr/bin/env bash
# Benchmark mode of two builds side by side, alternately, on the built-in
# flight: the older program, this one with the technique panel closed, and
# this one with the panel open (its per-pass timing running).
#   bench/scene/compare_panel.sh OLD_EXE NEW_EXE [ROUNDS] [shadowfog options]
# Prints each run's median frame time and the median of each column.
set -euo pipefail
old="${1:?older shadowfog}" new="${2:?this shadowfog}" rounds="${3:-3}"
shift 3 || shift $#
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
run() {
    rm -rf "$home/.config"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_STATE_HOME="$home/.state" \
        "$@" --benchmark --size 800x600 | awk '/^ms median/ {print $3}'
}
: >"$home/old" ; : >"$home/closed" ; : >"$home/open"
for i in $(seq "$rounds"); do
    a="$(run "$old" "$@")"; b="$(run "$new" "$@")"; c="$(run "$new" --exec panel "$@")"
    echo "round $i: older $a ms, panel closed $b ms, panel open $c ms"
    echo "$a" >>"$home/old"; echo "$b" >>"$home/closed"; echo "$c" >>"$home/open"
done
echo "median of medians: older $(median <"$home/old") ms," \
    "panel closed $(median <"$home/closed") ms, panel open $(median <"$home/open") ms"
