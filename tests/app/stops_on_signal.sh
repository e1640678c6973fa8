#!/bin/sh
# Starts chipfall with the given arguments, waits until it catches SIGTERM (it has installed its
# handler, or SDL has), sends it one and checks how it ends: exit status EXPECTED_EXIT (143 is
# ended by the signal itself, 0 a normal quit), EXPECTED_TEXT in its output, and EXPECTED_FILE
# written when one is named.
# Usage: stops_on_signal.sh CHIPFALL ARGS...
chipfall=$1
shift
output=stops_on_signal.$$.out
if [ -n "$EXPECTED_FILE" ]
then
  rm -f "$EXPECTED_FILE"
fi

"$chipfall" "$@" >"$output" 2>&1 &
pid=$!

# The lowest hex digits of SigCgt hold the bit of SIGTERM (15): 0x4000.
catches_term() {
  caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  [ -n "$caught" ] || return 1
  low=${caught#"${caught%????}"}
  [ $((0x$low & 0x4000)) -ne 0 ]
}
tries=0
until catches_term
do
  tries=$((tries + 1))
  if [ "$tries" -gt 600 ] || ! kill -0 "$pid" 2>/dev/null
  then
    cat "$output"
    echo "chipfall never came to catch SIGTERM"
    kill -KILL "$pid" 2>/dev/null
    exit 1
  fi
  sleep 0.1
done
# Some frames into the game.
sleep 1
kill -TERM "$pid"

# A game that does not end on the signal is stopped after a minute, and fails. An ended child
# stays a zombie (state Z) until it is waited for.
state() {
  awk '/^State:/ { print $2 }' "/proc/$pid/status" 2>/dev/null
}
tries=0
while [ -e "/proc/$pid" ] && [ "$(state)" != Z ]
do
  tries=$((tries + 1))
  if [ "$tries" -gt 600 ]
  then
    echo "chipfall did not end within a minute of SIGTERM"
    kill -KILL "$pid"
    break
  fi
  sleep 0.1
done
wait "$pid"
code=$?

cat "$output"
if [ "$code" -ne "$EXPECTED_EXIT" ]
then
  echo "exit status $code, expected $EXPECTED_EXIT"
  exit 1
fi
if ! grep -qF -- "$EXPECTED_TEXT" "$output"
then
  echo "the output lacks: $EXPECTED_TEXT"
  exit 1
fi
rm -f "$output"
if [ -n "$EXPECTED_FILE" ] && [ ! -f "$EXPECTED_FILE" ]
then
  echo "$EXPECTED_FILE was not written"
  exit 1
fi
exit 0
