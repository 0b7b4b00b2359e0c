#!/usr/bin/env bash
# texview shows what a reference decoder reads from real files: each channel
# of a PNG (and its alpha over the checkerboard) in the layouts of PngSuite
# (grey, grey and alpha, palette, 16 bits, interlaced), levels 1 and 2 of a
# mip-mapped DDS, a cube map's faces and its unfolded cross, the alpha of
# DXT1, DXT3 and DXT5, BC4 and BC5, a TGA, a JPEG, a BMP and the BMP
# Suite's good files, and a PCX; ImageMagick's convert decodes them, and
# ffmpeg the BC4 and BC5 files, which convert does not read, and the TGA. A
# corrupt file, a file of no picture type and a folder without pictures are
# said on stderr and in the view, the run ends with status 1, never a crash.
. "$(dirname "$0")/lib.sh"
SF_NO_WM=1 sf_setup
TV="$SHADOWFOG_BUILD/bin/texview"
SAMPLES="$(dirname "$0")/texview_samples.py"
command -v ffmpeg >/dev/null || sf_skip "no ffmpeg"
S="$SF_TMP/samples"
mkdir -p "$S"

# shown FILE WIDTH HEIGHT OPTION...: one captured 256 x 256 frame of texview
# showing FILE, cut to the picture, WIDTH x HEIGHT at the centre, as
# $SF_TMP/shown.png.
shown() {
    local file="$1" width="$2" height="$3" status=0
    shift 3
    rm -rf "$SF_TMP/cap"
    timeout 120 "$TV" "$file" --size 256x256 --frames 1 --capture "$SF_TMP/cap" "$@" \
        >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
    [ "$status" = 0 ] || sf_fail "texview $file $*: status $status: $(cat "$SF_TMP/err")"
    convert "$SF_TMP/cap/frame000000.png" -crop "${width}x${height}+$(((256 - width) / 2))+$(((256 - height) / 2))" \
        +repage "$SF_TMP/shown.png"
}

# same WHAT REFERENCE [FUZZ%]: the shown picture is the reference, each
# channel of each pixel within FUZZ per cent of it (0: exactly).
same() {
    local differing
    differing="$(compare -metric AE -fuzz "${3:-0}%" "$SF_TMP/shown.png" "$2" null: 2>&1)" || true
    [ "$differing" = 0 ] || {
        cp "$SF_TMP/shown.png" "$2" "$SF_TMP/home/" 2>/dev/null || true
        sf_fail "$1: $differing pixels differ from the reference decoder's"
    }
    sf_log "ok: $1"
}

# grey REFERENCE CHANNEL OUT: the channel (R, G, B or A) as grey.
grey() {
    if [ "$2" = A ]; then
        convert "$1" -alpha extract -type TrueColor "$3"
    else
        convert "$1" -channel "$2" -separate -type TrueColor "$3"
    fi
}

# A 64 x 48 picture with a smooth alpha, and every channel different;
# without a background colour, over which the reader would put it.
convert -seed 7 -size 64x48 plasma:fractal -blur 0x1 \( -size 64x48 gradient:white-black -rotate 90 -resize 64x48! \) \
    -alpha off -compose CopyOpacity -composite -depth 8 -define png:exclude-chunks=bKGD,gAMA,cHRM \
    "$S/plasma.png"
for channel in R G B A; do
    grey "$S/plasma.png" "$channel" "$SF_TMP/want.png"
    shown "$S/plasma.png" 64 48 --channel "$(echo "$channel" | tr RGBA rgba)"
    same "PNG channel $channel" "$SF_TMP/want.png"
done
convert "$S/plasma.png" -alpha off "$SF_TMP/want.png"
shown "$S/plasma.png" 64 48 --channel rgb
same "PNG rgb" "$SF_TMP/want.png"
# Over the checkerboard of 8-pixel squares, light at the top left.
convert -size 64x48 xc: -fx '(floor(i/8)+floor(j/8))%2 ? 0x66/255 : 0x99/255' \
    "$S/plasma.png" -compose over -composite -alpha off "$SF_TMP/want.png"
shown "$S/plasma.png" 64 48
same "PNG over the checkerboard" "$SF_TMP/want.png" 1

# PNG's other layouts, as PngSuite has them: grey, grey with alpha, a
# palette with transparency, 16 bits a channel, interlaced; each channel as
# convert reads it (16 bits cut to 8 by both).
png=(-define png:exclude-chunks=bKGD,gAMA,cHRM)
convert "$S/plasma.png" -colorspace Gray -alpha off -define png:color-type=0 "${png[@]}" "$S/grey.png"
convert "$S/plasma.png" -colorspace Gray -define png:color-type=4 "${png[@]}" "$S/grey-alpha.png"
convert "$S/plasma.png" -channel A -threshold 50% +channel -colors 64 "${png[@]}" PNG8:"$S/palette.png"
convert "$S/plasma.png" -depth 16 "${png[@]}" "$S/deep.png"
convert "$S/plasma.png" -interlace PNG "${png[@]}" "$S/interlaced.png"
for file in grey grey-alpha palette deep interlaced; do
    for channel in R G B A; do
        grey "$S/$file.png" "$channel" "$SF_TMP/want.png"
        convert "$SF_TMP/want.png" -depth 8 "$SF_TMP/want.png"
        shown "$S/$file.png" 64 48 --channel "$(echo "$channel" | tr RGBA rgba)"
        same "$file.png channel $channel" "$SF_TMP/want.png"
    done
