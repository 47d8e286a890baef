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
for file in bin/bremora lib/bremora/libbremora_status_http.so lib/bremora/libbremora_serial.so \
            share/applications/bremora.desktop \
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

# The installed program opens its modules from the prefix: the serial line (a missing
# device is the system's complaint, not a missing module's) and the status page's HTTP
# server, which answers.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'CALLSIGN=G4ABC-5\r\nCOMMS=KISS Serial\r\nKISS_SERIAL_DEVICE=%s/no-tnc\r\nSTATUS_LISTEN=127.0.0.1:%s\r\n' \
  "$scratch" "$port" > "$config/bremora/bremora.ini"
env -u BREMORA_HOME -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  HOME="$scratch/home" XDG_CONFIG_HOME="$config" WINEPREFIX="$scratch/no-wine" \
  "$prefix/bin/bremora" --headless 2>"$scratch/err" &
station=$!
answer=$scratch/metrics
for _ in $(seq 100); do
  python3 -c 'import sys, urllib.request; sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1], timeout=2).read())' \
    "http://127.0.0.1:$port/metrics" >"$answer" 2>/dev/null && break
  sleep 0.1
done
for _ in $(seq 100); do
  grep -q "Connection error KISS Serial" "$scratch/err" && break
  sleep 0.1
done
kill -TERM "$station" 2>/dev/null || true
wait "$station" || { echo "the station with its modules did not end cleanly"; cat "$scratch/err"; exit 1; }
grep -q "^bremora_" "$answer" || { echo "no metrics from the installed status server"; cat "$scratch/err"; exit 1; }
grep -q "Connection error KISS Serial .*: No such file or directory" "$scratch/err" ||
  { echo "the installed serial module was not opened"; cat "$scratch/err"; exit 1; }
if grep -q "cannot be opened" "$scratch/err"; then cat "$scratch/err"; exit 1; fi

# Without its modules the program says what is missing, and runs on.
rm -r "$prefix/lib/bremora"
env -u BREMORA_HOME -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  HOME="$scratch/home" XDG_CONFIG_HOME="$config" WINEPREFIX="$scratch/no-wine" \
  "$prefix/bin/bremora" --headless 2>"$scratch/err" &
station=$!
for _ in $(seq 100); do
  python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=2)' \
    "http://127.0.0.1:$port/metrics" 2>/dev/null || true
  grep -q "Status page not served" "$scratch/err" && grep -q "Connection error KISS" "$scratch/err" &&
    break
  sleep 0.1
done
kill -TERM "$station" 2>/dev/null || true
wait "$station" || { echo "the station without its modules did not end cleanly"; cat "$scratch/err"; exit 1; }
for said in "Connection error KISS Serial .*: Qt's serial port cannot be opened: libbremora_serial.so not found beside the program" \
            "Status page not served: 127.0.0.1:$port. Qt's HTTP server cannot be opened: libbremora_status_http.so not found beside the program"; do
  grep -q "$said" "$scratch/err" || { echo "not said: $said"; cat "$scratch/err"; exit 1; }
done
