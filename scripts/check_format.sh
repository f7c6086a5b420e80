#!/usr/bin/env bash
# Checks every C++ source against .clang-format, with clang-format 14 (the
# version pins the output: another one formats some lines differently).
#   scripts/check_format.sh         lists each line that would change; fails if any
#   scripts/check_format.sh --fix   rewrites the sources in place
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$format" >/dev/null; then
  echo "check_format: $format not found (Debian: apt-get install clang-format-14)" >&2
  exit 2
fi

cd "$root"
mapfile -d '' files < <(find src tests bench fuzz tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "${1:-}" = --fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$format" -i
  echo "formatted ${#files[@]} files"
  exit 0
fi
report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$format" --dry-run -Werror 2>&1) || true
if [ -n "$report" ]; then
  echo "$report"
  differ=$(echo "$report" | sed -nE 's/^([^:]+):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' | sort -u | wc -l)
  echo "check_format: $differ of ${#files[@]} sources differ from .clang-format (the lines above);" \
       "scripts/check_format.sh --fix rewrites them"
  exit 1
fi
echo "all ${#files[@]} sources follow .clang-format"
