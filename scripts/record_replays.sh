#!/bin/sh
# Re-records the golden replay corpus (content/sample/replays/*.game.json).
# A deliberate step: check each changed file against the game's rules by hand
# before committing it, since the corpus is what every build must replay.
# Usage: scripts/record_replays.sh [build folder, default build]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
sim=${1:-$root/build}/tools/board_sim
content=$root/content/sample
scenarios=$content/scenarios
sources=$content/replays/sources
out=$content/replays

record() {
  name=$1
  shift
  # A game that ends on a bound or an exception still records.
  "$sim" --content "$content" "$@" --record "$out/$name.game.json" > /dev/null || true
  echo "recorded $name"
}

# The real board: start to idle, a stick tap and undo (its record checking
# every step's seed), drags, the stick and undo.
record board_start_idle --inputs "$scenarios/board_start_idle.json" --level Level_1_1 --seed 1
record board_tap_undo --inputs "$scenarios/board_tap_undo.json" --level Level_1_1 --seed 1 --extras
record board_drags --inputs "$sources/board_drags.json" --level Level_1_1 --seed 2
# Whole games: Level_1_1 played by the policy player to its loss on steps, the
# battle lost by its step clock, and the battle with two pets a side.
record board_lose_steps --inputs "$sources/board_level.json" --level Level_1_1 --seed 1 --policy 1 --policy-inputs 5000
record battle_step_clock --inputs "$scenarios/board_battle_step_clock.json" --level Battle_1_1 --seed 7
record battle_pets --inputs "$scenarios/board_battle_pets.json" --level Battle_1_1 --seed 7
# Every sample level won by its scripted solution, the battle won and a battle
# round of pet skills on both sides (at 1/60 s), and the piece logics' fixture
# level played ten steps.
for level in Level_1_1 Level_1_2 Level_1_3 Level_1_4; do
  record "win_$level" --inputs "$scenarios/board_win_$level.json" --level "$level" --seed 1
done
record battle_won --inputs "$scenarios/board_battle_won.json" --level Battle_1_1 --seed 7 \
  --dt 0.016666668 --fixed-step 0.016666668
record battle_pet_skills --inputs "$scenarios/board_battle_pet_skills.json" --level Battle_1_1 --seed 7 \
  --dt 0.016666668 --fixed-step 0.016666668
record board_logics --inputs "$scenarios/board_logics.json" --level Level_Logics --seed 1
# Level_1_1 as the main line plays it from the map (mode "level"): the player
# the island map's road plays it with, the level's solution, the road's pin.
record level_Level_1_1 --inputs "$sources/level_Level_1_1.json" --level Level_1_1 --seed 1
# The swap-area bottom closing at the new step after one played step.
record board_close_area --inputs "$scenarios/board_close_area.json" --level Level_CloseArea --seed 1
