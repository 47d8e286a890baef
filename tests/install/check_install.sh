#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands where, then starts the
# installed program as a headless station: its files must go to $XDG_CONFIG_HOME/bremora,
# never into the prefix's bin folder, even where it could write there.
# Usage: check_install.sh <build folder>
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/bremora share/applications/bremora.desktop \
            share/icons/hicolor/scalable/apps/bremora.svg lib/systemd/user/bremora.service \
            share/doc/bremora/README.md share/doc/bremora/copyright \
            share/bremora/maps/kestrel.gif share/bremora/prometheus/bremora.yml \
            share/bremora/prometheus/bremora-alerts.yml \
            share/bremora/grafana/bremora-dashboard.json; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -d "$prefix/share/bremora" ] || { echo "not installed: share/bremora/"; exit 1; }
if command -v promtool >/dev/null; then
  promtool check config "$prefix/share/bremora/prometheus/bremora.yml" >/dev/null
fi
python3 -m json.tool "$prefix/share/bremora/grafana/bremora-dashboard.json" >/dev/null
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/bremora.desktop"
fi

config=$scratch/config
mkdir -p "$config/bremora"
# Port 0 is no port: the station reports the connection error and opens no connection.
printf 'CALLSIGN=N0CALL-5\r\nAGW_WINSOCK_PORT=0\r\nSTATUS_LISTEN=\r\n' > "$config/bremora/bremora.ini"
env -u BREMORA_HOME -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  HOME="$scratch/home" XDG_CONFIG_HOME="$config" WINEPREFIX="$scratch/no-wine" \
  "$prefix/bin/bremora" --headless 2>"$scratch/err" &
station=$!
for _ in $(seq 100); do
  grep -q "Connection error AGW" "$scratch/err" && break
  sleep 0.1
done
kill -TERM "$station" 2>/dev/null || true
wait "$station" || { echo "the station did not end cleanly"; cat "$scratch/err"; exit 1; }
grep -q "program folder $config/bremora\$" "$scratch/err" || { cat "$scratch/err"; exit 1; }
grep -q "Connection error AGW" "$scratch/err" || { cat "$scratch/err"; exit 1; }
[ ! -e "$prefix/bin/bremora.ini" ] || { echo "settings written into the bin folder"; exit 1; }
