# Helpers for driving the gallery in a real X window from outside, as a user
# would: synthetic X input (XTest through xdotool) on a virtual X server, and
# the controls' state read back from the form data the gallery writes on
# SIGUSR1 (gallery --state FILE). Sourced by the real-window tests.
#
# Input reaches the program some time after xdotool returns, so every check
# waits (up to WAIT_SECONDS) for the state it expects; a check that must see
# something stay unchanged comes after one that proves the keys before it
# arrived.

WAIT_SECONDS=${WAIT_SECONDS:-10}
FAILURES=0
CHECKS=0

# Runs the calling script once per keyboard layout named (us, ir, ...), each
# time inside a virtual X server of its own whose keyboard has that layout,
# and exits with the combined result. Every tool must be there: a missing one
# fails the test. Inside the server the script goes on with ZELAN_LAYOUT set.
#
# The layout is the server's from its start (its XKB directory is a copy of
# the system's whose "us" layout is the one wanted) rather than set later with
# setxkbmap alone: some X servers (xorg-server 21.1.7-3+deb12u13) ignore
# keymap changes at run time. set_layout still runs setxkbmap and then checks
# the server's keymap itself.
run_in_virtual_x() {
    if [[ -n ${ZELAN_LAYOUT:-} ]]; then return 0; fi
    local missing=() tool layout status=0 xkb
    for tool in xvfb-run Xvfb xauth xdotool setxkbmap xkbcomp xclip timeout; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    if ((${#missing[@]})); then
        echo "FAIL: missing ${missing[*]} (scripts/install-deps.sh installs them)"
        exit 1
    fi
    xkb=$(mktemp -d)
    for layout in $LAYOUTS; do
        layout_directory "$layout" "$xkb/$layout"
        # -a takes the first free display number, so no display is needed and
        # a running one is left alone; the timeout ends a hung run.
        ZELAN_LAYOUT=$layout timeout --kill-after=10 300 \
            xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -xkbdir $xkb/$layout" "$0" "$@" || status=1
    done
    rm -rf "$xkb"
    exit $status
}

# An XKB directory like the system's whose default ("us") layout is LAYOUT.
layout_directory() {
    local layout=$1 dir=$2 system=/usr/share/X11/xkb entry
    mkdir -p "$dir/symbols"
    for entry in "$system"/*; do [[ $(basename "$entry") == symbols ]] || ln -s "$entry" "$dir/"; done
    for entry in "$system"/symbols/*; do ln -s "$entry" "$dir/symbols/"; done
    if [[ $layout != us ]]; then
        rm "$dir/symbols/us"
        printf 'default partial alphanumeric_keys\nxkb_symbols "basic" {\n    include "%s"\n};\n' "$layout" \
            >"$dir/symbols/us"
    fi
}

fail() {
    echo "FAIL: $*"
    FAILURES=$((FAILURES + 1))
}

# The opening of every gallery test script, called with the layouts to run
# under and the script's arguments (GALLERY FORM):
#   open_gallery_test "us ir" "$@"
# Outside a virtual X server it runs the script once per layout and exits
# (run_in_virtual_x). Inside, it checks that the layout is on, keeps the
# arguments in GALLERY and FORM, and makes STATE_DIR, removed at exit with
# the gallery stopped.
open_gallery_test() {
    export LC_ALL=C.UTF-8
    LAYOUTS=$1
    shift
    run_in_virtual_x "$@"
    GALLERY=$1
    FORM=$2
    STATE_DIR=$(mktemp -d)
    trap 'stop_gallery; rm -rf "$STATE_DIR"' EXIT
    set_layout "$ZELAN_LAYOUT" "$([[ $ZELAN_LAYOUT == ir ]] && echo Arabic_sheen || echo a)"
}

# Starts GALLERY on FORM with its state file in STATE_DIR and waits for its
# window. Sets GALLERY_PID and WINDOW.
start_gallery() {
    STATE_FILE=$STATE_DIR/state.zfm
    rm -f "$STATE_FILE"
    QT_QPA_PLATFORM=xcb "$GALLERY" --form "$FORM" --state "$STATE_FILE" >"$STATE_DIR/gallery.log" 2>&1 &
    GALLERY_PID=$!
    WINDOW=$(timeout "$WAIT_SECONDS" xdotool search --sync --onlyvisible --pid "$GALLERY_PID" | head -n 1) || true
    if [[ -z $WINDOW ]]; then
        echo "FAIL: the gallery showed no window"
        cat "$STATE_DIR/gallery.log"
        exit 1
    fi
    # The first state is written once the form is shown.
    wait_for_file "$STATE_FILE" || { echo "FAIL: no state file"; exit 1; }
}

stop_gallery() {
    if [[ -n ${GALLERY_PID:-} ]] && kill -0 "$GALLERY_PID" 2>/dev/null; then
        kill "$GALLERY_PID"
        wait "$GALLERY_PID" 2>/dev/null || true
    fi
    GALLERY_PID=
}

wait_for_file() {
    local deadline=$((SECONDS + WAIT_SECONDS))
    while [[ ! -s $1 ]]; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Asks the gallery for its state and waits until the new file is there.
refresh_state() {
    rm -f "$STATE_FILE"
    kill -USR1 "$GALLERY_PID" 2>/dev/null || { echo "FAIL: the gallery ended"; cat "$STATE_DIR/gallery.log"; exit 1; }
    wait_for_file "$STATE_FILE" || { echo "FAIL: the gallery wrote no state"; exit 1; }
}

# The value of PROPERTY of the object NAME in the last state, quotes removed
# ('' inside a string is one quote). Empty when the property is not written.
property() {
    awk -v name="$1" -v prop="$2" '
        function indent(line) { match(line, /^ */); return RLENGTH }
        !inside && $0 ~ ("^ *(object|inline) " name ":") { inside = 1; depth = indent($0); next }
        inside && indent($0) == depth && $1 == "end" { exit }
        inside && indent($0) == depth + 2 && index($0, prop " = ") == depth + 3 {
            value = substr($0, depth + 3 + length(prop) + 3)
            if (value ~ /^'\''.*'\''$/) { value = substr(value, 2, length(value) - 2); gsub(/'\'''\''/, "'\''", value) }
            print value; exit
        }' "$STATE_FILE"
}

# Where the control NAME shows now in the form's client area: "left top
# width height", from the places the gallery writes beside its state (form
# data holds the places unscrolled). NAME.VertThumb and NAME.HorzThumb are
# the thumbs of the scroll bars NAME shows.
control_rect() {
    awk -v name="$1" '$1 == name { print $2, $3, $4, $5; exit }' "$STATE_FILE.places"
}

# Clicks the control NAME at (DX, DY) from its top-left corner, or in its
# middle without them.
click_control() {
    local rect x y w h
    rect=$(control_rect "$1")
    [[ -n $rect ]] || { echo "FAIL: no control $1 in the form"; exit 1; }
    read -r x y w h <<<"$rect"
    xdotool mousemove --window "$WINDOW" $((x + ${2:-w / 2})) $((y + ${3:-h / 2})) click 1
}

# The strings of the string list PROPERTY (Lines.Strings, Items.Strings) of
# NAME in the last state, one a line.
string_list() {
    awk -v name="$1" -v prop="$2" '
        function indent(line) { match(line, /^ */); return RLENGTH }
        !inside && $0 ~ ("^ *(object|inline) " name ":") { inside = 1; depth = indent($0); next }
        inside && indent($0) == depth && $1 == "end" { exit }
        inside && !list && index($0, prop " = (") == depth + 3 { list = 1; next }
        list {
            line = $0; sub(/^ */, "", line); last = sub(/\)$/, "", line)
            if (line ~ /^'\''.*'\''$/) { line = substr(line, 2, length(line) - 2); gsub(/'\'''\''/, "'\''", line) }
            print line
            if (last) exit
        }' "$STATE_FILE"
}

