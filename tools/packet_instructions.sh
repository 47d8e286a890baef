#!/bin/sh
# Instructions per heard packet, for every via-path form of the packet-path benchmark,
# counted by callgrind: each form dumps the counters of exactly 1000 packets.
#   tools/packet_instructions.sh build/bench/bremora_bench [label]
# Prints one line per form: label, form, instructions per packet.
set -e
bench=$1
label=${2:-$(basename "$(dirname "$(dirname "$bench")")")}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Valgrind cannot read clang's DWARF 5; counts need only the symbols.
objcopy --strip-debug "$bench" "$out/bench"
valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
    "$out/bench" --benchmark_filter='BM_HeardPacket' --benchmark_min_time=0.001 >/dev/null 2>"$out/log"
for dump in "$out"/cg.*; do
    form=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
    [ -n "$form" ] || continue
    total=$(sed -n 's/^summary: //p;s/^totals: //p' "$dump" | head -n 1 | cut -d' ' -f1)
    echo "$label $form $((total / 1000))"
done
