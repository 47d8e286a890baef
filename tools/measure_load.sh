#!/bin/sh
# Runs the load generator's standard set against one build of the program under a
# virtual X server and prints one JSON line per run.
#   tools/measure_load.sh build/bremora build/tools/bremora_xping [repeats]
set -e
program=$1
xping=$2
repeats=${3:-2}
load="$(dirname "$0")/agw_load.py"
run() {
    xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$load" --program "$program" \
        --xping "$xping" --repeat "$repeats" "$@"
}
run --kind plain --count 250 --rate 25
run --kind loadobj --count 250 --rate 25
run --kind probe --count 250 --rate 25
run --kind plain --count 500 --rate 200
run --kind star --count 500 --rate 200
run --kind plain --count 100000
run --kind loadobj --count 5000
run --kind loadobj --count 1000 --rate 200
run --kind probe --count 1000
run --kind probe --count 1000 --rate 200
