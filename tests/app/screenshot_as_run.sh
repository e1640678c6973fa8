#!/bin/sh
# A picture of a game and the report of the same game must show the same board: `chipfall
# screenshot` plays the swaps at the pace of `chipfall run`, so both end on the same frame.
# Usage: screenshot_as_run.sh CHIPFALL LEVEL SWAP...
chipfall=$1
level=$2
shift 2
swaps=""
for swap in "$@"
do
  swaps="$swaps --swap $swap"
done
report=$("$chipfall" run --level "$level" $swaps) || exit 1
ran=$(printf '%s' "$report" | sed -n 's/.*"frames":\([0-9]*\).*/\1/p')
said=$("$chipfall" screenshot --level "$level" --out screenshot_as_run.png $swaps) || exit 1
drawn=$(printf '%s' "$said" | sed -n 's/.*frame \([0-9]*\)).*/\1/p')
if [ -z "$ran" ] || [ "$ran" != "$drawn" ]
then
  echo "run ended on frame '$ran', the screenshot was drawn on frame '$drawn'" >&2
  exit 1
fi
