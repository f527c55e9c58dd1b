# stage NAME COMMAND...: runs one stage of the build or test command, printing its name and
# then its time, or that it failed; returns the command's failure. Sourced by ./setup and
# tests/hardening.sh.
stage() {
  local name=$1
  shift
  local start=$SECONDS
  echo "== $name"
  if ! "$@"; then
    echo "== $name: FAILED after $((SECONDS - start)) s"
    return 1
  fi
  echo "== $name: $((SECONDS - start)) s"
}
