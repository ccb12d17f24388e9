# Sourced by the install and package checks: a temporary work folder removed at the end (with the
# program, when one was started), fail(), and the program's first start.
work=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/out.txt" ] && cat "$work/out.txt" >&2; exit 1; }

# Starts the program at $1 (with the options that follow $2) headless as a new user whose folders
# live under $work, waits until it has registered its two servers from $2 and laid down its
# database, checks it keeps running, then leaves it running as $pid (the clean-up ends it).
first_start() {
  local program="$1" servers="$2"
  shift 2
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
  export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  (cd "$work" && exec "$program" "$@" >"$work/out.txt" 2>&1) &
  pid=$!

  local machine="$XDG_CONFIG_HOME/Tallwyn/Cranksheet-machine.conf"
  registered() {
    grep -qF "\"$servers/Tabwright.so\"" "$machine" 2>/dev/null &&
      grep -qF "\"$servers/Measurix.so\"" "$machine" 2>/dev/null
  }
  for _ in $(seq 600); do
    registered && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended during start-up"
    sleep 0.1
  done
  registered || fail "the servers were not registered from $servers"
  [ -f "$XDG_DATA_HOME/Tallwyn/Cranksheet/Cranksheet.mdb" ] || fail "no database in the data folder"
  sleep 2
  kill -0 "$pid" 2>/dev/null || fail "the program ended after start-up"
}
