#!/usr/bin/env bash
# Nothing of the demo below scene/: the code files of the framework's layers
# name none of the scene's words.
#   check_scene_names.sh SOURCE_ROOT
# Prints each line that does, with its file and line number, and fails.
set -u
root="${1:?usage: check_scene_names.sh SOURCE_ROOT}"

layers=(foundation image render platform app ui)

# The demo's words, case ignored: its name, what it draws, its passes and
# views, and the parameters of its light.
words=(
    shadowfog
    fog
    halo
    slab
    'shadow[ _-]?volume'
    'shadow[ _-]?depth'
    darkening
    'light[ _-]?marker'
    'volume[ _-]?edges'
    'light[ _-]?range'
    'freeze[ _-]?light'
)
# The scene's setting names, whole words as written (the framework's own
# scene clock has a timeScale, its key bindings a TechniquePanelKey).
settingNames=(TechniquePanel FogColor FogRange LightRange FreezeLight TimeScale)

# Names that hold a scene word but are not the scene's, taken out of a line
# before it is searched: the build's SHADOWFOG_ macros, options and include
# guards, and OpenGL's own names (GL_FOG, glFogCoordfEXT, the fog-coordinate
# extension's rows in render/'s tables).
allowed='SHADOWFOG_[A-Z0-9_]*|GL_[A-Za-z0-9_]+|gl[A-Z][A-Za-z0-9]*|PFNGL[A-Z0-9]+PROC|(SF_)?EXT_fog_coord(_ENTRIES|Entries)'

# Files the check passes over for now. TEMPORARY: the technique panel and the
# scene's setting names are moving out of these (the parameter rows); once
# that is merged the list is to be emptied, and the check holds everywhere.
skipped=(
    platform/technique_panel.h
    platform/technique_panel.cpp
    app/settings_store.h
)

pattern="$(IFS='|'; echo "${words[*]}")"
names="\\b($(IFS='|'; echo "${settingNames[*]}"))\\b"
found=0
cd "$root" || exit 2
while IFS= read -r -d '' file; do
    file="${file#./}"
    for skip in "${skipped[@]}"; do [ "$file" = "$skip" ] && continue 2; done
    hits="$(sed -E "s/$allowed//g" "$file" | grep -n -i -E "$pattern"; \
            sed -E "s/$allowed//g" "$file" | grep -n -E "$names")"
    if [ -n "$hits" ]; then
        found=1
        while IFS= read -r hit; do
            number="${hit%%:*}"
            echo "$file:$number: $(sed -n "${number}p" "$file")"
        done <<<"$(echo "$hits" | sort -t: -k1,1n -u)"
    fi
done < <(find "${layers[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.in' -o -name '*.inl' \) \
             -print0 2>/dev/null | sort -z)

if [ "$found" = 1 ]; then
    echo "scene names below scene/ (the lines above): a program's own names come from its identity" \
         "(app/program_identity.h), its parameters from its own layer" >&2
    exit 1
fi
echo "no scene names in ${layers[*]}"
