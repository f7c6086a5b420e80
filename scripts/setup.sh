#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   scripts/setup.sh play   installs what is missing, builds, starts the game
#   scripts/setup.sh test   installs what is missing, builds, runs every test
#                           (the page's browser tests among them)
#   scripts/setup.sh web    installs what is missing, builds the web page into
#                           build-web/ and serves it on 127.0.0.1
#   scripts/setup.sh web --no-serve   the same without serving
# As root it installs through apt-get; otherwise it prints the one apt-get
# line to run and stops.
set -euo pipefail

mode=${1:-}
case "$mode" in
  play|test|web) ;;
  *) echo "usage: scripts/setup.sh play|test|web [--no-serve]" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TRYLINE_BUILD_DIR:-$root/build}
web=${TRYLINE_WEB_BUILD_DIR:-$root/build-web}

packages=(build-essential cmake pkg-config libsdl2-dev libstb-dev libinih-dev
          googletest libgtest-dev libbenchmark-dev fonts-bebas-neue fonts-cabinsketch)
# The fuzz harnesses the tests run need clang and its libFuzzer runtime.
if [ "$mode" = test ]; then packages+=(clang libclang-rt-14-dev); fi
if [ "$mode" != play ]; then
  # The page: Emscripten and the source of SDL to build it with, Node to serve it.
  packages+=(emscripten dpkg-dev)
  command -v node >/dev/null || packages+=(nodejs)
fi
if [ "$mode" = test ]; then
  # A browser to play it in, and npm for the library that drives it.
  packages+=(chromium)
  command -v npm >/dev/null || packages+=(npm)
fi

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

# SDL's source comes from Debian's source packages; a machine that lists only
# binary packages gets a deb-src entry for bookworm beside its deb entries.
ensure_deb_src() {
  # grep on the files themselves: under pipefail a cat of a missing file
  # would hide a match and add the entries again on every run.
  if grep -qsE '^(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list \
       /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; then
    return
  fi
  local line='deb-src http://deb.debian.org/debian bookworm main'
  if [ "$(id -u)" -ne 0 ]; then
    echo "SDL's source for the web page comes from Debian's source packages. Run this, then try again:"
    echo "  echo '$line' | sudo tee /etc/apt/sources.list.d/tryline-deb-src.list && sudo apt-get update"
    exit 1
  fi
  echo "Adding deb-src entries for Debian's source packages"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # The machine's own mirrors, as source entries.
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      > /etc/apt/sources.list.d/tryline-deb-src.sources
  else
    echo "$line" > /etc/apt/sources.list.d/tryline-deb-src.list
  fi
  apt-get update -qq
}

# SDL 2.26.5 built with emcc once per build folder: Debian's Emscripten has no
# ports and a frozen cache, so -sUSE_SDL=2 cannot work offline.
build_web_sdl() {
  local dir="$web/sdl2"
  [ -f "$dir/install/lib/libSDL2.a" ] && return
  ensure_deb_src
  echo "Building SDL2 for the web (once per build folder)"
  rm -rf "$dir/src" "$dir/build"
  mkdir -p "$dir/src"
  (cd "$dir/src" && apt-get source --download-only -qq libsdl2 2>&1 | grep -v 'unsandboxed' || true)
  local tarball
  tarball=$(ls "$dir"/src/libsdl2_*.orig.tar.gz 2>/dev/null | head -n1)
  if [ -z "$tarball" ]; then
    echo "apt-get source libsdl2 fetched nothing; check the deb-src entries" >&2
    exit 1
  fi
  case "$tarball" in
    *libsdl2_2.26.5*) ;;
    *) echo "warning: $(basename "$tarball") is not SDL 2.26.5, the desktop's version" >&2 ;;
  esac
  tar -xzf "$tarball" -C "$dir/src"
  local srcdir
  srcdir=$(find "$dir/src" -maxdepth 1 -type d -name 'SDL2-*' | head -n1)
  emcmake cmake -S "$srcdir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_THREADS=OFF -DCMAKE_INSTALL_PREFIX="$dir/install" >"$dir/configure.log"
  cmake --build "$dir/build" -j"$jobs" >"$dir/build.log"
  cmake --install "$dir/build" >/dev/null
}

build_web() {
  # Debian's emcc runs its JavaScript tools with node and Debian's acorn,
  # which a Node.js from elsewhere does not look for by itself.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  build_web_sdl
  emcmake cmake -S "$root" -B "$web" -DCMAKE_BUILD_TYPE=Release -DTRYLINE_WEB_SDL="$web/sdl2/install" >/dev/null
  cmake --build "$web" -j"$jobs"
}

# playwright-core from npm, at the version package-lock.json names.
web_test_tools() {
  local dir="$root/tests/web" want have
  want=$(node -p "require('$dir/package-lock.json').packages['node_modules/playwright-core'].version")
  have=$(node -p "require('$dir/node_modules/playwright-core/package.json').version" 2>/dev/null || true)
  [ "$want" = "$have" ] || (cd "$dir" && npm ci --no-audit --no-fund)
}

if [ "$mode" = web ]; then
  build_web
  if [ "${2:-}" = --no-serve ]; then
    echo "The page is built: $web/index.html"
    exit 0
  fi
  exec node "$root/tests/web/serve.mjs" "$web" "${TRYLINE_WEB_PORT:-8080}"
fi

# A test build (what CI runs) treats every warning as an error.
werror=OFF
[ "$mode" = test ] && werror=ON
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRYLINE_WERROR=$werror >/dev/null
cmake --build "$build" -j"$jobs"

if [ "$mode" = play ]; then
  exec "$build/tryline" "${@:2}"
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
status=0
(cd "$build" && ctest --output-on-failure -j"$jobs") || status=1
# Then every fuzz harness for a few seconds (skipped, with a line, without clang).
TRYLINE_FUZZ_BUILD_DIR=${TRYLINE_FUZZ_BUILD_DIR:-$build-fuzz} "$root/fuzz/run.sh" || status=1
# The page, built and played in a real headless Chromium.
build_web
web_test_tools
TRYLINE_WEB_DIR="$web" node --test --test-concurrency=1 "$root"/tests/web/*.test.mjs || status=1
exit $status
