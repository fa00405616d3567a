#!/usr/bin/env bash
# Every checked-in C and C++ source is laid out as .clang-format says. The layout is that of
# clang-format 14, Debian 12's: other versions lay out some constructs differently, so under
# another version the check is skipped (exit 77) rather than failing sources that are right.
# $1: the tree; $2: the clang-format program (default: clang-format-14, then clang-format).
set -euo pipefail
cd "$1"

tool=${2:-}
if [ -z "$tool" ]; then
  tool=$(command -v clang-format-14 || command -v clang-format || true)
fi
if [ -z "$tool" ] || ! command -v "$tool" >/dev/null; then
  echo "FAIL: no clang-format (scripts/install-deps installs it)" >&2
  exit 1
fi
version=$("$tool" --version | sed -n -E 's/.*version ([0-9]+)\..*/\1/p')
if [ "$version" != "14" ]; then
  echo "SKIP: $tool is version ${version:-unknown}; the layout is that of clang-format 14"
  exit 77
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h')
else
  mapfile -t files < <(find . -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) \
                       -not -path './build*' -not -path './.git/*' | sed 's|^\./||')
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done

if ! "$tool" --dry-run --Werror "${existing[@]}"; then
  echo "FAIL: the lines above are not laid out as .clang-format says (clang-format -i FILE)" >&2
  exit 1
fi
echo "PASS: ${#existing[@]} files"
