#!/usr/bin/env bash
# Runs a command on a virtual display of its own. -noreset: by default Xvfb
# resets when its last client leaves, which forgets every atom made so far and
# drops a client that connects during the reset (it dies of SIGPIPE). Tests
# are short processes, so a run passes through "no client" again and again.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
