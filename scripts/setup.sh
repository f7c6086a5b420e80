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
#
# The test command runs its phases side by side, each with its own log under
# build/logs/, and ends with one line a phase and its time:
#   build   the desktop game and its tests        ctest   the desktop tests
#   fuzz    the libFuzzer harnesses (clang)       tsan    the threaded code under ThreadSanitizer
#   asan    the desktop tests under AddressSanitizer and UBSan (the soak matches left out)
#   web     the page built with emcc              browser the page played in headless Chromium
#   format  every source against .clang-format (scripts/check_format.sh, clang-format 14)
# SDL for the web is built once per machine, in ${XDG_CACHE_HOME:-~/.cache}/tryline,
# and ccache (when present) keeps compiled objects from one clone to the next.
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
          googletest libgtest-dev libbenchmark-dev fonts-bebas-neue fonts-cabinsketch ccache)
# The fuzz harnesses the tests run need clang and its libFuzzer runtime; the
# format check needs clang-format 14.
if [ "$mode" = test ]; then packages+=(clang libclang-rt-14-dev clang-format-14); fi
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

jobs=${TRYLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}
export TRYLINE_JOBS=$jobs

# ccache keeps objects across clones: paths are taken relative to the
# checkout, and the folder a build runs in is left out of the hash.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cache=${TRYLINE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tryline}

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

# SDL built with emcc once per machine: Debian's Emscripten has no ports and a
# frozen cache, so -sUSE_SDL=2 cannot work offline. Its folder is named after
# the desktop's SDL version, Emscripten's version and the flags, and is used
# only when its stamp (the checksums of what it holds) checks out.
web_sdl_flags=(-DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF)
web_sdl_dir() {
  local sdl emcc flags
  sdl=$(dpkg-query -W -f='${Version}' libsdl2-dev)
  emcc=$(emcc --version 2>/dev/null | head -n1 | grep -oE '[0-9]+\.[0-9]+\.[0-9]+' | head -n1)
  flags=$(printf '%s\n' "${web_sdl_flags[@]}" | sha256sum | cut -c1-12)
  echo "$cache/sdl2-web/$(echo "sdl-${sdl}_emcc-${emcc:-unknown}_$flags" | tr -c 'A-Za-z0-9._\n-' '_')"
}
web_sdl_whole() {
  [ -f "$1/stamp" ] && (cd "$1" && sha256sum --quiet --strict -c stamp) >/dev/null 2>&1
}
build_web_sdl() {
  local dir tmp version tarball srcdir
  dir=$(web_sdl_dir)
  if web_sdl_whole "$dir"; then echo "SDL2 for the web: $dir"; return; fi
  ensure_deb_src
  echo "Building SDL2 for the web into $dir (once per machine)"
  mkdir -p "$cache/sdl2-web"
  tmp=$(mktemp -d "$cache/sdl2-web/.building.XXXXXX")
  mkdir -p "$tmp/src"
  # The desktop's own version where the archive still has it.
  version=$(dpkg-query -W -f='${Version}' libsdl2-dev)
  (cd "$tmp/src" && { apt-get source --download-only -qq "libsdl2=$version" 2>/dev/null ||
                      apt-get source --download-only -qq libsdl2; } 2>&1 | grep -v 'unsandboxed' || true)
  tarball=$(ls "$tmp"/src/libsdl2_*.orig.tar.gz 2>/dev/null | head -n1)
  if [ -z "$tarball" ]; then
    echo "apt-get source libsdl2 fetched nothing; check the deb-src entries" >&2
    rm -rf "$tmp"; return 1
  fi
  case "$(basename "$tarball")" in
    "libsdl2_${version%%+*}"*) ;;
    *) echo "warning: $(basename "$tarball") is not SDL $version, the desktop's version" >&2 ;;
  esac
  tar -xzf "$tarball" -C "$tmp/src"
  srcdir=$(find "$tmp/src" -maxdepth 1 -type d -name 'SDL2-*' | head -n1)
  emcmake cmake -S "$srcdir" -B "$tmp/build" "${web_sdl_flags[@]}" -DCMAKE_INSTALL_PREFIX="$tmp/install" \
    >"$tmp/configure.log" || { tail -n 30 "$tmp/configure.log"; return 1; }
  cmake --build "$tmp/build" -j"$jobs" >"$tmp/build.log" || { tail -n 30 "$tmp/build.log"; return 1; }
  cmake --install "$tmp/build" >/dev/null
  (cd "$tmp/install" && find lib include -type f -print0 | sort -z | xargs -0 sha256sum >stamp)
  # Put in place whole, in one rename; a folder that failed its check goes first.
  rm -rf "$dir"
  mv "$tmp/install" "$dir" 2>/dev/null || web_sdl_whole "$dir"
  rm -rf "$tmp"
  web_sdl_whole "$dir"
}

