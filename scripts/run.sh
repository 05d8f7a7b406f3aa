#!/usr/bin/env bash
# Installs what is needed, builds the client program and the scenario runner,
# runs the boot's data stage on the sample content, plays Level_1_1 to its win
# in the game scene headless, sets up a sample level on
# the game board and prints its five layers, then plays a sample battle on
# the board headless and wins it, plays a level to its win with the script the
# level solver found, records the game and verifies it, and verifies the
# golden replay corpus.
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
./build/app/varnik_client content/sample "$@"
echo
echo "== the game scene started directly, headless: Level_1_1 won by pointer presses (the result line of board_sim)"
./build/app/varnik_client content/sample --scene Varnik --level Level_1_1 --seed 1 \
  --inputs content/sample/scenarios/board_win_Level_1_1.json 2>/dev/null | tail -n 1
echo
echo "== the board of Level_1_4 after set-up, seed 1 (layers main, down, up, direction, area)"
./build/tools/board_sim --content content/sample --level Level_1_4 --seed 1 --setup-only
echo
echo "== a battle won on the real board, headless: content/sample/scenarios/board_battle_won.json"
./build/tools/board_sim --content content/sample --level Battle_1_1 --seed 7 --dt 0.016666668 --fixed-step 0.016666668 \
  --inputs content/sample/scenarios/board_battle_won.json --trace inputs | tail -n 8
echo
echo "== Level_1_2 won by the script the level solver found (board_sim --solve), recorded and verified"
game=$(mktemp --suffix=.game.json)
./build/tools/board_sim --content content/sample --level Level_1_2 --seed 1 \
  --inputs content/sample/scenarios/board_win_Level_1_2.json --record "$game" | tail -n 1
./build/tools/board_sim --content content/sample --verify "$game"
rm -f "$game"
echo
echo "== the golden replay corpus, every game replayed headless and compared with its recorded result"
./build/tools/board_sim --content content/sample --verify content/sample/replays/*.game.json
