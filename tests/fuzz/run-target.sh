#!/usr/bin/env bash
# Runs one fuzz target: each input of its corpus in the sources once, as regression cases, then
# libFuzzer for a bounded time, from a copy of those inputs in a work folder that is emptied first
# (what it finds goes there, never into the sources). A failure prints the input, in hexadecimal
# and escaped as a C++ string, and the command that reproduces it. The last line sums the run up;
# scripts/fuzz.sh collects those lines.
#
#   run-target.sh <name> <fuzzer> <work-folder> <seconds>
#
# <name> picks the corpus, corpus/<name>, and the dictionary, dict/<name>.dict, when there is one.
# FUZZ_SEED (default 1) is libFuzzer's seed: a fixed one makes a run repeatable.
set -euo pipefail

if (($# != 4)); then
  echo "usage: $0 <name> <fuzzer> <work-folder> <seconds>" >&2
  exit 2
fi
name=$1 fuzzer=$2 work=$3 seconds=$4
here=$(cd "$(dirname "$0")" && pwd)
seeds=$here/corpus/$name
dict=$here/dict/$name.dict

if [[ ! -x $fuzzer ]]; then
  echo "fuzz.$name: $fuzzer is not built" >&2
  exit 1
fi
shopt -s nullglob
inputs=("$seeds"/*)
if ((${#inputs[@]} == 0)); then
  echo "fuzz.$name: no inputs in $seeds" >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
options=(-seed="${FUZZ_SEED:-1}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
  -artifact_prefix="$work/artifacts/")
if [[ -f $dict ]]; then
  options+=(-dict="$dict")
fi

# The input in hexadecimal and as a C++ string literal, ready for a table test.
show_input() {
  echo "input: $1 ($(stat -c %s "$1") bytes)"
  echo "hex:"
  od -An -tx1 -v "$1"
  echo "escaped:"
  python3 - "$1" <<'PY'
import sys
out, after_hex = [], False
for byte in open(sys.argv[1], 'rb').read():
    c = chr(byte)
    if after_hex and c in '0123456789abcdefABCDEF':
        out.append('" "')  # a \x escape would swallow the digit
    after_hex = False
    if c in '"\\':
        out.append('\\' + c)
    elif c in '\t\n\r':
        out.append({'\t': '\\t', '\n': '\\n', '\r': '\\r'}[c])
    elif 0x20 <= byte < 0x7F:
        out.append(c)
    else:
        out.append('\\x%02X' % byte)
        after_hex = True
print('"' + ''.join(out) + '"')
PY
}

# Shows every input libFuzzer kept as a finding, and how to reproduce and keep it.
report_findings() {
  local found=("$work"/artifacts/*) artifact
  if ((${#found[@]} == 0)); then
    echo "fuzz.$name: the fuzzer failed without keeping an input (see its output above)"
    return
  fi
  for artifact in "${found[@]}"; do
    echo
    show_input "$artifact"
    echo "reproduce: $fuzzer $artifact"
    echo "keep it:   cp $artifact $seeds/<what-it-found>"
  done
}

# 1. The corpus, each input once: every input that ever failed is there.
if ! "$fuzzer" "${options[@]}" "${inputs[@]}" >"$work/corpus.log" 2>&1; then
  tail -n 40 "$work/corpus.log"
  failed=$(sed -n 's/^Running: //p' "$work/corpus.log" | tail -n 1)
  echo
  echo "fuzz.$name: FAILED on its corpus input ${failed#"$seeds"/}"
  show_input "$failed"
  echo "reproduce: $fuzzer $failed"
  echo "fuzz.$name: seconds=0 runs=${#inputs[@]} exec/s=? cov=? ft=? corpus=${#inputs[@]} findings=1"
  exit 1
fi

# 2. Fuzzing from the corpus, for the time given.
cp "${inputs[@]}" "$work/corpus/"
status=0
"$fuzzer" "${options[@]}" -max_total_time="$seconds" "$work/corpus" >"$work/fuzz.log" 2>&1 ||
  status=$?

final_stat() { sed -n "s/^stat::$1: *//p" "$work/fuzz.log" | tail -n 1; }
runs=$(final_stat number_of_executed_units)
rate=$(final_stat average_exec_per_sec)
last=$(grep -E '^#[0-9]+.*cov: [0-9]+ ft: [0-9]+' "$work/fuzz.log" | tail -n 1 || true)
cov=$(sed -nE 's/.*cov: ([0-9]+).*/\1/p' <<<"$last")
ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
corpus=$(find "$work/corpus" -type f | wc -l)
findings=$(find "$work/artifacts" -type f | wc -l)

if ((status != 0 || findings > 0)); then
  tail -n 60 "$work/fuzz.log"
  echo
  echo "fuzz.$name: FAILED while fuzzing (exit $status); full output in $work/fuzz.log"
  report_findings
fi
echo "fuzz.$name: seconds=$seconds runs=${runs:-?} exec/s=${rate:-?} cov=${cov:-?} ft=${ft:-?}" \
  "corpus=$corpus findings=$findings"
((status == 0 && findings == 0))
