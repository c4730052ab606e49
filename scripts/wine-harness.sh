#!/usr/bin/env bash
# Runs our Windows programs under Wine: the tests (through CTest, tests/harness/WineTests.cmake),
# the benchmark (scripts/bench.sh), the README's pictures (scripts/screenshots.sh) and Pellmora
# itself (scripts/run.sh).
#
# One X display per run and one Wine prefix per screen DPI, all kept in a state folder inside
# the build tree, and a desktop of two monitors beside them:
#
#   wine-harness.sh x-start      STATE        start an Xvfb on a free display
#   wine-harness.sh x-use        STATE        use $DISPLAY, the user's own display, instead
#   wine-harness.sh x-stop       STATE        stop that Xvfb (a display in use is left alone)
#   wine-harness.sh twomon-start STATE        start a Xephyr of two monitors on that display
#   wine-harness.sh twomon-stop  STATE        stop that Xephyr
#   wine-harness.sh prefix-start STATE DPI [DESKTOP]
#                                             create (or reuse) STATE/ppiDPI, start its wineserver
#   wine-harness.sh prefix-stop  STATE DPI    end every Wine process of that prefix
#   wine-harness.sh run STATE DPI LIMIT EXE [ARGS...]
#                                             run EXE in that prefix, at most LIMIT seconds (0: no
#                                             limit), and exit with its exit code
#   wine-harness.sh session STATE DPI [--on-display] [--beside COMMAND] LIMIT EXE [ARGS...]
#                                             all of the above for one program: start an Xvfb
#                                             and the prefix, run EXE as `run` does, and stop
#                                             them both however it ends (Ctrl+C included)
#
# A session's Xvfb is its own; with --on-display it uses $DISPLAY instead, and the prefix shows
# windows of their own there rather than a virtual desktop. COMMAND, a host command line run by
# bash on the same display, runs beside EXE (to take pictures of it, say): the session waits for
# both, and when either fails it ends the other and fails with that exit code. A session reports
# on starting and stopping to stderr, so that stdout is the program's.
#
# A prefix has a 1920x1080 virtual desktop for all programs (so `wine prog.exe` returns the
# program's own exit code, and every run sees the same screen); DESKTOP gives another size, or
# "none" for windows of their own on the display. Every prefix has LogPixels = DPI, no crash
# dialog, and a lingering wineserver so that a program starts in a fraction of a second.
#
# DPI "2mon" stands for the prefix STATE/2mon instead: 96 ppi, no virtual desktop, on the
# Xephyr that twomon-start started, whose two screens Xinerama joins into one desktop of two
# monitors side by side (TWOMON_SCREENS). Wine reads the monitors from Xinerama only when it
# is told not to use XRandR, which Xephyr offers for its first screen alone.
#
# Under Wine the host's root is drive Z:. An argument of `run` that is an absolute host path,
# alone or as the value of an option (--name=/path), reaches the program as that Windows path
# (Z:\path); every other argument is passed as it is.
set -uo pipefail

readonly DEFAULT_DESKTOP=1920x1080
# Room for the two screens of the Xephyr side by side as well.
readonly XVFB_SCREEN=3000x1300x24
readonly TWOMON_SCREENS=(1600x1200 1280x1024)
# Bump when the prefix settings below change, so that existing prefixes are rebuilt.
readonly PREFIX_LAYOUT=2
readonly WINE_FONTS=/usr/share/wine/fonts
readonly SERVER_LINGER=60

export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml='
export LC_ALL=C.UTF-8

say() { printf 'wine-harness: %s\n' "$*"; }
die() { printf 'wine-harness: error: %s\n' "$*" >&2; exit 2; }

need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool not found (scripts/setup-debian.sh installs it)"
  done
}

