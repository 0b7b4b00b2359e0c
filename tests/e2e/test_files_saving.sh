#!/usr/bin/env bash
# Saving the settings as an ordinary user (nobody; root would write through
# every permission): a linked private settings file stays a link to a 0600
# file, a write-protected one is kept and the refusal told once, a writable
# file in a closed folder is written in place, and an unwritable folder loses
# the changes with one line saying so and status 1. A temporary file left by
# a program killed while saving goes at the next start; a user's file of a
# like name stays.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/console_lib.sh"
sf_setup

chmod 755 "$SF_TMP"
chown nobody:nogroup "$HOME"
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
settings="$(sf_settings_file)"
folder="$(dirname "$settings")"
err="$SF_TMP/program.err"

# Runs the program as nobody and closes it with Escape: the close saves the
# window's values and the key bindings. A run that lost changes ends with
# status 1 ($1).
run_and_quit() {
    sf_start setpriv --reuid=nobody --regid=nogroup --clear-groups "$SF_PROGRAM"
    sf_wait_window
    sf_wait_drawn
    sf_key Escape
    sf_wait_exit
    [ "$SF_STATUS" = "${1:-0}" ] || sf_fail "exit status $SF_STATUS, expected ${1:-0}"
}

told_lost() { grep -c "^shadowfog: cannot save settings to $1: $2; changes are lost$" "$err" || true; }

# A link to a private file kept elsewhere, and a stale temporary beside it.
as_nobody mkdir -p "$folder" "$HOME/dotfiles"
as_nobody sh -c "printf 'dword \"Mine\" 5\n' >'$HOME/dotfiles/ravlo'; chmod 600 '$HOME/dotfiles/ravlo'"
as_nobody ln -s ../../dotfiles/ravlo "$settings"
stale="$HOME/dotfiles/.ravlo.sf-tmp.k1LLed" users=".ravlo.old123 .ravlo.k1LLed"
as_nobody sh -c "printf 'dword \"Half' >'$stale'; touch -d '1 hour ago' '$stale'"
for f in $users; do as_nobody sh -c "echo mine >'$HOME/dotfiles/$f'; touch -d '1 hour ago' '$HOME/dotfiles/$f'"; done
run_and_quit
[ -L "$settings" ] || sf_fail "the settings link became a file"
[ "$(stat -c %a "$HOME/dotfiles/ravlo")" = 600 ] || sf_fail "the private file is now $(stat -c %a "$HOME/dotfiles/ravlo")"
[ "$(stat -c %U "$HOME/dotfiles/ravlo")" = nobody ] || sf_fail "the file changed owner"
grep -q '^dword "Mine" 5$' "$HOME/dotfiles/ravlo" || sf_fail "the user's own value was lost"
grep -q '^dword "WindowedLeft" ' "$HOME/dotfiles/ravlo" || sf_fail "the window's values were not saved"
grep -q '^dword "LeftKey" 37$' "$HOME/dotfiles/ravlo" || sf_fail "the key bindings were not saved"
[ -e "$stale" ] && sf_fail "the stale temporary file is still there"
[ "$(ls -A "$HOME/dotfiles" | sort | tr '\n' ' ')" = "$(printf '%s\n' ravlo $users | sort | tr '\n' ' ')" ] ||
    sf_fail "left in dotfiles: $(ls -A "$HOME/dotfiles")"
sf_log "link kept, 0600 kept, stale temporary removed, the user's files kept"

# Write-protected by its owner: kept byte for byte, the refusal told once.
rm -f "$settings"
as_nobody sh -c "printf 'dword \"Width\" 640\n' >'$settings'; chmod 444 '$settings'"
before="$(cat "$settings")"
run_and_quit 1
[ "$(cat "$settings")" = "$before" ] || sf_fail "a write-protected settings file was replaced"
[ "$(told_lost "$settings" "Permission denied")" = 1 ] || sf_fail "the refusal was not told once: $(cat "$err")"
sf_log "write-protected file kept, told once"

# A closed folder with a writable file in it: written in place.
chmod 644 "$settings"
chmod 555 "$folder"
run_and_quit
chmod 755 "$folder"
grep -q '^dword "LeftKey" 37$' "$settings" || sf_fail "the file in the closed folder was not saved"
grep -q '^dword "Width" 640$' "$settings" || sf_fail "a value was lost writing in place"
sf_log "closed folder: written in place"

# No settings folder, and none can be made: every change is lost, and that
# is said once, on stderr and in the debug text.
rm -rf "$folder"
chmod 555 "$HOME/.config"
run_and_quit 1
[ -e "$folder" ] && sf_fail "a settings folder appeared"
[ "$(told_lost "$settings" "Permission denied")" = 1 ] || sf_fail "the lost changes were not told once: $(cat "$err")"
chmod 755 "$HOME/.config"
sf_log "ok"
