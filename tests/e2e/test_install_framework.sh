#!/usr/bin/env bash
# The framework as a package another program builds on: `cmake --install
# --component dev` puts the libraries, headers, the CMake package and the
# image library's pkg-config file under a prefix; the walk-through program
# (examples/quad_demo), built outside the tree against that package, draws
# its quad on the X server, runs its own console command and keeps its own
# names (window, class, settings folder, messages); and a program
# of the image library alone builds with pkg-config and reads a picture.
. "$(dirname "$0")/lib.sh"
sf_setup
command -v g++ >/dev/null || sf_skip "no C++ compiler"

prefix="$SF_TMP/prefix"
cmake --install "$SHADOWFOG_BUILD" --component dev --prefix "$prefix" >"$SF_TMP/install.log" 2>&1 ||
    sf_fail "install failed: $(tail -n 5 "$SF_TMP/install.log")"
pc="$(find "$prefix" -name shadowfog-image.pc | head -n1)"
[ -n "$pc" ] || sf_fail "no shadowfog-image.pc installed"
[ -n "$(find "$prefix" -name ShadowfogConfig.cmake)" ] || sf_fail "no CMake package installed"
for file in include/shadowfog/app/demo_app.h include/shadowfog/app/version.h \
    include/shadowfog/app/parameter.h include/shadowfog/platform/row_panel.h \
    include/shadowfog/image/image.h include/shadowfog/foundation/string.h; do
    [ -s "$prefix/$file" ] || sf_fail "$file is not installed"
done
[ -z "$(find "$prefix" -name '*.cpp')" ] || sf_fail "sources were installed"

# The program on the framework: built against the package alone.
demo="$SF_TMP/demo"
cmake -S "$SHADOWFOG_SOURCE/examples/quad_demo" -B "$demo" -DCMAKE_PREFIX_PATH="$prefix" \
    >"$SF_TMP/demo-configure.log" 2>&1 || sf_fail "configure: $(tail -n 20 "$SF_TMP/demo-configure.log")"
cmake --build "$demo" >"$SF_TMP/demo-build.log" 2>&1 || sf_fail "build: $(tail -n 20 "$SF_TMP/demo-build.log")"
status=0
(cd "$SF_TMP" && timeout 60 "$demo/quad_demo" 2 "brightness 0.25") >"$SF_TMP/program.out" \
    2>"$SF_TMP/program.err" || status=$?
[ "$status" = 0 ] || sf_fail "quad_demo: exit status $status: $(cat "$SF_TMP/program.err")"
grep -qx "brightness 0.25" "$SF_TMP/program.out" || sf_fail "its command answered: $(cat "$SF_TMP/program.out")"
status=0
(cd "$SF_TMP" && timeout 60 "$demo/quad_demo" 1 "brightness") >>"$SF_TMP/program.out" \
    2>>"$SF_TMP/program.err" || status=$?
[ "$status" = 0 ] || sf_fail "quad_demo with its command alone: exit status $status"
# Its one parameter row is a setting: set at the console, the row takes the
# stored value (clamped into its range); its command refuses one out of range.
(cd "$SF_TMP" && timeout 60 "$demo/quad_demo" 1 'set Brightness "0.5"' brightness 'set Brightness 5' \
    brightness) >"$SF_TMP/stored.out" 2>>"$SF_TMP/program.err" || sf_fail "quad_demo's setting: $(cat "$SF_TMP/program.err")"
[ "$(grep '^brightness' "$SF_TMP/stored.out" | tr '\n' '|')" = "brightness 0.5|brightness 1|" ] ||
    sf_fail "the row's setting: $(cat "$SF_TMP/stored.out")"
(cd "$SF_TMP" && timeout 60 "$demo/quad_demo" 1 "brightness 2") >"$SF_TMP/refused.out" \
    2>>"$SF_TMP/program.err" && sf_fail "a brightness out of range did not fail the run"
