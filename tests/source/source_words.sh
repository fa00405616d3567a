#!/usr/bin/env bash
# The program's code speaks for itself: no name, comment or test points to another program it may
# resemble or to a text it was built from, and messages are named by what they say, not numbered.
# Scans the checked-in code, build and test files (and all file names) of the tree given as $1.
set -euo pipefail
cd "$1"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t all < <(git ls-files)
else
  mapfile -t all < <(find . -type f -not -path './build*' -not -path './.git/*' | sed 's|^\./||')
fi
code=()
for f in "${all[@]}"; do
  [[ "$f" =~ \.(c|cc|cpp|h|hpp|sh|py|cmake|desc|map|qrc)$|(^|/)CMakeLists\.txt$ ]] && [ -f "$f" ] &&
    code+=("$f")
done

# Each pattern is written so that it does not match itself.
words='the orig[i]nal\b|orig[i]nal'"'"'s\b|document[e]d example|\bspe[c]ification\b|\bthe spe[c]\b'
words+='|\bPar[t] [0-9]+\.[0-9]+\b'
numbered='\bk?M[1-9]\b'  # messages known by a number instead of by what they say

found=0
if grep -n -i -E "$words" "${code[@]}"; then found=1; fi
if grep -n -E "$numbered" "${code[@]}"; then found=1; fi
if printf '%s\n' "${all[@]}" | grep -i -E 'orig[i]nal|document[e]d|spe[c]ification'; then found=1; fi
if [ "$found" -ne 0 ]; then
  echo "FAIL: the lines above speak of something other than this program, or number messages" >&2
  exit 1
fi
echo "PASS: ${#code[@]} files"
