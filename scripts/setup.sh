#!/usr/bin/env bash
# Shared set-up for ./run.sh and ./test.sh: installs the Debian packages they
# need, then configures and builds in a build folder. Sourced, not run.

# The one package list, in two parts. Build and run: what compiling the
# program, its tools and data needs, and what the demo needs to run (on a
# virtual X server when there is no display).
SHADOWFOG_RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libimgui-dev libstb-dev
  libgl-dev libgl1-mesa-dri libglx-mesa0
  libpng-dev zlib1g-dev libdeflate-dev libjpeg62-turbo-dev
  libfreetype-dev fonts-dejavu-core
  libcli11-dev nlohmann-json3-dev nettle-dev libswscale-dev
  xvfb xauth xfonts-base xdotool
)
# Tests, benchmarks and packaging: the test frameworks, clang and its
# sanitizer run-times, the window managers and XTest driver of the end-to-end
# scripts (openbox, and the others the desktop scripts run under: fluxbox,
# icewm, and xfwm4 with the session bus it keeps its settings behind), weston
# and Xwayland for the Wayland scripts, picture tools (xwd reads a window's
# pixels quickly), help2man for the manual pages (the build leaves them out
# without it), and what checks the desktop entry, the AppStream entry, the
# manual pages and the Debian package, and the shells whose completion
# scripts are checked.
SHADOWFOG_TEST_PACKAGES=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  x11-utils x11-apps openbox fluxbox icewm xfwm4 dbus-daemon weston xwayland xautomation wmctrl
  imagemagick netpbm
  help2man desktop-file-utils appstream man-db groff-base dpkg-dev file python3 lintian
  ffmpeg zsh fish
)

# Installs whichever of the named packages are missing.
shadowfog_install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
    "${missing[@]}" || return 1
}

# shadowfog_build ROOT FOLDER [CMAKE OPTION...]: configures ROOT in
# ROOT/FOLDER with the options given and builds everything configured.
shadowfog_build() {
  local root="$1" folder="$2"
  shift 2
  cmake -S "$root" -B "$root/$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || return 1
  cmake --build "$root/$folder" -j "$(nproc)" || return 1
}
