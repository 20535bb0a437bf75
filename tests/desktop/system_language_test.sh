#!/usr/bin/env bash
# The installed way of choosing the language, end to end: the desktop program on an X server of
# its own (Xvfb), started at a first start under each language setting, opens its disclaimer in
# the language the system or --language names. Arguments: the yaro executable.
set -euo pipefail

yaro=$1
if ! command -v Xvfb >/dev/null; then
  echo "SKIPPED: Xvfb is not installed (Debian package xvfb)"
  exit 77
fi
for tool in xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed" >&2; exit 1; }
done

source "$(dirname "$0")/private_display.sh"
private_display 1280x1024

# A window whose caption begins so; xdotool's pattern takes no letters beyond ASCII.
shown() {
  xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1
}

# One start of a copy without settings, so that the disclaimer comes first: its caption in the
# expected language, then the program ended.
expect_caption() {
  local caption=$1 settings=$2
  shift 2
  rm -rf "$work/program"
  mkdir "$work/program"
  cp "$yaro" "$work/program/yaro"
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $settings "$work/program/yaro" "$@" \
    >"$work/yaro.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  eventually shown "$caption" ||
    fail "with \"$settings\" $*: no window \"$caption\"; $(cat "$work/yaro.log")"
  end_process "$pid"
  unset 'pids[${#pids[@]}-1]'
}

english="YARO - Disclaimer"
german="YARO - Haftungsausschlu"  # ß
expect_caption "$german" ""
expect_caption "$german" "LANG=C"
expect_caption "$german" "LANG=de_DE.UTF-8"
expect_caption "$german" "LANG=fr_FR.UTF-8"
expect_caption "$english" "LANG=en_US.UTF-8"
expect_caption "$english" "LANGUAGE=en LANG=de_DE.UTF-8"
expect_caption "$english" "LC_MESSAGES=en_GB.UTF-8 LANG=de_DE.UTF-8"
expect_caption "$english" "LANGUAGE=fr:en LANG=fr_FR.UTF-8"
expect_caption "$english" "LANG=de_DE.UTF-8" --language en
expect_caption "$german" "LANGUAGE=en" --language de
echo "PASSED"
