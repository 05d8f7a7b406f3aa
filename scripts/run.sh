#!/usr/bin/env bash
# Installs what is needed, builds the client program and the scenario runner,
# and opens the game scene on the sample level Level_1_1 in the desktop
# window: play it with the mouse; Escape or closing the window ends it.
# Without a display the program says "no display" and this plays the level
# offscreen instead (SDL's offscreen driver, the software renderer) to its
# end with the level's scripted solution, printing the result line and the
# paths of the screenshots it took (build/screenshots). `--headless` plays
# that solution without SDL and prints the scenario runner's result line.
# Other arguments go to the client program (`--level KEY`, `--seed N`,
# `--record F`, `--inputs F`, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# One compile job per 3 GiB of memory at most: the message tables are heavy.
jobs=$(nproc)
mem_jobs=$(( $(awk '/MemTotal/ {print $2}' /proc/meminfo) / (3 * 1024 * 1024) ))
if [ "$mem_jobs" -lt "$jobs" ]; then jobs=$mem_jobs; fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
cmake --build build -j "$jobs" --target varnik_client_program board_sim
client=./build/app/varnik_client
solution=content/sample/scenarios/board_win_Level_1_1.json
if [ "${1:-}" = "--headless" ]; then
  shift
  exec "$client" content/sample --headless --level Level_1_1 --seed 1 --inputs "$solution" "$@"
fi
code=0
"$client" content/sample --level Level_1_1 "$@" || code=$?
if [ "$code" -ne 5 ]; then exit "$code"; fi
echo "== offscreen: Level_1_1 played to its end by its solution"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$client" content/sample --level Level_1_1 --seed 1 --offscreen \
  --inputs "$solution" --screenshot-frames idle,200,end --screenshot-dir build/screenshots "$@"
