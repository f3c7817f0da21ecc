#!/usr/bin/env bash
# Builds the player-file fuzz target with clang's libFuzzer and runs it for a bounded time.
# Usage: run.sh SOURCE_DIR WORK_DIR SECONDS
set -euo pipefail
source_dir=$1
work_dir=$2
seconds=${3:-20}
clangxx=${CLANGXX:-clang++}

mkdir -p "$work_dir/corpus"
"$clangxx" -std=c++20 -g -O1 -Wall -Wextra \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$source_dir/src" -I"$source_dir/tests/fuzz" \
  "$source_dir/tests/fuzz/fuzz_playerfile.cpp" "$source_dir/src/unit1/fileio.cpp" \
  -o "$work_dir/fuzz_playerfile"

# A few player files to start from: every kind of line end, levels at the edges of the range.
printf 'Niveau atteint\n1\nTes r\303\251sultats :\n' >"$work_dir/corpus/registered"
printf 'Niveau atteint :\r\n-2147483648\r\nNiveau 1 : 5 points.' >"$work_dir/corpus/crlf"
printf 'x\r2147483648\r\r\n\n\r' >"$work_dir/corpus/cr"

cd "$work_dir"
exec ./fuzz_playerfile -max_total_time="$seconds" -seed=1 -timeout=10 -rss_limit_mb=2048 corpus
