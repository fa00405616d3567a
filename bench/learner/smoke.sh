#!/usr/bin/env bash
# The learner simulation with a small cap: it runs, prints the table, and the same seeds give the
# same table whatever the number of threads.
set -euo pipefail
sim="$1"
one=$("$sim" --seeds 2 --cap 40000 --jobs 1)
two=$("$sim" --seeds 2 --cap 40000 --jobs 2)
echo "$one"
grep -q '^| 1 | ' <<<"$one" || { echo "no row for seed 1"; exit 1; }
grep -q '^| 2 | ' <<<"$one" || { echo "no row for seed 2"; exit 1; }
if [ "$one" != "$two" ]; then
  echo "the same seeds gave another table:"
  diff <(echo "$one") <(echo "$two") || true
  exit 1
fi
