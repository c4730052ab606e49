#!/usr/bin/env bash
# Fuzzes the platform-free core's readers for longer than the tests do: builds the fuzz targets
# (tests/fuzz) natively with clang into build/fuzz, then runs each for <seconds> (default 600), one
# after another, from its corpus and a fixed seed (FUZZ_SEED, default 1). Prints for each target
# its executions, its coverage (cov and ft, libFuzzer's final figures), the corpus it grew and
# what it found, with the input and the command to reproduce it; fails when anything was found.
# Each target's inputs, findings and log stay in build/fuzz/run/<target> until the next run.
# Targets named after the seconds are the only ones run.
#
#   scripts/fuzz.sh [seconds [target...]]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
if [[ ! $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds per target [target...]]" >&2
  exit 2
fi
shift $(($# > 0 ? 1 : 0))

scripts/setup-debian.sh
build=build/fuzz
cmake -S tests/fuzz/host -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --parallel 2

commit=$(git rev-parse --short HEAD 2>/dev/null || echo "?")
if ! git diff --quiet HEAD -- 2>/dev/null; then
  commit+=" (with changes)"
fi
mapfile -t targets <"$build/fuzz_targets.txt"
if (($# > 0)); then
  for target in "$@"; do
    if ! printf '%s\n' "${targets[@]}" | grep -qxF -- "$target"; then
      echo "fuzz: no target $target; there are ${targets[*]}" >&2
      exit 2
    fi
  done
  targets=("$@")
fi
echo "fuzz: ${#targets[@]} targets, $seconds s each, seed ${FUZZ_SEED:-1}, commit $commit," \
  "started $(date -u '+%Y-%m-%d %H:%M UTC')"

summaries=()
failed=0
for target in "${targets[@]}"; do
  log=$build/$target.log
  status=0
  tests/fuzz/run-target.sh "$target" "$build/${target}_fuzz" "$build/run/$target" "$seconds" \
    >"$log" 2>&1 || status=$?
  if ((status != 0)); then
    cat "$log"
    failed=1
  fi
  summaries+=("$(tail -n 1 "$log")")
  echo "${summaries[-1]}"
done

# One row per target, from the summary line run-target.sh ends with.
echo
echo "fuzz: finished $(date -u '+%Y-%m-%d %H:%M UTC'), commit $commit, $seconds s per target"
printf '%-14s %12s %8s %6s %7s %7s %9s\n' target executions exec/s cov ft corpus findings
for line in "${summaries[@]}"; do
  declare -A field=()
  read -ra pairs <<<"${line#*: }"
  for pair in "${pairs[@]}"; do
    field[${pair%%=*}]=${pair#*=}
  done
  name=${line%%:*}
  printf '%-14s %12s %8s %6s %7s %7s %9s\n' "${name#fuzz.}" "${field[runs]:-?}" \
    "${field[exec/s]:-?}" "${field[cov]:-?}" "${field[ft]:-?}" "${field[corpus]:-?}" \
    "${field[findings]:-?}"
  unset field
done
exit "$failed"
