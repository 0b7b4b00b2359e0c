#!/usr/bin/env bash
# The scene-name check itself, on a scratch tree: OpenGL's and the build's
# names pass, each planted scene word fails the check and is named with its
# file and line, and scene/ itself may name anything.
#   test_check_scene_names.sh CHECK_SCRIPT
set -u
check="${1:?usage: test_check_scene_names.sh CHECK_SCRIPT}"
tree="$(mktemp -d /tmp/sf_scene_names_XXXXXX)"
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$tree"/{foundation,image,render,platform,app,ui,scene}
# What may stay: the API's and the build's names, and the demo in scene/.
cat >"$tree/render/gl_table.cpp" <<'EOF'
bool GL_EXT_fog_coord_supported = false;
const EntryPoint EXT_fog_coordEntries[] = {SF_EXT_fog_coord_ENTRIES(SF_ENTRY_RECORD)};
PFNGLFOGCOORDFEXTPROC glFogCoordfEXT;
EOF
cat >"$tree/platform/state.cpp" <<'EOF'
#ifndef SHADOWFOG_STATE_H
const char *video = std::getenv("SHADOWFOG_VIDEO"); glDisable(GL_FOG);
r.timeScale = 1; // the framework's clock
ROW(techniquePanelKey, "TechniquePanelKey")
EOF
echo 'const char *name = "fog halo slab";' >"$tree/scene/fog.cpp"
out="$(bash "$check" "$tree" 2>&1)" || fail "allowed names refused: $out"

# Each planted line must fail the check, named where it is.
while IFS='|' read -r file line; do
    printf 'int a;\n%s\n' "$line" >"$tree/$file"
    status=0
    out="$(bash "$check" "$tree" 2>&1)" || status=$?
    [ "$status" = 1 ] || fail "\"$line\" in $file: status $status: $out"
    echo "$out" | grep -qF "$file:2: $line" || fail "\"$line\" in $file not named: $out"
    rm "$tree/$file"
done <<'EOF'
app/identity.cpp|std::fprintf(stderr, "shadowfog: %s\n", text);
ui/about.cpp|const char about[] = "Shadowfog 1.0";
foundation/a.h|// the light-coloured fog
platform/b.cpp|float fogRange = 1;
image/c.cpp|bool halo = true;
render/d.cpp|drawSlabs();
app/e.in|#define X "shadow volume"
ui/f.cpp|passes[SHADOW_DEPTH] = false;
platform/g.cpp|{"darkening", "Darkening"},
app/h.cpp|key.setString(settings::TimeScale, text);
app/i.h|constexpr const char TechniquePanel[] = "TechniquePanel";
platform/j.cpp|readNumbers(key, "LightRange");
app/k.cpp|bool freezeLight = false;
EOF
echo "ok"
