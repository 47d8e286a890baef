#!/bin/sh
# Every figure of the program's own cost in one run, each against its reference measured
# in the same run: instructions per packet (callgrind) and time per packet (Google
# Benchmark, runs alternated) against earlier builds, start-up, memory and idle CPU
# against a Qt hello-world, CPU per packet against direwolf's for the same packets, and
# load objects and probes against plain traffic.
#   tools/measure_lightness.sh <new build> <earlier build> [<build before airtime>]
# Each build folder needs bench/bremora_bench and bremora; the new one also
# tools/bremora_xping and tools/bremora_qt_hello. Earlier builds get the new
# bench/packet_path_bench.cpp copied into their tree before their bench is built.
set -e
new=$1
old=$2
older=$3
here=$(dirname "$0")
echo "# instructions per packet"
for pair in "$older:before-airtime" "$old:before" "$new:after"; do
    build=${pair%%:*}
    [ -n "$build" ] || continue
    "$here/packet_instructions.sh" "$build/bench/bremora_bench" "${pair##*:}" | sort -u -k2,2
done
echo "# time per packet, runs alternated"
for round in 1 2 3; do
    for pair in "$older:before-airtime" "$old:before" "$new:after"; do
        build=${pair%%:*}
        [ -n "$build" ] || continue
        "$build/bench/bremora_bench" --benchmark_filter='BM_HeardPacketWholePath$' \
            --benchmark_format=csv 2>/dev/null | tail -n 1 | sed "s/^/${pair##*:},/"
    done
done
# The idle window spans a whole minute: the second tick sleeps between the minute's
# roll-over points, so a shorter one may or may not hold a wake.
echo "# start-up, memory, idle"
xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$here/measure_start.py" \
    --xping "$new/tools/bremora_xping" --repeat 3 --idle 60 \
    "before=$old/bremora" "after=$new/bremora" "hello=$new/tools/bremora_qt_hello"
echo "# CPU per packet against direwolf, and load objects and probes against plain traffic"
# Each load runs on the earlier and the new build in turn, so both meet the same machine.
# direwolf twice: a burst decoded as fast as it can, and packets at a busy channel's
# pace, the window repainting for each. Plain traffic twice: one station repeating one
# frame, and 1000 stations each sending their own frames, as load objects and probes come.
for args in "--kind direwolf --count 200" "--kind direwolf --count 40 --pace real" \
    "--kind plain --count 1000 --rate 200" \
    "--kind stations --count 1000 --rate 200" \
    "--kind loadobj --count 1000 --rate 200" "--kind probe --count 1000 --rate 200"; do
    for pair in "$old:before" "$new:after"; do
        build=${pair%%:*}
        # shellcheck disable=SC2086
        xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$here/agw_load.py" \
            --program "$build/bremora" $args | sed "s/^/${pair##*:} /"
    done
done
echo "# instructions per frame of the same loads (callgrind), new build"
for kind in plain stations loadobj probe; do
    xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$here/agw_load.py" \
        --program "$new/bremora" --kind "$kind" --count 1000 --rate 200 --callgrind
done
