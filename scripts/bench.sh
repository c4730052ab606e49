#!/usr/bin/env bash
# Builds the benchmark (preset bench, in build/bench) and runs it in a session of the Wine
# harness: on an Xvfb of its own, in a Wine prefix of its own (build/bench/wine), both stopped at
# the end. Prints one table: refresh speed, start-up time, memory and GUI objects, executable
# size, restore, --wait and the keeper. See bench/README.md.
# Arguments go to the benchmark program, e.g. `scripts/bench.sh --quick --only refresh`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/setup-debian.sh
cmake --preset bench >/dev/null
cmake --build --preset bench

build=$root/build/bench
# Half an hour for a whole run, and as many more minutes as the keeper is asked to keep.
limit=1800
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  if [[ ${args[i]} == --keeper-minutes && ${args[i + 1]} =~ ^[0-9]+$ ]]; then
    limit=$((1800 + 60 * 10#${args[i + 1]}))
  fi
done
echo "Pellmora benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')"
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(wine --version 2>/dev/null), Xvfb virtual desktop 1920x1080 at 96 dpi"
exec bash scripts/wine-harness.sh session "$build/wine" 96 "$limit" "$build/bench/pellmora_bench.exe" \
  --pellmora "$build/Pellmora.exe" --console "$build/Pellmora.com" --stripped "$build/bench/Pellmora.stripped.exe" "$@"
