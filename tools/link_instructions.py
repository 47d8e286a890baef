#!/usr/bin/env python3
"""Instructions per heard frame for every form a link brings, counted by callgrind as the
inclusive cost of the link's dataArrived divided by its calls, so that builds whose
benchmarks dump no counters of their own (the raw-frame forms) are measured alike.
    tools/link_instructions.py build/bench/bremora_bench [label]
Prints one line per form: label, form, instructions per frame."""
import os
import re
import subprocess
import sys
import tempfile

FORMS = [
    "BM_HeardPacketWholePathMarkedDigipeaters",  # an AGW "U" text
    "BM_HeardPacketThirdParty",
    "BM_HeardPacketEightDigipeaters",  # the worst path form
    "BM_HeardPacketRawAgwFrame",  # direwolf's "K"
    "BM_HeardPacketRawAgwFrameWithItsText",  # "K" and its "U"
    "BM_HeardPacketKissFrame",
]


def main():
    bench = sys.argv[1]
    label = sys.argv[2] if len(sys.argv) > 2 else os.path.basename(
        os.path.dirname(os.path.dirname(os.path.abspath(bench))))
    with tempfile.TemporaryDirectory() as folder:
        # Valgrind cannot read clang's DWARF 5; counts need only the symbols.
        stripped = os.path.join(folder, "bench")
        subprocess.run(["objcopy", "--strip-debug", bench, stripped], check=True)
        for form in FORMS:
            counts = os.path.join(folder, "cg")
            subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + counts,
                            stripped, "--benchmark_filter=^" + form + "$",
                            "--benchmark_min_time=0.01"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            tree = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--tree=caller", counts],
                                  capture_output=True, text=True, check=True).stdout
            # A function's block: its callers with their call counts, then the function.
            for block in tree.split("\n\n"):
                found = re.search(r"^\s*([\d,]+) \(.*\)\s+\*\s+\S*?bremora::\S*[dD]ataArrived\(",
                                  block, re.MULTILINE)
                if found:
                    total = int(found.group(1).replace(",", ""))
                    calls = sum(int(n.replace(",", ""))
                                for n in re.findall(r"\(([\d,]+)x\)", block))
                    print(label, form, total // calls)
                    break


if __name__ == "__main__":
    main()
