#!/usr/bin/env bash
# Builds the benchmark (release, in build/bench) and runs it under Wine on an Xvfb of its own,
# in a Wine prefix of its own (build/bench/wine), then stops both. Prints one table: refresh
# speed, start-up time, memory and GUI objects, executable size. See bench/README.md.
# Arguments go to the benchmark program, e.g. `scripts/bench.sh --quick --only refresh`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

build=$root/build/bench
state=$build/wine
harness=$root/scripts/wine-harness.sh
readonly dpi=96
readonly limit=1800

scripts/setup-debian.sh
cmake --no-warn-unused-cli -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPELLMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target pellmora_bench

pellmora=$build/Pellmora.exe
stripped=$build/bench/Pellmora.stripped.exe
x86_64-w64-mingw32-strip -o "$stripped" "$pellmora"

stop() {
  bash "$harness" prefix-stop "$state" "$dpi" >/dev/null || true
  bash "$harness" x-stop "$state" >/dev/null || true
}
trap stop EXIT
bash "$harness" x-start "$state" >/dev/null
bash "$harness" prefix-start "$state" "$dpi" >/dev/null

echo "Pellmora benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')"
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(wine --version 2>/dev/null), Xvfb virtual desktop 1920x1080 at $dpi dpi"
bash "$harness" run "$state" "$dpi" "$limit" "$build/bench/pellmora_bench.exe" \
  --pellmora "$pellmora" --stripped "$stripped" "$@"
