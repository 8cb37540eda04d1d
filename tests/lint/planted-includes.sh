#!/usr/bin/env bash
# The layer check fails on a planted upward include and on two folders of one row that
# include each other, naming the file and the include, and passes on the same tree without.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/docs" "$tree/engine/core" "$tree/game/low" "$tree/game/high" "$tree/game/side"
cat > "$tree/docs/architecture.md" <<'TABLE'
## Layers

| Row | Folders | What |
|---|---|---|
| 1 | `engine/core` | x |
| 2 | `game/low` | x |
| 3 | `game/high`, `game/side` | x |
TABLE
echo '#include "engine/core/A.hpp"' > "$tree/game/low/B.hpp"
echo '#include "game/low/B.hpp"' > "$tree/game/high/C.hpp"
touch "$tree/engine/core/A.hpp" "$tree/game/side/D.hpp"
"$check" "$tree" || { echo "a sound tree was refused"; exit 1; }

echo '#include "game/high/C.hpp"' >> "$tree/game/low/B.hpp"
if out=$("$check" "$tree"); then echo "an upward include passed"; exit 1; fi
grep -q 'game/low/B.hpp:2: includes game/high/C.hpp' <<<"$out" || { echo "not named: $out"; exit 1; }
sed -i '2d' "$tree/game/low/B.hpp"

echo '#include "game/side/D.hpp"' >> "$tree/game/high/C.hpp"
if out=$("$check" "$tree"); then echo "an include across one row passed"; exit 1; fi
grep -q 'game/high/C.hpp:2: includes game/side/D.hpp' <<<"$out" || { echo "not named: $out"; exit 1; }
echo "planted includes are refused"
