#!/usr/bin/env bash
# Installs what is needed, builds the client program, the scenario runner and
# the local server, and plays the whole client against the local server on
# this machine: the server (login 2021, game 2112, its players in
# build/local_server/players.txt) runs in the background until this ends, a
# settings file under build/client_home points the client at 127.0.0.1, and
# the client opens at its boot - version check, resource update, logins, the
# name window of a new player, the main UI. Without a display the client
# plays its road script (content/sample/road/main.json) offscreen and prints
# the paths of the screenshots it took (build/screenshots/road); the next
# run keeps the player and skips the name window.
#
# `--level KEY` opens the game scene on that level in the window instead,
# as before (without a display: played offscreen to its end by the level's
# scripted solution, with screenshots in build/screenshots); `--headless`
# plays Level_1_1's solution without SDL and prints the scenario runner's
# result line. Other arguments go to the client program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# One compile job per 3 GiB of memory at most: the message tables are heavy.
jobs=$(nproc)
mem_jobs=$(( $(awk '/MemTotal/ {print $2}' /proc/meminfo) / (3 * 1024 * 1024) ))
if [ "$mem_jobs" -lt "$jobs" ]; then jobs=$mem_jobs; fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
cmake --build build -j "$jobs" --target varnik_client_program board_sim local_server
client=./build/app/varnik_client

level=""
for a in "$@"; do
  if [ "$a" = "--headless" ] || [ "$a" = "--level" ]; then level=yes; fi
done
if [ -n "$level" ]; then
  solution=content/sample/scenarios/board_win_Level_1_1.json
  if [ "${1:-}" = "--headless" ]; then
    shift
    exec "$client" content/sample --headless --level Level_1_1 --seed 1 --inputs "$solution" "$@"
  fi
  code=0
  "$client" content/sample "$@" || code=$?
  if [ "$code" -ne 5 ]; then exit "$code"; fi
  echo "== offscreen: the level played to its end by Level_1_1's solution"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$client" content/sample --seed 1 --offscreen \
    --inputs "$solution" --screenshot-frames idle,200,end --screenshot-dir build/screenshots "$@"
  exit
fi

# The local server, stopped however this script ends.
data=build/local_server
mkdir -p "$data"
log="$data/server.log"
./build/tools/local_server/local_server --content content/sample --data "$data" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
ready=""
for _ in $(seq 1 300); do
  ready=$(grep -m 1 "^local server ready: " "$log" || true)
  if [ -n "$ready" ] || ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ -z "$ready" ]; then
  echo "the local server did not start:" >&2
  cat "$log" >&2
  exit 1
fi
echo "$ready"
[[ $ready =~ login\ ([0-9]+),\ game\ ([0-9]+),\ http\ ([0-9]+)$ ]]
login=${BASH_REMATCH[1]} http=${BASH_REMATCH[3]}

# The client's own folders under build/: its settings, device and downloads.
home=$PWD/build/client_home
mkdir -p "$home/config/varnik" "$home/data"
cat >"$home/config/varnik/settings.conf" <<EOF
# Written by scripts/run.sh: the local server on this machine.
public_server_address = 127.0.0.1
login_server_port = $login
resource_host = 127.0.0.1:$http
EOF
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== offscreen: the road from the boot to the main UI (content/sample/road/main.json)"
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
fi
"$client" content/sample --screenshot-dir build/screenshots/road "$@" 2>build/client_home/client.log || {
  code=$?
  tail -n 20 build/client_home/client.log >&2
  exit "$code"
}
