#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   scripts/setup.sh play   installs what is missing, builds, starts the game
#   scripts/setup.sh test   installs what is missing, builds, runs every test
# As root it installs through apt-get; otherwise it prints the one apt-get
# line to run and stops.
set -euo pipefail

mode=${1:-}
case "$mode" in
  play|test) ;;
  *) echo "usage: scripts/setup.sh play|test" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRYLINE_BUILD_DIR:-$root/build}

packages=(build-essential cmake pkg-config libsdl2-dev libstb-dev libinih-dev
          googletest libgtest-dev libbenchmark-dev fonts-bebas-neue fonts-cabinsketch)
# The fuzz harnesses the tests run need clang and its libFuzzer runtime.
if [ "$mode" = test ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  else
    echo "Some packages are missing. Run this, then try again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
# A test build (what CI runs) treats every warning as an error.
werror=OFF
[ "$mode" = test ] && werror=ON
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRYLINE_WERROR=$werror >/dev/null
cmake --build "$build" -j"$jobs"

if [ "$mode" = play ]; then
  exec "$build/tryline" "${@:2}"
else
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
  status=0
  (cd "$build" && ctest --output-on-failure -j"$jobs") || status=1
  # Then every fuzz harness for a few seconds (skipped, with a line, without clang).
  TRYLINE_FUZZ_BUILD_DIR=${TRYLINE_FUZZ_BUILD_DIR:-$build-fuzz} "$root/fuzz/run.sh" || status=1
  exit $status
fi
