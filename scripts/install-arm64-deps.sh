#!/usr/bin/env bash
# Installs what the arm64 cross build needs on this (amd64) machine and makes the arm64
# system folder the build links against and the tests run in. Safe to run again: host
# packages are installed only when missing, and a finished system folder is reused.
#
# Usage: scripts/install-arm64-deps.sh [SYSROOT]   (default: ~/.cache/bremora/arm64-sysroot)
set -euo pipefail

sysroot="${1:-${BREMORA_ARM64_SYSROOT:-$HOME/.cache/bremora/arm64-sysroot}}"

# Host side: the debootstrap tool, the arm64 emulator for the tests, the cross linker.
host_packages=(mmdebstrap qemu-user-static lld binutils-aarch64-linux-gnu dpkg-dev)

# Target side: Debian's arm64 libraries and headers the program and its tests link with.
# Debian's Qt serial port headers are not multi-arch, so these live in a folder of their
# own rather than beside the amd64 ones.
target_packages=(
  libc6-dev libstdc++-12-dev libgcc-12-dev
  qt6-base-dev qt6-httpserver-dev qt6-websockets-dev qt6-serialport-dev libgl-dev
  libqt6svg6 qt6-qpa-plugins
  libcurl4-openssl-dev libsqlite3-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core
)

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

missing=()
for p in "${host_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Links to absolute paths (libm.so -> /lib/aarch64-linux-gnu/libm.so.6) would point into
# this machine's own system: made relative, they stay inside the folder. Otherwise the
# linker misses libm.so and takes the static libm.a, tying the program to glibc's
# private symbols.
relative_links() {
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m -s --relative-to="$(dirname "$link")" "$1$target")" "$link"
  done < <(find "$1" -type l -lname '/*' -print0)
}

stamp="$sysroot/.bremora-sysroot"
wanted="${target_packages[*]}"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  relative_links "$sysroot"
  exit 0
fi

echo "Making the arm64 system folder in $sysroot (Debian packages, about 560 MB unpacked)"
rm -rf "$sysroot.tmp"
mkdir -p "$(dirname "$sysroot")"
# Unpacked only: nothing of arm64 has to run, so no binfmt registration is needed. The
# libraries' symbols and shlibs files are gathered in DEBIAN/, where dpkg-shlibdeps -S
# reads them to name the arm64 package's dependencies.
gather_control='mkdir -p "$1/DEBIAN"
  for deb in "$1"/var/cache/apt/archives/*.deb; do
    for part in symbols shlibs; do
      dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - "./$part" 2>/dev/null >>"$1/DEBIAN/$part" || true
    done
  done
  test -s "$1/DEBIAN/symbols"'
mmdebstrap --variant=extract --architectures=arm64 \
  --include="$(IFS=,; echo "${target_packages[*]}")" \
  --extract-hook="$gather_control" \
  --components=main bookworm "$sysroot.tmp" \
  "deb http://deb.debian.org/debian bookworm main" \
  "deb http://deb.debian.org/debian bookworm-updates main" \
  "deb http://deb.debian.org/debian-security bookworm-security main"
rm -rf "$sysroot"
mv "$sysroot.tmp" "$sysroot"
relative_links "$sysroot"
echo "$wanted" >"$stamp"