build_web() {
  # Debian's emcc runs its JavaScript tools with node and Debian's acorn,
  # which a Node.js from elsewhere does not look for by itself.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  build_web_sdl
  emcmake cmake -S "$root" -B "$web" -DCMAKE_BUILD_TYPE=Release -DTRYLINE_WEB_SDL="$(web_sdl_dir)" \
    "${launcher[@]}" >/dev/null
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

configure_native() {
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRYLINE_WERROR="$1" "${launcher[@]}" >/dev/null
}

if [ "$mode" = play ]; then
  configure_native OFF
  cmake --build "$build" -j"$jobs"
  exec "$build/tryline" "${@:2}"
fi

# --- the test command: phases side by side ----------------------------------
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
logs=$build/logs
mkdir -p "$logs"
rm -f "$logs"/*.result "$logs"/*.counts
# Before anything runs in the background: apt may need the terminal's root.
command -v emcc >/dev/null && ! web_sdl_whole "$(web_sdl_dir)" && ensure_deb_src

# phase NAME FUNCTION: runs it with its output in its own log, and leaves
# "passed|failed SECONDS PASSED_COUNT FAILED_COUNT" in NAME.result.
phase() {
  local name=$1 t0=$SECONDS r
  shift
  echo "[$name] started"
  if "$@" >"$logs/$name.log" 2>&1; then r=passed; else r=failed; fi
  local counts
  counts=$(cat "$logs/$name.counts" 2>/dev/null || echo "")
  echo "$r $((SECONDS - t0)) $counts" >"$logs/$name.result"
  echo "[$name] $r in $((SECONDS - t0)) s"
  [ "$r" = passed ]
}
# Leaves "PASSED FAILED" for a phase's summary.
count() { echo "$2 $3" >"$logs/$1.counts"; }

# The counts from ctest's closing line in a phase's log.
ctest_counts() {
  local line failed total
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of' "$logs/$1.log" | tail -n1)
  [ -n "$line" ] || return 0
  failed=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
  total=$(echo "$line" | sed -E 's/.* out of ([0-9]+).*/\1/')
  count "$1" $((total - failed)) "$failed"
}
# A test build (what CI runs) treats every warning as an error.
do_build() {
  configure_native ON
  cmake --build "$build" -j"$jobs"
}
do_ctest() {
  local status=0
  (cd "$build" && ctest --output-on-failure -j"$jobs") || status=1
  ctest_counts ctest
  return $status
}
do_fuzz() {
  local status=0
  TRYLINE_FUZZ_BUILD_DIR=${TRYLINE_FUZZ_BUILD_DIR:-$build-fuzz} "$root/fuzz/run.sh" || status=1
  count fuzz "$(grep -c 'runs clean' "$logs/fuzz.log")" "$(grep -c ': FAILED' "$logs/fuzz.log")"
  return $status
}
# The tests of the threaded code: the mixer's worker, the art painted ahead,
# the allocator hook and the window's worker.
do_tsan() {
  local dir=$build-tsan status=0 t
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRYLINE_TSAN=ON -DTRYLINE_BENCH=OFF \
    -DTRYLINE_WERROR=ON "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs" --target runtime_tests art_tests sdl_tests
  local passed=0 failed=0
  for t in "runtime_tests" "art_tests --gtest_filter=Mixer*:Sequencer*" "sdl_tests"; do
    # shellcheck disable=SC2086
    if TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 exitcode=66" "$dir"/$t; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1)); status=1
    fi
  done
  count tsan "$passed" "$failed"
  return $status
}
# Every desktop test but the soak matches, built at -O1: half the compile of
# -O2, and the sanitizers still see every fault they can.
do_asan() {
  local dir=$build-asan status=0
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" \
    -DTRYLINE_SANITIZE=ON -DTRYLINE_BENCH=OFF -DTRYLINE_WERROR=ON "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1" \
    ctest --output-on-failure -LE soak -j"$jobs") || status=1
  ctest_counts asan
  return $status
}
do_web() {
  build_web
}
# A check, not tests: its summary says only whether every source follows.
do_format() {
  "$root/scripts/check_format.sh"
}
do_browser() {
  web_test_tools
  # Files run side by side, each in its own browser.
  local status=0
  TRYLINE_WEB_DIR="$web" node --test --test-concurrency="$(( jobs < 4 ? jobs : 4 ))" \
    "$root"/tests/web/*.test.mjs || status=1
  count browser "$(sed -nE 's/^# pass ([0-9]+)$/\1/p' "$logs/browser.log" | tail -n1)" \
    "$(sed -nE 's/^# fail ([0-9]+)$/\1/p' "$logs/browser.log" | tail -n1)"
  return $status
}

# The desktop's tests and its ThreadSanitizer build wait for its build, so
# that no more than two big compiles share the cores at any time; the web's
# SDL configures (a long serial step) and the page builds beside them.
native_chain() {
  phase build do_build || return 0
  phase ctest do_ctest &
  phase tsan do_tsan || true
  phase asan do_asan || true
  wait
}
web_chain() {
  phase web do_web || return 0
  # The browser tests hold the page's art against the desktop's tryline-gallery.
  while [ ! -f "$logs/build.result" ]; do sleep 1; done
  phase browser do_browser
}
t_start=$SECONDS
native_chain &
native=$!
phase fuzz do_fuzz &
fuzz=$!
phase format do_format &
formatp=$!
web_chain &
webp=$!
wait $native || true; wait $fuzz || true; wait $webp || true; wait $formatp || true

# What failed, from its own log; then a line a phase.
status=0
for p in build ctest fuzz tsan asan web browser format; do
  r=$(cat "$logs/$p.result" 2>/dev/null || echo "skipped")
  case "$r" in
    passed*) ;;
    *) status=1
       if [ -f "$logs/$p.log" ]; then
         echo; echo "=== $p failed; the end of $logs/$p.log:"; tail -n 80 "$logs/$p.log"
       fi ;;
  esac
done
echo
printf '%-8s %-8s %6s  %s\n' phase result time tests
all_passed=0; all_failed=0
for p in build ctest fuzz tsan asan web browser format; do
  read -r r secs np nf <<<"$(cat "$logs/$p.result" 2>/dev/null || echo "not-run - ")"
  tests=""
  if [ -n "${np:-}" ]; then
    tests="$np passed, ${nf:-0} failed"
    all_passed=$((all_passed + np)); all_failed=$((all_failed + ${nf:-0}))
  fi
  printf '%-8s %-8s %5ss  %s\n' "$p" "$r" "$secs" "$tests"
done
echo "all phases in $((SECONDS - t_start)) s on $jobs cores (logs: $logs)"
[ $status -eq 0 ] || all_failed=$((all_failed > 0 ? all_failed : 1))
echo "tests: $all_passed passed, $all_failed failed"
exit $status
