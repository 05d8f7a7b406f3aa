#!/usr/bin/env bash
# The client program from its boot to the main UI, offscreen, against the
# local server on free ports: the first run of a new device takes the name
# window (the road types "小明" and confirms), the player file keeps that
# name, and a second run of the same device skips the name window. Before
# them, a bad road script and a step that never comes end the program with
# their exit codes. Every wait is bounded.
# The first run goes on from home: the windows of the player info, the ship,
# the ring cat and the protection cat, each opened and closed, the map, the first level played by its
# scenario under a pinned seed, the win and its chest, home again and the
# map with the level cleared. Each run's screenshots are then sampled by
# the shots check.
#   road_run.sh <local_server> <varnik_client> <content folder> <scratch folder> <road_shots_check>
set -u
server=$1 client=$2 content=$3 dir=$4 check=$5
rm -rf "$dir"
mkdir -p "$dir/home/config/varnik" "$dir/home/data"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A bad road stops the program before anything opens: exit code 2, naming
# the file and the JSON pointer of the fault.
printf '{"steps": [{"step": "waitScene", "scene": "GameBegin", "timeout": 5}, {"step": "jump"}]}' >"$dir/bad.json"
env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$dir/home/config" XDG_DATA_HOME="$dir/home/data" \
    SDL_AUDIODRIVER=dummy timeout 60 "$client" "$content" --road "$dir/bad.json" >"$dir/bad.out" 2>&1
code=$?
[ $code -eq 2 ] || fail "a bad road: exit code $code, not 2"
grep -qF "$dir/bad.json: /steps/1/step: unknown step \"jump\"" "$dir/bad.out" || fail "a bad road: $(cat "$dir/bad.out")"
# A step that does not come to pass in its time ends the road: exit code 3,
# naming the step.
printf '{"steps": [{"step": "waitScene", "scene": "Nowhere", "timeout": 1}]}' >"$dir/late.json"
env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$dir/home/config" XDG_DATA_HOME="$dir/home/data" \
    SDL_AUDIODRIVER=dummy timeout 60 "$client" "$content" --road "$dir/late.json" >"$dir/late.out" 2>&1
code=$?
[ $code -eq 3 ] || fail "a late step: exit code $code, not 3"
grep -qF "/steps/0: the scene \"Nowhere\" did not come within 1 s" "$dir/late.out" || fail "a late step: $(tail -n 5 "$dir/late.out")"

"$server" --content "$content" --data "$dir/server" --login-port 0 --game-port 0 --http-port 0 >"$dir/server.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
for _ in $(seq 1 300); do
    grep -q "^local server ready: " "$dir/server.log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
line=$(head -n 1 "$dir/server.log")
[[ $line =~ ^local\ server\ ready:\ login\ ([0-9]+),\ game\ ([0-9]+),\ http\ ([0-9]+)$ ]] || fail "no ready line: $line"
printf 'public_server_address = 127.0.0.1\nlogin_server_port = %s\nresource_host = 127.0.0.1:%s\n' \
    "${BASH_REMATCH[1]}" "${BASH_REMATCH[3]}" >"$dir/home/config/varnik/settings.conf"

run() {  # run <name> [road]: one road (the content's own by default), its screenshots under <scratch>/<name>
    local road=()
    [ $# -ge 2 ] && road=(--road "$2")
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$dir/home/config" XDG_DATA_HOME="$dir/home/data" \
        SDL_AUDIODRIVER=dummy timeout 300 "$client" "$content" "${road[@]}" --screenshot-dir "$dir/$1" >"$dir/$1.out" 2>"$dir/$1.err"
    local code=$?
    [ $code -eq 0 ] || { tail -n 30 "$dir/$1.err" >&2; cat "$dir/$1.out" >&2; fail "$1: exit code $code"; }
    grep -qx "road: played to its end" "$dir/$1.out" || fail "$1: the road did not end"
}
sample() {  # sample <name> <1|0: the name window expected>
    ROAD_SHOTS="$dir/$1" ROAD_NAME_WINDOW=$2 ROAD_CONTENT="$content" SDL_AUDIODRIVER=dummy "$check" >"$dir/$1.check" 2>&1 ||
        { cat "$dir/$1.check" >&2; fail "$1: the screenshots' pixels"; }
    grep -E "^\[  (PASSED|SKIPPED) |^\[  SKIPPED \] RoadShots|Skipped$" "$dir/$1.check" | sed "s/^/$1: /"
}
shots() { grep '\.bmp$' "$dir/$1.out" | xargs -n 1 basename | tr '\n' ' '; }

run first
[ "$(shots first)" = "loading.bmp name_window.bmp name_typed.bmp main_ui.bmp card_page.bmp home.bmp player_info.bmp battle_details.bmp achievements.bmp protection.bmp map.bmp win.bmp chest.bmp home_again.bmp map_again.bmp " ] ||
    fail "first run's screenshots: $(shots first)"
for f in loading name_window name_typed main_ui card_page home player_info battle_details achievements protection map win chest home_again map_again; do
    [ -s "$dir/first/$f.bmp" ] && [ -s "$dir/first/$f.bmp.json" ] || fail "no $f.bmp with its sidecar"
done
# The name window's field and button were drawn where the sidecar says.
grep -q '"GameBegin/Canvas/LoginWindows/UserNameWindow/UserName": {' "$dir/first/name_window.bmp.json" ||
    fail "the name window's field drew nothing"
# The device's player keeps its name: "小明" is e5b08f e6988e.
[ "$(wc -l <"$dir/server/players.txt")" -eq 1 ] || fail "players: $(cat "$dir/server/players.txt")"
grep -q ' e5b08fe6988e$' "$dir/server/players.txt" || fail "the player's name is not kept: $(cat "$dir/server/players.txt")"
sample first 1
# Nothing the road meets is missing: no sound, data row, effect actor or
# text key, no graphic without a canvas; and the analytics session starts.
missing=$(grep -E "miss audio|not in the catalogue|data not found|key not found|miss-text|under no canvas" "$dir/first.err" | sort -u)
[ -z "$missing" ] || fail "the first run misses: $missing"
grep -q "Analytics: StartSession " "$dir/first.err" || fail "the analytics session did not start"

# The first run played the level from the map: the win took the seed pinned
# for it, and the local server cleared it and opened the next.
grep -q "^road: /steps/[0-9]*: the main line's boards draw from seed 1$" "$dir/first.out" || fail "the seed was not pinned"
# The same device again, as far as its home page: the level is played once.
python3 - "$content/road/main.json" "$dir/again.json" <<'PY' || fail "no home step in the road"
import json, sys
road = json.load(open(sys.argv[1]))
steps = road["steps"]
end = next(i for i, s in enumerate(steps) if s.get("step") == "screenshot" and s.get("name") == "home")
json.dump({"steps": steps[:end + 1]}, open(sys.argv[2], "w"), ensure_ascii=False)
PY
run second "$dir/again.json"
[ "$(shots second)" = "loading.bmp main_ui.bmp card_page.bmp home.bmp " ] || fail "second run's screenshots: $(shots second)"
grep -q "^road: /steps/[0-9]*: no .*UserNameWindow/UserName, its steps are skipped$" "$dir/second.out" ||
    fail "the second run did not skip the name window"
[ "$(wc -l <"$dir/server/players.txt")" -eq 1 ] || fail "a second player: $(cat "$dir/server/players.txt")"
sample second 0
echo "road: ok"
