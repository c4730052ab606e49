#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build Pellmora, run it under Wine and run its
# tests. Asks apt only when something is missing; uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake make                 # build
  g++-mingw-w64-x86-64-win32 # cross-compiler for 64-bit Windows (win32 thread model)
  binutils-mingw-w64-x86-64  # its objdump, which the tests read the executable's imports with
  lld                        # the linker (cmake/mingw-w64-x86_64.cmake says why)
  googletest                 # GoogleTest sources, built with the tests
  g++ libgtest-dev           # the platform-free core's tests, built for Linux as well,
  libasan8 libubsan1         #   and once more with AddressSanitizer and UBSan
  clang libclang-rt-14-dev   # the core's readers fuzzed with libFuzzer (tests/fuzz): clang only
                             #   recommends the runtime that holds libFuzzer and its sanitizers
  wine wine64                # runs the program and its tests
  xvfb xauth                 # a display for Wine when there is none
  xserver-xephyr             # a desktop of two monitors for Wine, on that display
  python3                    # checks that the committed icon matches its generator
  clang-format               # checks that the sources are formatted
  locales                    # the Japanese locale one test runs Wine in
)
# A script that needs more names it: scripts/setup-debian.sh imagemagick
packages+=("$@")

sudo=()
if ((EUID != 0)); then
  sudo=(sudo)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} > 0)); then
  echo "setup-debian: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q "${missing[@]}"
fi

# Wine takes its code pages from the locale it runs in; one test runs it in this one.
if ! locale -a 2>/dev/null | grep -qx 'ja_JP.utf8'; then
  echo "setup-debian: generating the locale ja_JP.UTF-8"
  "${sudo[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
