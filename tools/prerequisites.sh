#!/usr/bin/env bash
# Makes sure what a build step needs is on the machine, and installs what is
# missing on Debian or Ubuntu (apt-get, as root or through sudo). Elsewhere it
# names what to install and stops.
#   tools/prerequisites.sh build   the programs: cmake, a C++17 compiler, make
#   tools/prerequisites.sh demo    and Python 3 for the display simulator, clear
#   tools/prerequisites.sh test    and GoogleTest; man, readelf, tmux,
#                                  strace and chromium, with which the tests
#                                  read the installed manual pages and
#                                  programs, split the demo's window, look at
#                                  a run's system calls and render a
#                                  crossdating report to a picture
set -euo pipefail

level=${1:-build}
case "$level" in
  build|demo|test) ;;
  *) echo "usage: $0 build|demo|test" >&2; exit 2 ;;
esac

have() { command -v "$1" >/dev/null 2>&1; }
have_gtest() {
  local dir
  for dir in /usr/include /usr/local/include /opt/homebrew/include; do
    [ -f "$dir/gtest/gtest.h" ] && return 0
  done
  return 1
}

# Each missing piece as "Debian package:Homebrew or Xcode name".
missing=()
have cmake || missing+=("cmake:cmake (Homebrew)")
have c++ || have g++ || missing+=("g++:the Xcode command line tools (xcode-select --install)")
have make || missing+=("make:the Xcode command line tools (xcode-select --install)")
if [ "$level" != build ]; then
  have python3 || missing+=("python3:python (Homebrew)")
  have clear || missing+=("ncurses-bin:ncurses (Homebrew)")
fi
if [ "$level" = test ]; then
  have_gtest || missing+=("libgtest-dev:googletest (Homebrew)")
  { have man && have nroff; } || missing+=("man-db:man (part of macOS)")
  have readelf || missing+=("binutils:binutils (Homebrew)")
  have tmux || missing+=("tmux:tmux (Homebrew)")
  have strace || missing+=("strace:nothing: the traced tests run on Linux only")
  { have chromium || have chromium-browser; } || missing+=("chromium:chromium (Homebrew, --cask), its chromium on the PATH")
fi
[ ${#missing[@]} -eq 0 ] && exit 0

debian=() other=()
for entry in "${missing[@]}"; do
  debian+=("${entry%%:*}")
  other+=("${entry#*:}")
done

if [ "$(uname -s)" = Darwin ]; then
  echo "prerequisites: missing for '$level'; please install:" >&2
  printf '  %s\n' "${other[@]}" | sort -u >&2
  exit 1
fi
if ! have apt-get; then
  echo "prerequisites: missing for '$level': ${debian[*]} (Debian package names);" \
       "install them with your system's package manager" >&2
  exit 1
fi

if [ "$(id -u)" = 0 ]; then
  sudo=()
elif have sudo; then
  sudo=(sudo)
else
  echo "prerequisites: missing for '$level': ${debian[*]};" \
       "run as root: apt-get install ${debian[*]}" >&2
  exit 1
fi
echo "prerequisites: installing ${debian[*]} with apt-get" >&2
${sudo[@]+"${sudo[@]}"} apt-get update
${sudo[@]+"${sudo[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${debian[@]}"
