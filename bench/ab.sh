#!/usr/bin/env bash
# Compares two builds of tagliner_bench on this shared machine: runs them in
# turn ROUNDS times (each benchmark with 5 repetitions) and prints, per
# benchmark, the lowest median CPU time each build reached. The lowest of
# several medians is the steadiest figure where other work comes and goes.
# Usage: bench/ab.sh BENCH_A BENCH_B [ROUNDS] [FILTER]
set -euo pipefail
a=${1:?usage: ab.sh BENCH_A BENCH_B [ROUNDS] [FILTER]}
b=${2:?usage: ab.sh BENCH_A BENCH_B [ROUNDS] [FILTER]}
rounds=${3:-3}
filter=${4:-.}
for exe in "$a" "$b"; do
  [[ -x $exe ]] || { echo "ab.sh: $exe is not an executable" >&2; exit 2; }
done
printf '%-48s %12s %12s %8s\n' "benchmark (lowest median, us CPU)" A B B/A
for ((r = 0; r < rounds; r++)); do
  for side in A B; do
    exe=$a
    [[ $side == B ]] && exe=$b
    # Console lines: name, time, unit, CPU time, unit, ... (every benchmark reports microseconds).
    "$exe" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      2>/dev/null | awk -v side="$side" '$1 ~ /_median$/ { sub(/_median$/, "", $1); print side, $1, $4 }'
  done
done | awk '{ key = $2; if (!((key, $1) in best) || $3 < best[key, $1]) best[key, $1] = $3; names[key] = 1 }
  END {
    for (k in names) printf "%-48s %12.1f %12.1f %8.2f\n", k, best[k, "A"], best[k, "B"], best[k, "B"] / best[k, "A"]
  }' | sort
