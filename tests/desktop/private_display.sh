# Sourced by the window tests that need a real X server: a scratch folder ($work) removed at the
# end with every process started into $pids, fail and eventually, and an X server of its own
# (Xvfb names the first free display) of the size given, e.g. `private_display 1280x1024`.
# Nothing comes from the user's own settings, nothing is written into the home folder: HOME and
# the XDG folders lie in $work. A process started into $pids sends its output to a file of $work.

work=$(mktemp -d -t yaro-display.XXXXXX)
chmod 700 "$work"
pids=()
# Each process started is ended, by force when it does not end within five seconds, and waited for:
# none may live on with the test's output open, which would keep ctest waiting for its end.
end_process() {
  local pid=$1 _
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# The processes that write into this shell's output, a pipe such as ctest's, other than this shell
# and those that started it, into $writers: one that a child started and left behind would keep
# ctest waiting until the timeout. Run in this shell itself, so that no helper of it is counted.
writers=()
find_output_writers() {
  local fd pid flags key value stat starters=" $$ "
  writers=()
  [[ -p /proc/$$/fd/1 ]] || return 0
  pid=$$
  while [ "$pid" -gt 1 ] && read -r stat <"/proc/$pid/stat"; do
    stat=${stat##*) }
    stat=${stat#* }
    pid=${stat%% *}
    starters+="$pid "
  done
  for fd in /proc/[0-9]*/fd/*; do
    pid=${fd#/proc/}
    pid=${pid%%/*}
    [[ $starters == *" $pid "* || " ${writers[*]} " == *" $pid "* ]] && continue
    [[ $fd -ef /proc/$$/fd/1 ]] || continue
    flags=0
    while read -r key value; do
      if [ "$key" = flags: ]; then
        flags=$value
      fi
    done <"/proc/$pid/fdinfo/${fd##*/}" || continue
    if (((8#$flags & 3) != 0)); then
      writers+=("$pid")
    fi
  done
}
cleanup() {
  local status=$? i pid left=()
  set +e
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    end_process "${pids[i]}"
  done
  find_output_writers 2>/dev/null
  for pid in "${writers[@]}"; do
    left+=("$pid $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")")
    kill -KILL "$pid" 2>/dev/null
  done
  rm -rf "$work"
  if [ ${#left[@]} -gt 0 ]; then
    printf 'FAILED: left running with the output of the test, now ended: %s\n' "${left[@]}" >&2
    exit 1
  fi
  exit "$status"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Waits up to five seconds for the command to succeed.
eventually() {
  local _
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# Without -noreset the server starts afresh each time its last client leaves, and a program that
# connects just then finds no display.
private_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  eventually test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")"
  eventually xprop -root >/dev/null 2>&1 ||
    fail "the display $DISPLAY does not answer: $(cat "$work/xvfb.log")"
  # No bus to start: with none named, Qt's D-Bus library would launch a session bus of its own
  # that outlives the test, with its files in the home folder.
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
    XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
  mkdir "$HOME"
  export QT_QPA_PLATFORM=xcb
}
