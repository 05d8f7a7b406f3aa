#!/usr/bin/env bash
# Installs what is needed, builds the client program and runs it on the sample content.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target varnik_client_program
exec ./build/app/varnik_client content/sample "$@"