grep -q "brightness takes a number from 0 to 1" "$SF_TMP/refused.out" "$SF_TMP/program.err" ||
    sf_fail "the row's refusal: $(cat "$SF_TMP/refused.out")"
(cd "$SF_TMP" && timeout 60 "$demo/quad_demo" 1 "no_such_command") >>"$SF_TMP/program.out" \
    2>>"$SF_TMP/program.err" && sf_fail "an unknown command did not fail the run"

# Its own identity: its window's title and class, its settings in a folder of
# its own, nothing in shadowfog's.
cd "$SF_TMP"
sf_start "$demo/quad_demo" 0
cd - >/dev/null
sf_poll_until 'SF_WINDOW="$(xdotool search --onlyvisible --name "^Quad demo$" 2>/dev/null | tail -n1)"; [ -n "$SF_WINDOW" ]' \
    "$SF_WAIT" || sf_fail "no \"Quad demo\" window: $(cat "$SF_TMP/program.err")"
class="$(xprop -id "$SF_WINDOW" WM_CLASS)"
[[ "$class" == *'"quad_demo"'* ]] || sf_fail "quad_demo's window class: $class"
sf_focus
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "quad_demo closed with Escape: exit status $SF_STATUS: $(cat "$SF_TMP/program.err")"
head -n1 "$HOME/.config/quad_demo/settings" 2>/dev/null | grep -q '^# quad_demo settings' ||
    sf_fail "quad_demo saved no settings of its own: $(find "$HOME" -type f)"
[ ! -e "$HOME/.config/Ravlo" ] && [ ! -e "$HOME/.local/state/shadowfog" ] ||
    sf_fail "quad_demo wrote into shadowfog's folders: $(find "$HOME" -type f)"
grep -v '^quad_demo: ' "$SF_TMP/program.err" | grep -q . &&
    sf_fail "quad_demo's messages without its name: $(cat "$SF_TMP/program.err")"

# And shadowfog's window keeps its title and its desktop entry's id.
app_id="$(basename "$(ls "$SHADOWFOG_BUILD"/metainfo/*.metainfo.xml | head -n1)" .metainfo.xml)"
[ -n "$app_id" ] || sf_fail "no AppStream entry in the build"
sf_start
sf_wait_window
class="$(xprop -id "$SF_WINDOW" WM_CLASS)"
[[ "$class" == *"\"$app_id\""* ]] || sf_fail "shadowfog's window class: $class, expected $app_id"
sf_key Escape
sf_wait_exit
[ "$SF_STATUS" = 0 ] || sf_fail "shadowfog closed with Escape: exit status $SF_STATUS"

# The image library alone, through pkg-config.
cat >"$SF_TMP/size.cpp" <<'CPP'
#include <cstdio>
#include "image/image.h"
int main(int argc, char **argv) {
    Image image;
    if (argc < 2 || !image.loadImage(argv[1], true, MIPMAPS_NONE)) return 1;
    std::printf("%d %d\n", image.getWidth(), image.getHeight());
    return 0;
}
CPP
flags="$(PKG_CONFIG_PATH="$(dirname "$pc")" pkg-config --cflags --libs --static shadowfog-image)" ||
    sf_fail "pkg-config does not know shadowfog-image"
g++ -std=c++17 -o "$SF_TMP/size" "$SF_TMP/size.cpp" $flags 2>"$SF_TMP/size-build.log" ||
    sf_fail "the image program does not build: $(tail -n 20 "$SF_TMP/size-build.log")"
"$SF_PROGRAM" --version >/dev/null
size="$("$SF_TMP/size" "$SHADOWFOG_BUILD/Textures/16tile01Bump.png")" || sf_fail "the image program cannot read a PNG"
[ "$size" = "$(identify -format '%w %h' "$SHADOWFOG_BUILD/Textures/16tile01Bump.png")" ] ||
    sf_fail "the image program reads $size"
sf_log "ok"
