#!/bin/bash
# Builds the libFuzzer targets over Image::loadImage, one per file type, with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer into a build folder
# of their own (not part of the normal build), then runs them all at once.
#
#   fuzz/run.sh [RUNS] [JOBS]   RUNS executions per job (default 1000000),
#                               JOBS jobs per file type (default 2)
#   FUZZ_TYPES="tga bmp" fuzz/run.sh   only some of the file types
#   FUZZ_BUILD_DIR=DIR                 build folder (default build-fuzz/)
#   FUZZ_CPUS=N                        processes used to compile (default all)
#   FUZZ_RSS_MB=N                      memory limit of each job (default 2048)
#
# Inputs that crash, leak, time out or run out of memory land in
# $FUZZ_BUILD_DIR/artifacts/<type>/ and are copied to
# tests/image/data/regressions/ so that the normal tests load them from then on.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
runs=${1:-1000000}
jobs=${2:-2}
read -r -a types <<<"${FUZZ_TYPES:-dds tga bmp pcx png jpg}"
cxx=${CXX_FUZZ:-clang++}
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
common="-std=c++17 -O1 -g -fno-omit-frame-pointer -I$root $sanitize"

mkdir -p "$build/obj" "$build/tmp" "$root/tests/image/data/regressions"
# The inputs go through real files; memory-backed ones where there are.
tmp=$build/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm

