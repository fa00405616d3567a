#!/usr/bin/env bash
# Which top-level folder may include which. Headers are included from the repository root
# ("folder/file.h"), so a plain scan of the #include lines finds every use of another folder; a
# folder not in a file's row, and an include that names no folder, fail the check.
# Scans the checked-in sources of the tree given as $1 (or the tree as it is, outside git).
set -euo pipefail
cd "$1"

declare -A may=(
  [platform]=""
  [chrome]="platform"
  [image]="platform"
  [ime]="platform"
  [records]="platform ime"
  [learn]="platform chrome ime records"
  [settings]="platform chrome"
  [accounts]="platform chrome records"
  [app]="platform image ime records chrome learn accounts settings"
  [launcher]="platform"
  [runtime]="platform image ime records chrome learn accounts settings app launcher"
  [data]="platform image ime records chrome learn accounts settings app"
)

# Every folder the top-level build adds as a library has a row, so a new folder cannot escape.
bad=0
built=$(sed -n -E 's/^foreach\(dir (platform .*)\)$/\1/p' CMakeLists.txt)
if [ -z "$built" ]; then
  echo "CMakeLists.txt: no foreach(dir platform ...) line naming the library folders"
  bad=1
fi
for folder in $built; do
  if [ -z "${may[$folder]+row}" ]; then
    echo "CMakeLists.txt: $folder/ has no row in the layering table"
    bad=1
  fi
done

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- "${!may[@]}")
else
  mapfile -t files < <(find "${!may[@]}" -type f 2>/dev/null)
fi

sources=()
for f in "${files[@]}"; do
  [[ "$f" =~ \.(c|cc|cpp|h|hpp)$ ]] && [ -f "$f" ] && sources+=("$f")
done

# One grep over every file: "file:line:target" for each quoted include.
while IFS=: read -r f line target; do
  own=${f%%/*}
  folder=${target%%/*}
  if [ "$folder" = "$target" ]; then
    echo "$f:$line: #include \"$target\" names no folder (include from the repository root)"
    bad=1
  elif [ "$folder" != "$own" ] && [[ " ${may[$own]} " != *" $folder "* ]]; then
    echo "$f:$line: $own/ may not include $folder/ (\"$target\")"
    bad=1
  fi
done < <(grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${sources[@]}" |
         sed -E 's/^([^:]+):([0-9]+):[^"]*"([^"]+)".*/\1:\2:\3/')

if [ "$bad" -ne 0 ]; then
  echo "FAIL: the includes above cross the folder layering" >&2
  exit 1
fi
echo "PASS: ${#sources[@]} files"
