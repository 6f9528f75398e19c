#!/usr/bin/env bash
# Installs what is missing, builds Sorimun, and converts the sample text data/sample.txt with
# the command-line converter and the dictionary in data/, printing the result.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target vexa-convert

echo
echo "--- data/sample.txt ---"
cat data/sample.txt
echo "--- vexa-convert --data-dir data < data/sample.txt ---"
build/src/cli/vexa-convert --data-dir data < data/sample.txt
