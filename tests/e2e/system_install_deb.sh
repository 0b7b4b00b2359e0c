#!/usr/bin/env bash
# Installs the Debian package for real, as a user's machine would: builds it
# from the build folder ($1, default build/), `apt-get install ./…deb`, then
# the installed /usr/bin/shadowfog is run by an ordinary user from a fresh
# home (the checks of the prefix install), and the package is removed again.
# It changes the system, so ctest does not run it: run it as root by hand.
#   tests/e2e/system_install_deb.sh [build folder]
here="$(cd "$(dirname "$0")" && pwd)"
SHADOWFOG_BUILD="$(cd "${1:-$here/../../build}" && pwd)"
export SHADOWFOG_BUILD
. "$here/lib.sh"
. "$here/console_lib.sh"
. "$here/install_lib.sh"

[ "$(id -u)" = 0 ] || { echo "system_install_deb.sh installs a package: run it as root" >&2; exit 2; }
if dpkg-query -W -f='${Status}' shadowfog 2>/dev/null | grep -q "install ok installed"; then
    echo "shadowfog is installed already; this script only removes what it installed" >&2
    exit 2
fi
sf_setup
trap 'sf_status=$?; apt-get remove -y -q shadowfog >/dev/null 2>&1; sf_cleanup "$sf_status"' EXIT

(cd "$SHADOWFOG_BUILD" && cpack -G DEB -B "$SF_TMP/package" >"$SF_TMP/cpack.log" 2>&1) ||
    sf_fail "cpack failed: $(tail -n 20 "$SF_TMP/cpack.log")"
deb="$(ls "$SF_TMP"/package/shadowfog_*.deb | head -n1)"
chmod 755 "$SF_TMP" "$SF_TMP/package" # apt reads the file as its own user
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$SF_TMP/apt.log" 2>&1 ||
    sf_fail "apt-get install failed: $(tail -n 20 "$SF_TMP/apt.log")"
sf_log "installed $(basename "$deb")"
[ "$(command -v shadowfog)" = /usr/bin/shadowfog ] || sf_fail "shadowfog is not on PATH"
sf_installed_session /usr/bin/shadowfog
sf_log "ok"
