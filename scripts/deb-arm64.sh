#!/usr/bin/env bash
# Cross-builds Bremora for arm64 (a Raspberry Pi with a 64-bit system), runs the core and
# window test suites under qemu-aarch64-static, and makes bremora_<version>_arm64.deb in
# the arm64 build folder, checked against the amd64 package of the main build folder.
#
# Usage: scripts/deb-arm64.sh <amd64 build folder> <arm64 build folder> <arm64 system folder>
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
arm64=$2
sysroot=$(realpath -m "$3")
jobs=${BREMORA_JOBS:-2}

stage() { echo "== $1 ($(date -u +%H:%M:%S))"; }

stage "arm64 system folder"
bash scripts/install-arm64-deps.sh "$sysroot"

stage "arm64 build"
cmake -S . -B "$arm64" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DBREMORA_ARM64_SYSROOT="$sysroot" -DBREMORA_BENCH=OFF -DBREMORA_FUZZ=OFF >/dev/null
cmake --build "$arm64" -j "$jobs" --target bremora core_tests gui_tests

stage "arm64 tests under qemu"
(cd "$arm64" && ctest --output-on-failure --timeout 600 -j "$jobs")

stage "arm64 package"
# dpkg-shlibdeps names the arm64 libraries' packages from the symbols and shlibs files
# gathered in the system folder's DEBIAN/ (it is searched as a package build tree). It
# wants a source package's control file in the folder it runs in.
program=$(realpath "$arm64/bremora")
modules=$(realpath "$arm64"/lib/bremora/*.so)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/debian"
printf 'Source: bremora\n\nPackage: bremora\nArchitecture: any\n' >"$scratch/debian/control"
depends=$(cd "$scratch" && DEB_HOST_ARCH=arm64 dpkg-shlibdeps -O -S"$sysroot" -e"$program" \
            $(printf -- '-e%s ' $modules) 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "no dependencies found for the arm64 program"; exit 1; }
(cd "$arm64" && cpack -G DEB -D CPACK_DEBIAN_PACKAGE_ARCHITECTURE=arm64 \
   -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF \
   -D "CPACK_DEBIAN_PACKAGE_DEPENDS=qt6-qpa-plugins, $depends" >/dev/null)

stage "amd64 package"
(cd "$build" && cpack -G DEB >/dev/null)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$arm64/CMakeCache.txt")
bash tests/install/check_arm64_package.sh "$build/bremora_${version}_amd64.deb" \
  "$arm64/bremora_${version}_arm64.deb"
stage "done: $arm64/bremora_${version}_arm64.deb"
