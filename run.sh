#!/usr/bin/env bash
# Installs what is missing, builds Sorimun, and starts the viewer in build/run/, a run folder
# that holds copies of the data files hr.dat and kw.dat, the reading model reading.dat and the
# help file vexa.hlp, so that the viewer finds them in its working directory and writes its
# vexa.ini there.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target vexa vexa-convert

run_dir=build/run
mkdir -p "$run_dir"
cp data/hr.dat data/kw.dat data/reading.dat data/vexa.hlp "$run_dir/"

echo
echo "Sorimun starts in $run_dir. Copy some text, for example data/sample.txt, and paste it"
echo "with Ctrl+V (編集 → 貼り付け)."
cd "$run_dir"
exec ../src/app/vexa
