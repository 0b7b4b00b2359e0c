#!/usr/bin/env bash
# The installed bash completion of both programs, sourced into a bash as the
# bash-completion package does and asked as a user's Tab asks: option names
# complete from the options of --help, a FILE value and imgconv's operands
# complete file names (spaces and folders included), a DIR value folder
# names, and other values (--size WxH, --quality N) complete to nothing.
# The zsh and fish scripts come from the same list: fish offers the same
# names, zsh reads its script without a fault.
. "$(dirname "$0")/lib.sh"
sf_fresh_home

prefix="$SF_TMP/prefix"
cmake --install "$SHADOWFOG_BUILD" --prefix "$prefix" >"$SF_TMP/install.log" 2>&1 ||
    sf_fail "install failed: $(tail -n 5 "$SF_TMP/install.log")"
completions="$prefix/share/bash-completion/completions"

# sf_complete PROGRAM WORD...: what Tab offers for the last word, one per
# line, sorted, run in the folder $SF_TMP/files.
sf_complete() {
    local program="$1"
    shift
    [ -s "$completions/$program" ] || sf_fail "no completion installed for $program"
    (cd "$SF_TMP/files" && bash --norc --noprofile -c '
        script="$1"; shift
        . "$script" || exit 3
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        function="$(complete -p "$1" | sed -n "s/.* -F \([^ ]*\) .*/\1/p")"
        [ -n "$function" ] || exit 4
        "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$completions/$program" "$program" "$@") | sed '/^$/d' | sort
}

mkdir -p "$SF_TMP/files/paths" "$SF_TMP/files/pictures"
touch "$SF_TMP/files/path one.path" "$SF_TMP/files/in.png" "$SF_TMP/files/pictures/a.tga"

# program|words between commas, as bash splits them (--json=pa is --json,=,pa),
# the last the one completed|what Tab offers, sorted
while IFS='|' read -r program words expected; do
    argv=() rest="$words,"
    while [[ $rest == *,* ]]; do argv+=("${rest%%,*}") rest="${rest#*,}"; done
    got="$(sf_complete "$program" "${argv[@]}" | paste -sd ' ')"
    [ "$got" = "$expected" ] ||
        sf_fail "$program ${words//,/ }<Tab> gives '$got', expected '$expected'"
    sf_log "$program ${words//,/ }<Tab>: $got"
done <<'CASES'
shadowfog|--fu|--fullscreen
shadowfog|--size,|
shadowfog|--fsaa,|
shadowfog|--size,=|
shadowfog|--json,pa|path one.path paths
shadowfog|--json,=,pa|path one.path paths
shadowfog|--play,pictures/|pictures/a.tga
shadowfog|--benchmark,pa|path one.path paths
shadowfog|--capture,p|paths pictures
shadowfog|--benchmark,--w|--warmup --windowed
shadowfog|--windowed,pa|
shadowfog|--completion,|bash fish zsh
shadowfog|--completion,z|zsh
imgconv|--in|--info
imgconv|--quality,|
imgconv|--info,i|in.png
imgconv|in.png,p|path one.path paths pictures
imgconv|--r|--raw
CASES

# Every option of --help completes, and nothing else does.
for program in shadowfog imgconv; do
    want="$("$prefix/bin/$program" --help | sed -n 's/^  \(-[-a-z]*\)\(,\(--[-a-z]*\)\)\{0,1\}.*/\1 \3/p' |
        tr ' ' '\n' | sed '/^$/d' | sort | paste -sd ' ')"
    got="$(sf_complete "$program" - | paste -sd ' ')"
    [ -n "$want" ] && [ "$got" = "$want" ] ||
        sf_fail "$program -<Tab> gives '$got', --help lists '$want'"
done

# fish: the same names from its own script; zsh: the script loads.
fish_completions="$prefix/share/fish/vendor_completions.d"
zsh_completions="$prefix/share/zsh/vendor-completions"
for program in shadowfog imgconv; do
    [ -s "$fish_completions/$program.fish" ] && [ -s "$zsh_completions/_$program" ] ||
        sf_fail "no zsh or fish completion installed for $program"
    if command -v fish >/dev/null; then
        want="$(sf_complete "$program" -- | paste -sd ' ')"
        got="$(cd "$SF_TMP/files" && fish --no-config -c "source '$fish_completions/$program.fish'; complete -C '$program --'" |
            cut -f1 | sort | paste -sd ' ')"
        [ "$got" = "$want" ] || sf_fail "fish: $program --<Tab> gives '$got', bash '$want'"
    fi
    if command -v zsh >/dev/null; then
        zsh -n "$zsh_completions/_$program" || sf_fail "zsh cannot read the completion of $program"
        for option in $(sf_complete "$program" --); do
            grep -q "'\*$option[=:']" "$zsh_completions/_$program" || sf_fail "zsh: $program has no $option"
        done
    fi
done
if command -v fish >/dev/null; then
    got="$(cd "$SF_TMP/files" && fish --no-config -c "source '$fish_completions/shadowfog.fish'; complete -C 'shadowfog --play pa'" | sort | paste -sd ' ')"
    [ "$got" = "path one.path paths/" ] || sf_fail "fish: --play pa<Tab> gives '$got'"
    got="$(fish --no-config -c "source '$fish_completions/shadowfog.fish'; complete -C 'shadowfog --completion '" | sort | paste -sd ' ')"
    [ "$got" = "bash fish zsh" ] || sf_fail "fish: --completion <Tab> gives '$got'"
fi
sf_log "ok"
