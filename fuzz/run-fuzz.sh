#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviourSanitizer) and runs them from the seed corpora.
#   fuzz/run-fuzz.sh smoke            each target for FUZZ_SECONDS (default 60)
#   fuzz/run-fuzz.sh long MINUTES     each target for MINUTES
#   fuzz/run-fuzz.sh regress          only the crash fixtures, once each
# Before fuzzing, every regression input (tests/fixtures/fuzz_<target>_*) is
# run once. Fails on any crash, leak, sanitizer report or hang. The seeds are
# made by the build (build-fuzz/fuzz/seeds/<target>: generated graphs, copies
# of the test fixtures and golden documents, the key seeds) and stay as they
# are; new inputs go into build-fuzz/corpus/<target>, crashing inputs into
# build-fuzz/artifacts/. FUZZ_TARGETS chooses the targets (default: graph
# keys texts). The document round trip (FUZZ_TARGETS=document) is left out
# of the default set: it reads damaged files, and each fault it has found so
# far took it minutes; run it for longer by hand (the "long" mode).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)
build=${FUZZ_BUILD_DIR:-$src/build-fuzz}
mode=${1:-smoke}
case "$mode" in
  smoke) seconds=${FUZZ_SECONDS:-60} ;;
  long) seconds=$(( ${2:?minutes} * 60 )) ;;
  regress) seconds=0 ;;
  *) echo "usage: $0 smoke | long MINUTES | regress" >&2; exit 2 ;;
esac
jobs=${FUZZ_JOBS:-2}

# Configured every time: a build folder made before a fuzz target was added
# learns of it (building a named target does not re-read the CMake files).
CXX=clang++ cmake -S "$src" -B "$build" -DTAGLINER_FUZZ=ON -DTAGLINER_WINDOW=OFF \
  -DTAGLINER_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_graph fuzz_keys fuzz_document fuzz_texts fuzz_seeds -j"$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
# The document target reads graphs as the graph target does; the texts
# target makes its documents from bytes and starts from an empty seed folder.
declare -A seeds=([graph]=graph [keys]=keys [document]=graph [texts]=texts)
for target in ${FUZZ_TARGETS:-graph keys texts}; do
  bin=$build/fuzz/fuzz_$target
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
  regressions=("$src"/tests/fixtures/fuzz_"${target}"_*)
  if [ -e "${regressions[0]}" ]; then
    echo "== fuzz_$target: ${#regressions[@]} regression inputs"
    if ! "$bin" -timeout=20 "${regressions[@]}" >"$build/artifacts/$target/regress.log" 2>&1; then
      tail -n 40 "$build/artifacts/$target/regress.log"
      echo "FAIL: fuzz_$target on a regression input"
      status=1
      continue
    fi
  fi
  [ "$seconds" -gt 0 ] || continue
  case $target in
    graph | document) max_len=65536; extra=(-dict="$src/fuzz/graph.dict") ;;  # up to and past the loader's limit
    keys) max_len=402; extra=(-len_control=0) ;;  # fixture, adapter and 400 keys, long scripts at once
    texts) max_len=1024; extra=(-len_control=0) ;;  # eight labels of up to 80 bytes and a graph text, at once
  esac
  echo "== fuzz_$target for $seconds s"
  log=$build/artifacts/$target/run.log
  if ! "$bin" -max_total_time="$seconds" -timeout=20 -max_len="$max_len" -rss_limit_mb=2048 -print_final_stats=1 "${extra[@]}" \
       -artifact_prefix="$build/artifacts/$target/" \
       "$build/corpus/$target" "$build/fuzz/seeds/${seeds[$target]}" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FAIL: fuzz_$target found a fault (input in $build/artifacts/$target/)"
    status=1
    continue
  fi
  # The last status line (executions, coverage, features, corpus) and the totals.
  grep -E '^#[0-9]+' "$log" | tail -n 1
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" || true
done
exit $status