# The image library, instrumented for coverage.
build_object() {
    "$cxx" $common -fsanitize=fuzzer-no-link -c "$1" -o "$build/obj/$(basename "$1" .cpp).o"
}
export -f build_object
export cxx common build
# The image library and the file helpers of foundation/ it opens files with.
ls "$root"/image/*.cpp "$root"/foundation/regular_file.cpp "$root"/foundation/file_replace.cpp | xargs -P "${FUZZ_CPUS:-$(nproc)}" -I{} bash -c 'build_object {}'

for t in "${types[@]}"; do
    "$cxx" $common -fsanitize=fuzzer -DFUZZ_EXTENSION="\".$t\"" "$root/fuzz/fuzz_load.cpp" \
        "$build"/obj/*.o -lpng -ljpeg -lz -o "$build/fuzz_$t" &
done
wait

# Seeds: small valid files of every variant the readers take, plus every
# stored regression and hostile file of the type.
make_seeds() {
    local t=$1 dir=$build/seeds/$t
    mkdir -p "$dir"
    [ -n "$(ls -A "$dir")" ] && return 0
    local src=$build/seeds/pattern.png
    [ -f "$src" ] || convert -size 13x7 plasma:fractal -seed 1 -depth 8 "$src" 2>/dev/null \
        || convert -size 13x7 gradient:red-blue "$src"
    case $t in
    dds)
        convert "$src" -define dds:compression=none "$dir/rgb.dds"
        convert "$src" -alpha on -define dds:compression=none "$dir/rgba.dds"
        for c in dxt1 dxt3 dxt5; do convert "$src" -resize 16x16! -define dds:compression=$c "$dir/$c.dds"; done
        # The same under the DX10 header (BC1, BC3, B8G8R8A8, R8G8B8A8), and BC4 and BC5 blocks.
        dx10 "$dir/dxt1.dds" 71 "$dir/dx10-bc1.dds"
        dx10 "$dir/dxt5.dds" 77 "$dir/dx10-bc3.dds"
        dx10 "$dir/rgba.dds" 87 "$dir/dx10-bgra.dds"
        dx10 "$dir/rgba.dds" 28 "$dir/dx10-rgba.dds"
        dx10 "$dir/dxt1.dds" 80 "$dir/dx10-bc4.dds"
        dx10 "$dir/dxt5.dds" 83 "$dir/dx10-bc5.dds" ;;
    tga)
        convert "$src" -type truecolor "$dir/raw24.tga"
        convert "$src" -type truecolor -compress RLE "$dir/rle24.tga"
        convert "$src" -alpha on -compress RLE "$dir/rle32.tga"
        convert "$src" -colors 8 -type palette "$dir/pal.tga"
        convert "$src" -colorspace gray "$dir/grey.tga" ;;
    bmp)
        convert "$src" -type truecolor "$dir/t24.bmp"
        convert "$src" -alpha on "$dir/t32.bmp"
        convert "$src" -colors 8 -type palette -compress none "$dir/p8.bmp"
        convert "$src" -type truecolor "BMP3:$dir/v3.bmp"
        convert "$src" -colors 8 -type palette -compress RLE "BMP3:$dir/rle8.bmp"
        convert "$src" -colors 8 -type palette "BMP2:$dir/os2.bmp"
        convert "$src" -define bmp:subtype=RGB565 "$dir/rgb565.bmp"
        convert "$src" -alpha on -define bmp:subtype=ARGB4444 "$dir/argb4444.bmp"
        cp "$root"/tests/image/data/bmpsuite/*.bmp "$dir/" ;;
    pcx)
        convert "$src" -type truecolor "$dir/t24.pcx"
        convert "$src" -colors 8 -type palette "$dir/p8.pcx"
        convert "$src" -alpha on "$dir/t32.pcx"
        for n in 2 4 8 16; do convert "$src" -colors $n ppm:- | ppmtopcx >"$dir/c$n.pcx" 2>/dev/null; done
        convert "$src" -colors 16 ppm:- | ppmtopcx -packed >"$dir/packed.pcx" 2>/dev/null ;;
    png)
        convert "$src" "$dir/rgb.png"
        convert "$src" -alpha on -depth 16 "$dir/rgba16.png"
        convert "$src" -colorspace gray -depth 4 "$dir/grey4.png"
        convert "$src" -interlace PNG "$dir/interlaced.png"
        convert "$src" -colors 8 "PNG8:$dir/pal.png" ;;
    jpg)
        convert "$src" "$dir/colour.jpg"
        convert "$src" -colorspace gray "$dir/grey.jpg"
        convert "$src" -interlace JPEG "$dir/progressive.jpg" ;;
    esac
    for f in "$root"/tests/image/data/regressions/*."$t" "$root"/tests/image/data/hostile/*."$t"; do
        [ -f "$f" ] && cp "$f" "$dir/"
    done
    return 0
}

# A DDS file of the old header rewritten under the DX10 one with a DXGI format.
dx10() {
    { head -c 84 "$1"; printf 'DX10'; head -c 128 "$1" | tail -c 40
      printf "\\x$(printf %02x "$2")\\x00\\x00\\x00\\x03\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00"
      tail -c +129 "$1"; } >"$3"
}

pids=()
for t in "${types[@]}"; do
    make_seeds "$t"
    mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
    rm -f "$build"/fuzz_"${t}"_*.log # the counts below are of this run alone
    for j in $(seq 1 "$jobs"); do
        FUZZ_TMPDIR=$tmp "$build/fuzz_$t" -runs="$runs" -max_len=8192 -timeout=25 \
            -rss_limit_mb="${FUZZ_RSS_MB:-2048}" -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
            "$build/corpus/$t" "$build/seeds/$t" >"$build/fuzz_${t}_$j.log" 2>&1 &
        pids+=($!)
    done
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done

for t in "${types[@]}"; do
    done_runs=$(grep -h '^stat::number_of_executed_units' "$build"/fuzz_"${t}"_*.log \
        | awk '{s += $2} END {print s + 0}')
    echo "$t: $done_runs executions"
    for a in "$build/artifacts/$t"/*; do
        [ -f "$a" ] || continue
        dest=$root/tests/image/data/regressions/$t-$(basename "$a").$t
        cp "$a" "$dest"
        echo "  kept $(basename "$a") as ${dest#$root/}"
    done
done

# The settings file, camera-path and round-trip targets, with the same runs and jobs.
"$root/fuzz/run_text.sh" "$runs" "$jobs" || status=1
# The console's interpreter, over the framework built for fuzzing.
"$root/fuzz/run_app.sh" "$runs" "$jobs" || status=1
exit $status
