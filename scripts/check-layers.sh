#!/usr/bin/env bash
# Fails when a library includes a header of a library above it, or of another
# library on its own level. The order is the one the conventions give, bottom
# up, and the table lists exactly the folders that exist: one folder is one
# library, so a new library adds its line here with its first file. A file
# belongs to the library of the longest folder prefix below that matches it;
# bench/, fuzz/ and other folders not listed are programs over the libraries
# and are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder  level  library
layers='
framework/core              10 tessil_core
framework/reactive          20 tessil_reactive
framework/net               20 tessil_net
platform/engine             20 platform_engine
platform/script             20 platform_script
platform/services           20 platform_services
platform/render             21 platform_render
platform/desktop            22 platform_desktop
gui/types                   20 varnik_gui_types
model                       30 varnik_model
texts                       35 varnik_texts
config                      33 varnik_config
protocol                    40 varnik_protocol
cache                       42 varnik_cache
client                      45 varnik_client
game/board                  50 varnik_game
game/pieces                 50 varnik_game
game/skills                 50 varnik_game
game/headless               52 varnik_headless
framework/ludra             60 tessil_ludra
framework/monitor           62 tessil_monitor
framework/controllers       65 tessil_script
gui/viewmodels              66 varnik_gui_viewmodels
helpers                     68 varnik_helpers
registry                    69 varnik_registry
gui/windows                 70 varnik_gui_windows
game/views                  71 varnik_views
quests                      72 varnik_quests
gui/shell                   73 varnik_gui_shell
gui/cards                   74 varnik_gui_cards
gui/levels                  75 varnik_gui_levels
app                         80 varnik_app
tools                       85 varnik_tools
tools/local_server          85 varnik_tools
'
# Arrows against the order that the design allows: "from to". None.
allowed='
'
# Arrows against the order that only a library's tests may take: "from to".
# The rules' tests watch the board through the recording views.
test_allowed='
varnik_game varnik_headless
varnik_gui_shell varnik_app
varnik_gui_cards varnik_app
varnik_gui_levels varnik_app
'
# Arrows the order allows but the design forbids: "from to".
forbidden='
varnik_game platform_engine
'

# Inside tessil_core the folders are layers too, bottom up (path level).
core_layers='
framework/core/base         1
framework/core/environment  2
framework/core/types        3
framework/core/helpers      4
framework/core/codecs       5
framework/core/data         6
framework/core/inspection   7
'

# The table and the tree agree: every listed folder exists, and every folder
# whose CMakeLists builds a library (fuzz/ aside, a program folder) is listed
# or holds listed folders.
tree_ok=1
while read -r dir _; do
  [[ -z $dir || -d $dir ]] || { echo "$dir: listed here but no such folder"; tree_ok=0; }
done <<<"$layers"
while read -r cm; do
  dir=${cm#./}; dir=${dir%/CMakeLists.txt}
  [[ $dir == fuzz || $dir == bench ]] && continue
  grep -qE "^$dir(/[^ ]*)? " <<<"$layers" || { echo "$dir: builds a library but is not listed here"; tree_ok=0; }
done < <(grep -rlE --include=CMakeLists.txt '(varnik_library|add_library)\(' --exclude-dir='build*' . | sort)
((tree_ok)) || { echo "layering check failed"; exit 1; }

# Every quoted include of a C++ file in a listed folder: "file included".
includes() {
  local dirs=()
  while read -r dir _; do [[ -n $dir && -d $dir ]] && dirs+=("$dir"); done <<<"$layers"
  ((${#dirs[@]})) || return 0
  grep -rHoE --include='*.h' --include='*.hpp' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "${dirs[@]}" |
    sed -E 's/^([^:]+):.*"([^"]+)"$/\1 \2/'
}

includes | awk -v layers="$layers" -v forbidden="$forbidden" -v allowed="$allowed" -v test_allowed="$test_allowed" -v core="$core_layers" '
  function owner(path,    best, p) {
    best = ""
    for (p in level) if (index(path, p "/") == 1 && length(p) > length(best)) best = p
    return best
  }
  function coreLevel(path,    p) {
    for (p in clevel) if (index(path, p "/") == 1) return clevel[p]
    return 0
  }
  BEGIN {
    n = split(layers, lines, "\n")
    for (i = 1; i <= n; i++) if (split(lines[i], f, " ") == 3) { level[f[1]] = f[2]; lib[f[1]] = f[3] }
    n = split(forbidden, lines, "\n")
    for (i = 1; i <= n; i++) if (split(lines[i], f, " ") == 2) never[f[1] " " f[2]] = 1
    n = split(allowed, lines, "\n")
    for (i = 1; i <= n; i++) if (split(lines[i], f, " ") == 2) allow[f[1] " " f[2]] = 1
    n = split(test_allowed, lines, "\n")
    for (i = 1; i <= n; i++) if (split(lines[i], f, " ") == 2) test_allow[f[1] " " f[2]] = 1
    n = split(core, lines, "\n")
    for (i = 1; i <= n; i++) if (split(lines[i], f, " ") == 2) clevel[f[1]] = f[2]
    bad = 0
  }
  {
    file = $1; inc = $2
    from = owner(file); to = owner(inc)
    if (from == "" || to == "") next
    if (lib[from] == lib[to]) {
      # Within the core: a folder includes only itself and the folders below.
      a = coreLevel(file); b = coreLevel(inc)
      if (a && b && b > a) { printf "%s: includes %s (a higher folder of the core)\n", file, inc; bad = 1 }
      next
    }
    if ((lib[from] " " lib[to]) in allow) next
    if (file ~ /(^|\/)tests\// && (lib[from] " " lib[to]) in test_allow) next
    if (level[to] >= level[from]) {
      printf "%s: %s includes %s of %s, which is not below it\n", file, lib[from], inc, lib[to]; bad = 1
    } else if ((lib[from] " " lib[to]) in never) {
      printf "%s: %s must not include %s (%s)\n", file, lib[from], inc, lib[to]; bad = 1
    }
  }
  END {
    if (bad) { print "layering check failed"; exit 1 }
    print "layering check passed"
  }
'
