#!/bin/sh
# Runs `chipfall moves` on a board file and compares its output with a reference file line for
# line, each line as a move count and a set of moves: the order of the moves within a line may
# differ, but every move is listed once and the count is the number of moves listed.
# Usage: same_moves.sh CHIPFALL BOARDS REFERENCE
chipfall=$1
boards=$2
reference=$3

# Each line as its count and its moves sorted; a count that is not the number of moves fails.
normalise() {
  while IFS= read -r line
  do
    set -- $line
    count=$1
    shift
    if [ "$count" -ne "$#" ]
    then
      echo "the count $count is not the number of moves listed ($#): $line" >&2
      return 1
    fi
    printf '%s' "$count"
    for move in $(printf '%s\n' "$@" | sort)
    do
      printf ' %s' "$move"
    done
    printf '\n'
  done
}

out=$(mktemp)
trap 'rm -f "$out" "$out.ours" "$out.theirs"' EXIT
"$chipfall" moves --boards "$boards" > "$out" || exit 1
normalise < "$out" > "$out.ours" || exit 1
normalise < "$reference" > "$out.theirs" || exit 1
if ! diff "$out.theirs" "$out.ours"
then
  echo "chipfall moves --boards $boards differs from $reference (< reference, > ours)"
  exit 1
fi
lines=$(wc -l < "$out.ours")
echo "$lines boards, the same moves as $reference"
