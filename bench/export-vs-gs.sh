#!/usr/bin/env bash
# Times `tagliner --export` of a 65,500-byte graph with 200 labels beside
# Ghostscript alone making the same file from the same PostScript, side by
# side in one run: PDF against pdfwrite, PNG against png16m (300 ppi). The
# figure for each is the lowest wall time of ROUNDS runs, the steadiest on a
# shared machine; the ratio is tagliner's over Ghostscript's.
# Usage: bench/export-vs-gs.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
for exe in "$build/tagliner" "$build/bench/bench_graphs"; do
  [[ -x $exe ]] || { echo "export-vs-gs.sh: $exe is not built" >&2; exit 2; }
done
command -v gs >/dev/null || { echo "export-vs-gs.sh: Ghostscript (gs) is not installed" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/bench_graphs" "$tmp"
graph=$tmp/labelled.ps
# The PostScript Ghostscript gets from the export (the same bytes as EPS).
"$build/tagliner" --export "$tmp/same.eps" "$graph"

# Lowest wall time of the command in milliseconds.
lowest() {
  local best=''
  for ((r = 0; r < rounds; r++)); do
    local start end ms
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    if [[ -z $best || $ms -lt $best ]]; then best=$ms; fi
  done
  echo "$best"
}

gs_common=(gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop)
pdf_ours=$(lowest "$build/tagliner" --export "$tmp/ours.pdf" "$graph")
pdf_gs=$(lowest "${gs_common[@]}" -sDEVICE=pdfwrite -dPDFSETTINGS=/prepress -dEmbedAllFonts=true \
  -dAutoRotatePages=/None -sOutputFile="$tmp/gs.pdf" "$tmp/same.eps")
png_ours=$(lowest "$build/tagliner" --export "$tmp/ours.png" "$graph")
png_gs=$(lowest "${gs_common[@]}" -sDEVICE=png16m -r300 -dTextAlphaBits=4 -dGraphicsAlphaBits=4 \
  -sOutputFile="$tmp/gs.png" "$tmp/same.eps")

printf '%-6s %14s %14s %7s\n' format "tagliner (ms)" "gs alone (ms)" ratio
awk -v a="$pdf_ours" -v b="$pdf_gs" 'BEGIN { printf "%-6s %14d %14d %7.2f\n", "PDF", a, b, a / b }'
awk -v a="$png_ours" -v b="$png_gs" 'BEGIN { printf "%-6s %14d %14d %7.2f\n", "PNG", a, b, a / b }'
