#!/usr/bin/env bash
# Builds Pellmora (release preset) and starts it under Wine, on $DISPLAY, or on an Xvfb of
# its own when there is no display. Wine runs in a prefix of its own inside the build tree
# (build/release/wine/run) with Wine's default settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/setup-debian.sh
cmake --preset release
cmake --build --preset release --target Pellmora

export WINEPREFIX=$root/build/release/wine/run
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml='

xvfb_pid=''
stop() {
  wineserver -k 2>/dev/null || true
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
trap stop EXIT

if [[ -z ${DISPLAY:-} ]]; then
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$number_file" </dev/null >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s $number_file ]] && break
    sleep 0.1
  done
  number=$(tr -dc 0-9 <"$number_file")
  rm -f "$number_file"
  [[ -n $number ]] || { echo "run: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$number
  echo "run: no DISPLAY set, so Pellmora runs on an Xvfb of its own, $DISPLAY (pid $xvfb_pid)."
  echo "run: look at it with: DISPLAY=$DISPLAY import -window root shot.png; stop it with Ctrl+C."
fi

if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "run: creating the Wine prefix $WINEPREFIX (once, takes a little while)"
  mkdir -p "$WINEPREFIX"
  wine wineboot --init </dev/null >/dev/null 2>&1
  # Debian's Wine does not find its own fonts by itself.
  if [[ -d /usr/share/wine/fonts ]]; then
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  wineserver -w
fi

echo "run: starting build/release/src/Pellmora.exe"
status=0
if [[ -n $xvfb_pid ]]; then
  # A bare X server has no window manager to draw frames: Wine's virtual desktop does.
  wine explorer /desktop=Pellmora,1920x1080 "$root/build/release/src/Pellmora.exe" || status=$?
else
  wine "$root/build/release/src/Pellmora.exe" || status=$?
fi
exit "$status"