# The Windows path of host path $1.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Argument $1 as the program is to see it (see the top of this file).
wine_argument() {
  if [[ $1 == /* ]]; then
    windows_path "$1"
  elif [[ $1 =~ ^(--[^=/]+=)(/.*)$ ]]; then
    printf '%s%s' "${BASH_REMATCH[1]}" "$(windows_path "${BASH_REMATCH[2]}")"
  else
    printf '%s' "$1"
  fi
}

# Prints the last lines of a log file to stderr, for a step that failed.
show_log() {
  [[ -s $1 ]] || return 0
  printf -- '--- last lines of %s ---\n' "$1" >&2
  tail -n 40 "$1" >&2
}

# True while pid $1 is a live X server named $2, Xvfb unless told (an ended one may linger as
# a zombie for a while).
is_our_xvfb() {
  [[ ${1:-} =~ ^[0-9]+$ ]] || return 1
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  [[ $stat == "$1 (${2:-Xvfb}) "[!Z]* ]]
}

# Reads STATE/x.env (written by x-start or x-use) into DISPLAY and XVFB_PID (empty for a
# display that is not ours).
load_x() {
  local env_file=$state/x.env
  [[ -f $env_file ]] || die "no display recorded in $env_file: run the tests through ctest, which starts one"
  # shellcheck source=/dev/null
  . "$env_file"
  export DISPLAY
  if [[ -n ${XVFB_PID:-} ]] && ! is_our_xvfb "$XVFB_PID"; then
    die "the Xvfb recorded in $env_file (pid $XVFB_PID) is not running"
  fi
  [[ $name == 2mon ]] || return 0
  env_file=$state/twomon.env
  [[ -f $env_file ]] || die "no Xephyr recorded in $env_file: run the tests through ctest, which starts one"
  # shellcheck source=/dev/null
  . "$env_file"
  is_our_xvfb "$XEPHYR_PID" Xephyr || die "the Xephyr recorded in $env_file (pid $XEPHYR_PID) is not running"
  DISPLAY=$XEPHYR_DISPLAY
}

x_stop() {
  local env_file=$state/x.env
  [[ -f $env_file ]] || return 0
  local DISPLAY='' XVFB_PID=''
  # shellcheck source=/dev/null
  . "$env_file"
  if is_our_xvfb "$XVFB_PID"; then
    kill "$XVFB_PID" 2>/dev/null
    for _ in $(seq 50); do is_our_xvfb "$XVFB_PID" || break; sleep 0.1; done
    is_our_xvfb "$XVFB_PID" && kill -KILL "$XVFB_PID" 2>/dev/null
    say "stopped Xvfb $DISPLAY (pid $XVFB_PID)"
  fi
  rm -f "$env_file"
}

x_use() {
  [[ -n ${DISPLAY:-} ]] || die "no DISPLAY to use"
  mkdir -p "$state"
  x_stop # one left behind by an interrupted run
  printf 'DISPLAY=%q\nXVFB_PID=\n' "$DISPLAY" >"$state/x.env"
  say "using the display $DISPLAY"
}

# Starts X server $2 with arguments $3..., logging to $1, on the first free display number, which
# -displayfd makes it write to fd 3; sets server_pid and server_number, or dies.
server_pid='' server_number=''
start_x_server() {
  local log=$1 number_file=$state/x.display
  shift
  : >"$number_file"
  "$@" -displayfd 3 -nolisten tcp -noreset 3>"$number_file" </dev/null >"$log" 2>&1 &
  server_pid=$! server_number=''
  for _ in $(seq 200); do
    server_number=$(tr -dc 0-9 <"$number_file")
    [[ -n $server_number ]] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$number_file"
  if [[ -z $server_number ]]; then
    kill "$server_pid" 2>/dev/null
    show_log "$log"
    die "$1 did not start"
  fi
}

x_start() {
  need_tools Xvfb
  mkdir -p "$state"
  twomon_stop # one left behind by an interrupted run, on the Xvfb about to be stopped
  x_stop
  start_x_server "$state/xvfb.log" Xvfb -screen 0 "$XVFB_SCREEN"
  printf 'DISPLAY=:%s\nXVFB_PID=%s\n' "$server_number" "$server_pid" >"$state/x.env"
  say "Xvfb on :$server_number (pid $server_pid, screen $XVFB_SCREEN)"
}

twomon_stop() {
  local env_file=$state/twomon.env
  [[ -f $env_file ]] || return 0
  local XEPHYR_DISPLAY='' XEPHYR_PID=''
  # shellcheck source=/dev/null
  . "$env_file"
  if is_our_xvfb "$XEPHYR_PID" Xephyr; then
    kill "$XEPHYR_PID" 2>/dev/null
    for _ in $(seq 50); do is_our_xvfb "$XEPHYR_PID" Xephyr || break; sleep 0.1; done
    is_our_xvfb "$XEPHYR_PID" Xephyr && kill -KILL "$XEPHYR_PID" 2>/dev/null
    say "stopped Xephyr $XEPHYR_DISPLAY (pid $XEPHYR_PID)"
  fi
  rm -f "$env_file"
}

# A Xephyr on the Xvfb with one screen per monitor, which Xinerama joins side by side, the first
# screen the primary monitor.
twomon_start() {
  need_tools Xephyr
  load_x
  twomon_stop # one left behind by an interrupted run
  local screens=() size
  for size in "${TWOMON_SCREENS[@]}"; do
    screens+=(-screen "$size")
  done
  start_x_server "$state/xephyr.log" Xephyr "${screens[@]}" +xinerama
  printf 'XEPHYR_DISPLAY=:%s\nXEPHYR_PID=%s\n' "$server_number" "$server_pid" >"$state/twomon.env"
  say "Xephyr on :$server_number (pid $server_pid, screens ${TWOMON_SCREENS[*]}, on $DISPLAY)"
}

# The settings a prefix is made with; a prefix whose stamp differs is made anew.
prefix_stamp() {
  local monitors=''
  [[ $name == 2mon ]] && monitors=' xrandr=N'
  printf '%s dpi=%s desktop=%s layout=%s%s\n' "$(wine --version 2>/dev/null)" "$dpi" "$desktop" \
    "$PREFIX_LAYOUT" "$monitors"
}

prefix_create() {
  local log=$1 started=$SECONDS
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wine wineboot --init </dev/null >>"$log" 2>&1 || { show_log "$log"; die "wineboot failed for $WINEPREFIX"; }
  # Debian's Wine does not find its own fonts (Tahoma, Marlett for the caption buttons, ...)
  # by itself: without them text falls back to whatever fontconfig offers on this machine.
  if [[ -d $WINE_FONTS ]]; then
    cp "$WINE_FONTS"/* "$WINEPREFIX/drive_c/windows/Fonts/" || die "could not copy Wine's fonts"
  fi

  local reg_file=$WINEPREFIX/pellmora-settings.reg
  {
    echo REGEDIT4
    if [[ $desktop != none ]]; then
      cat <<EOF

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"Default"="$desktop"
EOF
    fi
    if [[ $name == 2mon ]]; then
      cat <<EOF

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"UseXRandR"="N"
EOF
    fi
    cat <<EOF

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$(printf '%08x' "$dpi")

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000
EOF
  } >"$reg_file"
  wine reg import "$(windows_path "$reg_file")" </dev/null >>"$log" 2>&1 ||
    { show_log "$log"; die "could not write the settings of $WINEPREFIX"; }
  # Stop the prefix's server so that the registry is on disk and read afresh.
  wineserver -k >>"$log" 2>&1
  wineserver -w >>"$log" 2>&1
  prefix_stamp >"$WINEPREFIX/.pellmora-stamp"
  say "created $WINEPREFIX in $((SECONDS - started)) s"
}

prefix_start() {
  need_tools wine wineserver
  load_x
  local log=$state/$name.log
  : >"$log"
  # End whatever an interrupted run left in this prefix (its server speaks the old display).
  if [[ -d $WINEPREFIX ]]; then
    wineserver -k >>"$log" 2>&1
    wineserver -w >>"$log" 2>&1
  fi
  if [[ -f $WINEPREFIX/.pellmora-stamp && $(cat "$WINEPREFIX/.pellmora-stamp") == "$(prefix_stamp)" ]]; then
    say "reusing $WINEPREFIX"
  else
    prefix_create "$log"
  fi
  server_start "$log"
  # Start the prefix's services now rather than in the first test, and check the DPI took.
  local query
  query=$(wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels </dev/null 2>>"$log" | tr -d '\r')
  if ! grep -Eqi "LogPixels[[:space:]]+REG_DWORD[[:space:]]+0x0*$(printf '%x' "$dpi")\$" <<<"$query"; then
    printf '%s\n' "$query" >>"$log"
    show_log "$log"
    die "LogPixels of $WINEPREFIX is not $dpi"
  fi
  say "prefix $name ready (LogPixels $dpi, desktop $desktop, $DISPLAY)"
}

# A wineserver that, with the prefix's services, stays up between two tests, so that a test
# starts in a fraction of a second instead of one or two. It ends by itself once no program
# has run for SERVER_LINGER seconds, so that a run killed before its cleanup leaves nothing
# behind for long. Its own output goes to the log: it must not hold CTest's pipe open.
server_start() {
  wineserver -p"$SERVER_LINGER" </dev/null >>"$1" 2>&1 ||
    { show_log "$1"; die "wineserver did not start for $WINEPREFIX"; }
}

prefix_stop() {
  [[ -d $WINEPREFIX ]] || return 0
  command -v wineserver >/dev/null 2>&1 || return 0
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  say "stopped the Wine processes of $WINEPREFIX"
}

run() {
  (($# >= 2)) || die "usage: run STATE DPI LIMIT EXE [ARGS...]"
  local limit=$1 exe=$2
  shift 2
  [[ $limit =~ ^[0-9]+$ ]] || die "bad time limit '$limit'"
  [[ -f $exe ]] || die "$exe does not exist"
  need_tools wine timeout
  load_x
  [[ -f $WINEPREFIX/.pellmora-stamp ]] ||
    die "$WINEPREFIX is not set up: run the tests through ctest, which sets it up"
  export PELLMORA_TEST_DPI=$dpi
  # How many monitors the program is to see: the checks of the environment compare.
  if [[ $name == 2mon ]]; then
    export PELLMORA_TEST_MONITORS=2
  else
    export PELLMORA_TEST_MONITORS=1
  fi
  # A test registered with a LOCALE of its own runs in it (tests/harness/WineTests.cmake).
  if [[ -n ${PELLMORA_WINE_LOCALE:-} ]]; then
    export LC_ALL=$PELLMORA_WINE_LOCALE LANG=$PELLMORA_WINE_LOCALE
  fi

  local arguments=() argument
  for argument in "$@"; do
    arguments+=("$(wine_argument "$argument")")
  done

  # The program writes to a file, not to CTest's pipe: Wine processes that the program
  # starts (the desktop's explorer.exe) outlive it and would keep that pipe open.
  local out
  out=$(mktemp "$state/$name.run.XXXXXX") || die "cannot create a file in $state"
  timeout --kill-after=10 "$limit" wine "$exe" "${arguments[@]}" </dev/null >"$out" 2>&1 &
  local pid=$!
  tail -n +1 -s 0.1 -f --pid="$pid" "$out" &
  local tail_pid=$!
  wait "$pid"
  local rc=$?
  wait "$tail_pid"
  rm -f "$out"

  if ((rc == 124 || rc == 137)); then
    say "$(basename "$exe") ran past $limit s and was stopped; restarting the prefix's Wine processes"
    local log=$state/$name.log
    wineserver -k >>"$log" 2>&1
    wineserver -w >>"$log" 2>&1
    server_start "$log"
  elif ((rc != 0)); then
    say "$(basename "$exe") exited with code $rc"
  fi
  return "$rc"
}

# The `session` command (see the top of this file). Its traps stop everything it started, whether
# the program ends, fails, or the session is interrupted.
session() {
  dpi=${1:-}
  [[ $dpi =~ ^[1-9][0-9]*$ ]] || die "bad DPI '$dpi'"
  shift
  name=ppi$dpi
  export WINEPREFIX=$state/$name
  local on_display=0 beside=''
  while [[ ${1:-} == --* ]]; do
    case $1 in
      --on-display) on_display=1 ;;
      --beside)
        (($# >= 2)) || die "--beside needs a command"
        beside=$2
        shift
        ;;
      *) die "unknown option '$1'" ;;
    esac
    shift
  done
  (($# >= 2)) || die "usage: session STATE DPI [--on-display] [--beside COMMAND] LIMIT EXE [ARGS...]"

  session_program='' session_beside=''
  trap session_end EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
  if ((on_display)); then
    x_use >&2
    desktop=none
  else
    x_start >&2
    desktop=$DEFAULT_DESKTOP
  fi
  prefix_start >&2

  if [[ -z $beside ]]; then
    run "$@"
    return
  fi
  run "$@" &
  session_program=$!
  bash -c "$beside" &
  session_beside=$!
  local ended status
  wait -n -p ended "$session_program" "$session_beside"
  status=$?
  if [[ $ended == "$session_beside" ]]; then
    session_beside=''
    ((status == 0)) || { say "$beside failed (exit code $status)" >&2; return "$status"; }
    wait "$session_program"
    status=$?
    session_program=''
  else
    session_program=''
    ((status == 0)) || return "$status"
    wait "$session_beside"
    status=$?
    session_beside=''
    ((status == 0)) || say "$beside failed (exit code $status)" >&2
  fi
  return "$status"
}

# Ends whatever of the session still runs, then its prefix and its display; keeps the exit code.
session_end() {
  local status=$?
  [[ -n $session_beside ]] && kill "$session_beside" 2>/dev/null
  prefix_stop >&2
  [[ -n $session_program ]] && wait "$session_program" 2>/dev/null
  rm -f "$state/$name".run.* # the output of a `run` cut short
  x_stop >&2
  exit "$status"
}

main() {
  (($# >= 2)) || die "usage: $0 x-start|x-use|x-stop|twomon-start|twomon-stop|prefix-start|prefix-stop|run|session STATE [DPI ...]"
  local command=$1
  state=$(realpath -m "$2")
  shift 2
  name=''
  case $command in
    x-start) x_start ;;
    x-use) x_use ;;
    x-stop) x_stop ;;
    twomon-start) twomon_start ;;
    twomon-stop) twomon_stop ;;
    session) session "$@" ;;
    prefix-start | prefix-stop | run)
      dpi=${1:-}
      if [[ $dpi == 2mon ]]; then
        name=2mon dpi=96
      else
        [[ $dpi =~ ^[1-9][0-9]*$ ]] || die "bad DPI '$dpi'"
        name=ppi$dpi
      fi
      shift
      export WINEPREFIX=$state/$name
      case $command in
        prefix-start)
          desktop=${1:-$DEFAULT_DESKTOP}
          [[ $name == 2mon ]] && desktop=none
          [[ $desktop == none || $desktop =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || die "bad desktop '$desktop'"
          prefix_start
          ;;
        prefix-stop) prefix_stop ;;
        run) run "$@" ;;
      esac
      ;;
    *) die "unknown command '$command'" ;;
  esac
}

main "$@"
