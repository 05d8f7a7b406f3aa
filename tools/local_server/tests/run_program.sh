#!/usr/bin/env bash
# The local server program on free ports: its ready line, the packed version
# list on its HTTP port, a bad option refused with exit code 2, and a clean
# stop with exit code 0 on SIGTERM and on SIGINT. Every wait is bounded.
#   run_program.sh <local_server> <content folder> <scratch data folder>
set -u
server=$1 content=$2 data=$3
rm -rf "$data"
mkdir -p "$data"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$server" --content "$content" --data "$data/d" --login-port x >/dev/null 2>"$data/err"
[ $? -eq 2 ] || fail "a bad port is not refused with exit code 2"
grep -q -- "--login-port needs a port" "$data/err" || fail "the refusal does not name the option"

for sig in TERM INT; do
    "$server" --content "$content" --data "$data/d" --login-port 0 --game-port 0 --http-port 0 >"$data/out" 2>&1 &
    pid=$!
    for _ in $(seq 1 200); do
        grep -q "^local server ready: " "$data/out" && break
        sleep 0.05
    done
    line=$(head -n 1 "$data/out")
    [[ $line =~ ^local\ server\ ready:\ login\ ([0-9]+),\ game\ ([0-9]+),\ http\ ([0-9]+)$ ]] ||
        { kill -KILL "$pid"; fail "no ready line: $line"; }
    http=${BASH_REMATCH[3]}
    exec 3<>"/dev/tcp/127.0.0.1/$http" || { kill -KILL "$pid"; fail "http port $http is closed"; }
    printf 'GET /Android/Version/VersionNum.xml HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
    answer=$(timeout 10 cat <&3)
    exec 3<&-
    grep -q '<File FileName="data.ab"' <<<"$answer" || { kill -KILL "$pid"; fail "no version list: $answer"; }
    kill -"$sig" "$pid"
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "still running after SIG$sig"; }
    wait "$pid"
    rc=$?
    [ $rc -eq 0 ] || fail "exit code $rc after SIG$sig"
    grep -q "^local server stopping (SIG$sig)$" "$data/out" || fail "no stop line after SIG$sig"
done
rm -rf "$data"
echo "local server program: ok"
