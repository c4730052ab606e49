#!/usr/bin/env bash
# Builds Pellmora and its tests (release preset, build/release) and runs every test under
# Wine. Arguments, if any, go to ctest instead, e.g. `scripts/test.sh -R core`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh
if (($# == 0)); then
  cmake --workflow --preset test
else
  cmake --preset release
  cmake --build --preset release
  ctest --preset release "$@"
fi
