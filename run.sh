#!/usr/bin/env bash
# Installs what is missing, builds in build/ and starts the demo.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
. "$root/scripts/setup.sh"
shadowfog_install_packages
shadowfog_build "$root"

exe="$root/build/bin/shadowfog"
if [ ! -x "$exe" ]; then
  echo "Built the libraries and tools in build/; the demo executable is not part of the build yet."
  ls "$root/build/bin" 2>/dev/null || true
  exit 0
fi
exec "$exe"
