#!/usr/bin/env bash
# Installs, from Debian's packages, whatever Bremora needs to build, test and run
# that this machine does not have yet. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-httpserver-dev qt6-websockets-dev  # the status server; its CMake files need the latter
  qt6-serialport-dev  # the KISS link to a TNC on a serial line
  libqt6gui6  # its image plugins read the JPEG and GIF maps (BMP is built in)
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  libcurl4-openssl-dev
  libsqlite3-dev sqlite3  # the minute history; the shell for users and tests
  direwolf vsftpd
  prometheus  # the peer tests scrape the status server with a real Prometheus
  chromium    # the peer tests load the live status page
  socat  # the pseudo-terminal pair of the KISS serial tests
  faketime  # a warped clock for the headless program stopped across midnight
  fonts-dejavu-core xvfb xauth
  desktop-file-utils
  locales
  libxcb1-dev python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

# The number readers are tested under a decimal-comma locale.
ensure_test_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    $sudo locale-gen
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  ensure_test_locale
  exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
ensure_test_locale
