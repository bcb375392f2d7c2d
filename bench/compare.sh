#!/usr/bin/env bash
# Times the 65,500-byte PostScript benchmark graphs (the plot of curves and
# the random-lines worst case) with their 200 labels rendered to a 640 x 480
# raster by Ghostscript (median time for the document minus median time for
# an empty page) and by the program's full repaint at zoom 1 on VGA (median
# of the repaint benchmark), and prints the ratios.
# Usage: bench/compare.sh [BUILD_DIR] [RUNS]   (BUILD_DIR holds a Release
# build with the targets tagliner_bench and bench_graphs; RUNS defaults to 9)
set -euo pipefail

build=${1:-$(dirname "$0")/../build-bench}
runs=${2:-9}
bench="$build/bench/tagliner_bench"
graphs="$build/bench/bench_graphs"
for exe in "$bench" "$graphs"; do
  [[ -x $exe ]] || { echo "compare.sh: $exe is missing (build tagliner_bench and bench_graphs)" >&2; exit 2; }
done
command -v gs >/dev/null || { echo "compare.sh: Ghostscript (gs) is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$graphs" "$work"
printf '%%!PS-Adobe-2.0\r\n%%%%BoundingBox: 0 0 612 792\r\nshowpage\r\n' >"$work/empty.ps"

# Median wall time in microseconds of `gs` rendering one file to a 640 x 480 raster.
gs_median() {
  local file=$1 times=() i start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -g640x480 -r64 -sOutputFile="$work/out.png" "$file"
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

empty_us=$(gs_median "$work/empty.ps")

# Median wall time in microseconds of one repaint benchmark.
ours_median() {
  "$bench" --benchmark_filter="^$1\$" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    python3 -c '
import json, sys
for b in json.load(sys.stdin)["benchmarks"]:
    if b.get("aggregate_name") == "median":
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        print("%.1f" % (b["real_time"] * scale))
'
}

echo "raster 640 x 480; Ghostscript empty page: ${empty_us} us (median of $runs)"
# The plot of curves (the target's graph), then the random-lines worst case.
for kind in plot random; do
  if [[ $kind == plot ]]; then doc=$work/graph_labels.ps filter=repaintAtZoom/postscript_zoom1
  else doc=$work/random_graph_labels.ps filter=repaintAtZoom/postscript_random_zoom1; fi
  graph_us=$(gs_median "$doc")
  gs_us=$((graph_us - empty_us))
  ours_us=$(ours_median "$filter")
  echo "$kind: document $(wc -c <"$doc") bytes (65,500-byte graph and 200 labels)"
  echo "  ghostscript: ${graph_us} us for the document, ${gs_us} us without the empty page (median of $runs)"
  echo "  tagliner full repaint at zoom 1: ${ours_us} us (median of $runs)"
  python3 -c "print('  ratio (Ghostscript / tagliner): %.1f' % ($gs_us / $ours_us))"
done
