#!/usr/bin/env bash
# Checks the arm64 package against the amd64 one: the same files in the same places (all
# but the program byte for byte the same, the desktop file and systemd user unit among
# them), the same fields, the same dependencies by name, and an AArch64 program and
# modules.
# Usage: check_arm64_package.sh <amd64 .deb> <arm64 .deb>
set -euo pipefail
amd64=$1
arm64=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "arm64 package: $*"; exit 1; }

listing() { dpkg-deb --contents "$1" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; print }' | sort; }
listing "$amd64" >"$scratch/amd64.files"
listing "$arm64" >"$scratch/arm64.files"
diff -u "$scratch/amd64.files" "$scratch/arm64.files" || fail "other files than the amd64 package's"

[ "$(dpkg-deb --field "$amd64" Architecture)" = amd64 ] || fail "the amd64 package is not amd64"
[ "$(dpkg-deb --field "$arm64" Architecture)" = arm64 ] || fail "not marked arm64"
for field in Package Version Section Recommends Maintainer Description; do
  [ "$(dpkg-deb --field "$amd64" "$field")" = "$(dpkg-deb --field "$arm64" "$field")" ] ||
    fail "its $field differs from the amd64 package's"
done

# Debian names a library's package alike on every architecture; the versions may differ.
names() { dpkg-deb --field "$1" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sort -u; }
names "$amd64" >"$scratch/amd64.depends"
names "$arm64" >"$scratch/arm64.depends"
diff -u "$scratch/amd64.depends" "$scratch/arm64.depends" || fail "other dependencies"
grep -qx libqt6core6 "$scratch/arm64.depends" || fail "no dependency on Qt"

mkdir "$scratch/amd64" "$scratch/arm64"
dpkg-deb --extract "$amd64" "$scratch/amd64"
dpkg-deb --extract "$arm64" "$scratch/arm64"
(cd "$scratch/amd64" && find . -type f ! -path ./usr/bin/bremora ! -path './usr/lib/bremora/*.so' \
   -exec sha256sum {} + | sort -k2) \
  >"$scratch/amd64.sums"
(cd "$scratch/arm64" && sha256sum -c --quiet "$scratch/amd64.sums") || fail "files differ"
for file in usr/share/applications/bremora.desktop usr/lib/systemd/user/bremora.service; do
  [ -f "$scratch/arm64/$file" ] || fail "no $file"
done
readelf -h "$scratch/arm64/usr/bin/bremora" | grep -q 'Machine:.*AArch64' ||
  fail "the program is not an AArch64 program"
readelf -h "$scratch/amd64/usr/bin/bremora" | grep -q 'Machine:.*X86-64' ||
  fail "the amd64 program is not an X86-64 program"
for module in "$scratch"/arm64/usr/lib/bremora/*.so; do
  readelf -h "$module" | grep -q 'Machine:.*AArch64' ||
    fail "the module ${module#"$scratch/arm64/"} is not an AArch64 module"
done
echo "arm64 package: same $(wc -l <"$scratch/arm64.files") entries as the amd64 package," \
  "depends: $(dpkg-deb --field "$arm64" Depends)"