done

# A mip-mapped DDS whose levels 1 and 2 are pictures of their own, so that
# a level shown is that level and no other.
convert -seed 3 -size 64x64 plasma:fractal -depth 8 "$S/level0.png"
convert -size 32x32 gradient:red-yellow -depth 8 "$S/level1.png"
convert -seed 4 -size 16x16 plasma:green-blue -depth 8 "$S/level2.png"
convert "$S/level0.png" -alpha on -define dds:compression=none -define dds:mipmaps=6 "$S/base.dds"
convert "$S/level1.png" -alpha on -depth 8 bgra:"$S/level1.bgra"
convert "$S/level2.png" -alpha on -depth 8 bgra:"$S/level2.bgra"
python3 "$SAMPLES" levels "$S/chain.dds" "$S/base.dds" "$S/level1.bgra" "$S/level2.bgra"
for level in 0 1 2; do
    side=$((64 >> level))
    shown "$S/chain.dds" "$side" "$side" --level "$level" --channel rgb
    same "DDS level $level" "$S/level$level.png"
done
grep -q "7 levels" <(timeout 60 "$TV" "$S/chain.dds" --frames 1 --exec info 2>&1) ||
    sf_fail "the readout of the chain: $(timeout 60 "$TV" "$S/chain.dds" --frames 1 --exec info 2>&1)"

# Zoom and filtering: nearest at zoom 2 repeats each texel; linear at zoom
# 1/2 averages each 2 x 2 of level 0; mip-mapped at zoom 1/2 reads level 1,
# which is another picture.
shown "$S/chain.dds" 128 128 --zoom 2 --channel rgb
convert "$S/level0.png" -scale 200% "$SF_TMP/want.png"
same "zoom 2, nearest" "$SF_TMP/want.png"
shown "$S/chain.dds" 32 32 --zoom 0.5 --filter linear --channel rgb
convert "$S/level0.png" -scale 50% "$SF_TMP/want.png"
same "zoom 1/2, linear" "$SF_TMP/want.png" 1
shown "$S/chain.dds" 32 32 --zoom 0.5 --filter mipmapped --channel rgb
same "zoom 1/2, mip-mapped" "$S/level1.png" 1

# A cube map of six 32 x 32 faces, each with its chain, told apart by colour.
colours=(red lime blue yellow magenta cyan)
for face in 0 1 2 3 4 5; do
    convert -size 32x32 "gradient:${colours[$face]}-black" -depth 8 \
        -define dds:compression=none -define dds:mipmaps=5 "$S/face$face.dds"
done
python3 "$SAMPLES" cube "$S/cube.dds" "$S"/face{0,1,2,3,4,5}.dds
faces=(+x -x +y -y +z -z)
for face in 1 5; do
    convert "$S/face$face.dds" -alpha off "$SF_TMP/want.png"
    shown "$S/cube.dds" 32 32 --face "${faces[$face]}" --channel rgb
    same "cube face ${faces[$face]}" "$SF_TMP/want.png"
done
# The cross: +Y above +Z; -X, +Z, +X, -Z in the middle row; -Y below.
shown "$S/cube.dds" 128 96 --face cross --channel rgb
cp "$SF_TMP/shown.png" "$SF_TMP/cross.png"
cells=("64+32" "0+32" "32+0" "32+64" "32+32" "96+32")
for face in 0 1 2 3 4 5; do
    convert "$SF_TMP/cross.png" -crop "32x32+${cells[$face]}" +repage "$SF_TMP/shown.png"
    convert "$S/face$face.dds" -alpha off "$SF_TMP/want.png"
    same "the cross's ${faces[$face]}" "$SF_TMP/want.png"
done

# DXT1 (one bit of alpha), DXT3 (four bits) and DXT5 (interpolated alpha),
# written by convert; the decoders may round an interpolated value
# differently by a step or two.
convert "$S/plasma.png" -channel A -threshold 50% +channel "$S/binary.png"
convert "$S/binary.png" -define dds:compression=dxt1 -define dds:mipmaps=0 "$S/alpha1.dds"
convert "$S/plasma.png" -define dds:compression=dxt3 -define dds:mipmaps=0 "$S/alpha3.dds"
convert "$S/plasma.png" -define dds:compression=dxt5 -define dds:mipmaps=0 "$S/alpha5.dds"
for file in alpha1 alpha3 alpha5; do
    grey "$S/$file.dds" A "$SF_TMP/want.png"
    shown "$S/$file.dds" 64 48 --channel a
    same "$file.dds alpha" "$SF_TMP/want.png" 1
    convert "$S/$file.dds" -alpha off "$SF_TMP/want.png"
    shown "$S/$file.dds" 64 48 --channel rgb
    same "$file.dds colour" "$SF_TMP/want.png" 1
