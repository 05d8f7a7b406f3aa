#!/usr/bin/env bash
# Regenerates app/startup-order.tar.xz, the order the client's functions first
# run in from its start over the sample's road, which the client's link
# lays its code out by: what runs up to the main UI lies together, and
# the pages of code the start-up never touches are never mapped.
#   scripts/startup-order.sh [profile build dir] [normal build dir]
# The profile build (default build-startup-profile) instruments every
# function (VARNIK_STARTUP_PROFILE); the road is played offscreen against
# the local server as a new device.
# Given the normal build (default build), the compiler's clones of the
# recorded functions in its client follow them. Entries that no longer name
# a function are passed over by the linker: a stale list costs only memory.
set -euo pipefail
cd "$(dirname "$0")/.."
prof=${1:-build-startup-profile}
normal=${2:-build}
cmake -S . -B "$prof" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DVARNIK_STARTUP_PROFILE=ON -DVARNIK_BENCHMARKS=OFF >/dev/null
ninja -C "$prof" varnik_client_program local_server
client=$prof/app/varnik_client
dir=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
mkdir -p "$dir/home/config/varnik" "$dir/home/data" "$dir/order"
"$prof/tools/local_server/local_server" --content content/sample --data "$dir/server" \
    --login-port 0 --game-port 0 --http-port 0 >"$dir/server.log" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
    grep -q "^local server ready: " "$dir/server.log" && break
    sleep 0.1
done
line=$(head -n 1 "$dir/server.log")
[[ $line =~ ^local\ server\ ready:\ login\ ([0-9]+),\ game\ ([0-9]+),\ http\ ([0-9]+)$ ]] || { echo "no ready line: $line" >&2; exit 1; }
printf 'public_server_address = 127.0.0.1\nlogin_server_port = %s\nresource_host = 127.0.0.1:%s\n' \
    "${BASH_REMATCH[1]}" "${BASH_REMATCH[3]}" >"$dir/home/config/varnik/settings.conf"
for run in new_device; do
    mkdir -p "$dir/order/$run"
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$dir/home/config" XDG_DATA_HOME="$dir/home/data" \
        SDL_AUDIODRIVER=dummy VARNIK_STARTUP_ORDER_DIR="$dir/order/$run" \
        timeout 600 "$client" content/sample --screenshot-dir "$dir/shots_$run" >"$dir/$run.out" 2>"$dir/$run.err" ||
        { tail -n 20 "$dir/$run.err" >&2; exit 1; }
done
normal_client=-
[ -x "$normal/app/varnik_client" ] && normal_client=$normal/app/varnik_client
python3 scripts/startup-order/order.py "$client" "$normal_client" "$dir/startup-order.txt" \
    "$dir"/order/new_device/varnik_client.*.order
tar -cJf app/startup-order.tar.xz -C "$dir" --owner=0 --group=0 --mtime=@0 startup-order.txt
