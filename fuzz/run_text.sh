#!/bin/bash
# Builds and runs the libFuzzer targets that are not one image reader: the
# settings file (parse, save, read back), the camera path loader, and an
# image's round trip (read, every writer, read back). fuzz/run.sh runs it
# after the image targets; it also runs alone, with the same arguments and
# variables:
#
#   fuzz/run_text.sh [RUNS] [JOBS]   RUNS executions per job, JOBS jobs per target
#   FUZZ_TEXT_TARGETS="settings"     only some of the targets
#   FUZZ_SECONDS=N                   stop each job after N seconds
#
# Inputs that fail land in $FUZZ_BUILD_DIR/artifacts/<target>/ and are copied
# to the regression folder the normal tests load (see regression_folder).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
runs=${1:-1000000}
jobs=${2:-2}
read -r -a targets <<<"${FUZZ_TEXT_TARGETS:-settings camera_path roundtrip}"
cxx=${CXX_FUZZ:-clang++}
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
common="-std=c++17 -O1 -g -fno-omit-frame-pointer -I$root $sanitize"

regression_folder() {
    case $1 in
    settings) echo "$root/tests/platform/data/settings_regressions" ;;
    camera_path) echo "$root/tests/foundation/data/camera_path_regressions" ;;
    roundtrip) echo "$root/tests/image/data/roundtrip_regressions" ;;
    esac
}
sources() {
    local files="$root/foundation/regular_file.cpp $root/foundation/file_replace.cpp"
    case $1 in
    settings) echo "$files $root/platform/settings_file.cpp $root/platform/paths.cpp $root/platform/last_error.cpp" ;;
    camera_path) echo "$files $root/foundation/camera_path_file.cpp" ;;
    roundtrip) echo "$files $root/image/*.cpp -lpng -ljpeg -lz" ;;
    esac
}

mkdir -p "$build/tmp"
tmp=$build/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm

for t in "${targets[@]}"; do
    "$cxx" $common -fsanitize=fuzzer $(sources "$t") "$root/fuzz/fuzz_$t.cpp" -o "$build/fuzz_$t" &
done
wait

make_seeds() {
    local t=$1 dir=$build/seeds/$t
    mkdir -p "$dir"
    case $t in
    settings)
        printf '# Ravlo settings\ndword "LeftKey" 37\ndword "Neg" -5\nsz "Name" "a\\"b\\\\c\\n\\x01"\n' >"$dir/values"
        printf 'dword "A" 4294967295\r\nsz "a" "x"\n  # note\n\ndword "B"\t7 \n' >"$dir/mixed" ;;
    camera_path)
        head -c 45 /dev/urandom >"$dir/two_records"
        head -c 20 /dev/zero >"$dir/origin" ;;
    roundtrip)
        # The first byte picks the reader: 0 dds, 1 tga, 2 bmp, 3 pcx, 4 png,
        # 5 jpg; its top bit the blue-first order.
        local src=$build/seeds/pattern.png i=0
        [ -f "$src" ] || convert -size 13x7 gradient:red-blue "$src"
        for seed in "dds:-define dds:compression=none" "tga:-compress RLE" "bmp:-alpha on" \
            "pcx:-colors 8 -type palette" "png:-colorspace gray" "jpg:-quality 90"; do
            local ext=${seed%%:*} opts=${seed#*:}
            # shellcheck disable=SC2086 # the options are words
            { printf "\\x$(printf %02x $i)"; convert "$src" $opts "$ext:-"; } >"$dir/$ext"
            i=$((i + 1))
        done ;;
    esac
    local keep
    keep=$(regression_folder "$t")
    for f in "$keep"/*; do
        [ -f "$f" ] && cp "$f" "$dir/"
    done
    return 0
}

pids=()
for t in "${targets[@]}"; do
    make_seeds "$t"
    mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
    rm -f "$build"/fuzz_"${t}"_*.log
    for j in $(seq 1 "$jobs"); do
        FUZZ_TMPDIR=$tmp "$build/fuzz_$t" -runs="$runs" -max_len=4096 -timeout=25 \
            -rss_limit_mb="${FUZZ_RSS_MB:-2048}" -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
            ${FUZZ_SECONDS:+-max_total_time=$FUZZ_SECONDS} "$build/corpus/$t" "$build/seeds/$t" >"$build/fuzz_${t}_$j.log" 2>&1 &
        pids+=($!)
    done
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done

for t in "${targets[@]}"; do
    done_runs=$(grep -h '^stat::number_of_executed_units' "$build"/fuzz_"${t}"_*.log \
        | awk '{s += $2} END {print s + 0}')
    echo "$t: $done_runs executions"
    keep=$(regression_folder "$t")
    mkdir -p "$keep"
    for a in "$build/artifacts/$t"/*; do
        [ -f "$a" ] || continue
        cp "$a" "$keep/$(basename "$a")"
        echo "  kept $(basename "$a") as ${keep#$root/}/$(basename "$a")"
    done
done
exit $status