done

# BC4 (red) and BC5 (red, green) blocks; ffmpeg's decoder is the reference.
convert "$S/plasma.png" -alpha off -depth 8 rgb:"$S/plasma.rgb"
for kind in 4 5; do
    python3 "$SAMPLES" bc "$S/bc$kind.dds" "$kind" 64 48 "$S/plasma.rgb"
    ffmpeg -v error -y -i "$S/bc$kind.dds" -frames:v 1 "$S/bc$kind.ffmpeg.png" ||
        sf_fail "ffmpeg does not decode bc$kind.dds"
    channels=R
    [ "$kind" = 5 ] && channels="R G"
    for channel in $channels; do
        grey "$S/bc$kind.ffmpeg.png" "$channel" "$SF_TMP/want.png"
        shown "$S/bc$kind.dds" 64 48 --channel "$(echo "$channel" | tr RG rg)"
        same "BC$kind channel $channel" "$SF_TMP/want.png" 1
    done
done

# BMP, PCX and JPEG, as convert writes them; the JPEG decoders may round
# differently.
convert "$S/plasma.png" -alpha off bmp3:"$S/plasma.bmp"
convert "$S/plasma.png" -alpha off "$S/plasma.pcx"
convert "$S/plasma.png" -alpha off -quality 90 "$S/plasma.jpg"
for file in plasma.bmp plasma.pcx plasma.jpg; do
    convert "$S/$file" -alpha off "$SF_TMP/want.png"
    shown "$S/$file" 64 48 --channel rgb
    same "$file" "$SF_TMP/want.png" "$([ "$file" = plasma.jpg ] && echo 1 || echo 0)"
done
# A TGA with its alpha, bottom row first as its header says. convert reads
# the rows of the file it wrote in the other order, ffmpeg as the header
# says: ffmpeg is the reference here.
convert "$S/plasma.png" "$S/plasma.tga"
ffmpeg -v error -y -i "$S/plasma.tga" -frames:v 1 "$S/plasma.tga.png"
convert "$S/plasma.tga.png" -alpha off "$SF_TMP/want.png"
shown "$S/plasma.tga" 64 48 --channel rgb
same "plasma.tga" "$SF_TMP/want.png"
grey "$S/plasma.tga.png" A "$SF_TMP/want.png"
shown "$S/plasma.tga" 64 48 --channel a
same "plasma.tga alpha" "$SF_TMP/want.png"

# The good files of the BMP Suite: palettes, run lengths, bit fields, OS/2
# and top-down ones, each as convert shows it.
for file in "$SHADOWFOG_SOURCE"/tests/image/data/bmpsuite/*.bmp; do
    read -r width height <<<"$(identify -format '%w %h' "$file")"
    convert "$file" -alpha off "$SF_TMP/want.png"
    shown "$file" "$width" "$height" --channel rgb
    same "BMP Suite $(basename "$file")" "$SF_TMP/want.png"
done

# bad FILE TEXT: texview is refused the file: status 1, one line on stderr
# with TEXT, a frame saved that shows the line at the bottom left.
bad() {
    local status=0
    rm -rf "$SF_TMP/cap"
    timeout 120 "$TV" "$1" --frames 1 --capture "$SF_TMP/cap" >"$SF_TMP/out" 2>"$SF_TMP/err" || status=$?
    [ "$status" = 1 ] || sf_fail "$1: status $status, not 1: $(cat "$SF_TMP/err")"
    grep -qF "texview: $2" "$SF_TMP/err" || sf_fail "$1: not said: $(cat "$SF_TMP/err")"
    ! grep -qi "sanitizer\|segmentation\|abort" "$SF_TMP/err" || sf_fail "$1: $(cat "$SF_TMP/err")"
    [ -f "$SF_TMP/cap/frame000000.png" ] || sf_fail "$1: no frame saved"
    [ "$(convert "$SF_TMP/cap/frame000000.png" -gravity southwest -crop 600x60+0+0 -format '%[fx:maxima > 0.5]' info:)" = 1 ] ||
        sf_fail "$1: the view does not say it"
    sf_log "ok: $1: $(head -n1 "$SF_TMP/err")"
}
head -c 200 "$S/chain.dds" >"$S/cut.dds"
bad "$S/cut.dds" "cannot show $S/cut.dds: cut short"
printf 'not a picture\n' >"$S/text.png"
bad "$S/text.png" "cannot show $S/text.png: "
bad "$S/missing.tga" "cannot show $S/missing.tga: No such file or directory"
mkdir -p "$S/empty"
touch "$S/empty/notes.txt"
bad "$S/empty" "$S/empty: no pictures in this folder"