# Keys by X key code (the physical key, whatever the layout), xdotool's
# syntax: ctrl+38 is Ctrl with the key that carries A on a US keyboard.
keys() { xdotool key --delay 40 "$@"; }

# Text whose letters the layout lacks (Persian under the US layout): xdotool
# maps a spare key code for each letter and restores the map after it, and a
# program that reads the key after the map changed back gets the wrong
# letter. A slow pace keeps the two apart on a loaded machine.
type_unmapped() { xdotool type --delay 250 "$1"; }

# Waits until PROPERTY of NAME reads EXPECTED; a check of its own.
expect_property() {
    local name=$1 prop=$2 expected=$3 what=${4:-$1.$2} actual deadline=$((SECONDS + WAIT_SECONDS))
    CHECKS=$((CHECKS + 1))
    while :; do
        refresh_state
        actual=$(property "$name" "$prop")
        [[ $actual == "$expected" ]] && return 0
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    fail "$what: expected [$expected], got [$actual]"
}

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }

# Puts TEXT on the clipboard from outside (xclip keeps it until another
# program takes the clipboard).
set_clipboard() { printf '%s' "$1" | xclip -i -selection clipboard; }

expect_clipboard() {
    local expected=$1 what=$2 actual deadline=$((SECONDS + WAIT_SECONDS))
    CHECKS=$((CHECKS + 1))
    while :; do
        actual=$(clipboard)
        [[ $actual == "$expected" ]] && return 0
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    fail "$what: clipboard expected [$expected], got [$actual]"
}

# What the key with X key code 38 (A on a US keyboard) gives without Shift
# in the server's keymap.
key_a_symbol() {
    local keymap
    keymap=$(xkbcomp "$DISPLAY" - 2>/dev/null) || true
    awk '/key <AC01>/ { on = 1 } on && /symbols\[Group1\]/ { gsub(/[][,=]/, " "); print $3; exit }' <<<"$keymap"
}

# Switches the keyboard to LAYOUT and checks that the server took it: the
# A key must give EXPECTED.
set_layout() {
    local layout=$1 expected=$2 now
    setxkbmap "$layout" 2>/dev/null || true
    now=$(key_a_symbol)
    [[ $now == "$expected" ]] || { echo "FAIL: the $layout layout is not on (the A key gives [$now])"; exit 1; }
}

# The closing line CTest's log and CI read.
report() {
    local passed=$((CHECKS - FAILURES))
    echo "$passed passed, $FAILURES failed"
    ((FAILURES == 0))
}

# How many windows of the gallery show now.
visible_windows() {
    local ids
    ids=$(xdotool search --onlyvisible --pid "$GALLERY_PID" 2>/dev/null) || true
    grep -c . <<<"$ids" || true
}

# Waits until COUNT windows of the gallery show; a check of its own.
expect_windows() {
    local expected=$1 what=$2 actual deadline=$((SECONDS + WAIT_SECONDS))
    CHECKS=$((CHECKS + 1))
    while :; do
        actual=$(visible_windows)
        [[ $actual == "$expected" ]] && return 0
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    fail "$what: expected $expected windows, got $actual"
}
