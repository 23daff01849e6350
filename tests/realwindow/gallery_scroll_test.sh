#!/usr/bin/env bash
# The gallery in a real X window on a virtual X server, scrolled with the
# mouse and the keyboard from outside: the history box's thumb dragged (the
# content follows during the drag, not only at the release), then the window
# made lower than its form, which then scrolls: its bar at the left, the
# wheel, the thumb, and Tab bringing each control it reaches into view. The
# positions are read back from the gallery's state (form data) and the
# places it writes beside it (where each control and thumb shows now).
#
#   gallery_scroll_test.sh GALLERY FORM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_test_lib.sh
source "$here/window_test_lib.sh"
open_gallery_test "us" "$@"

BAR=17

# The scroll position of NAME's bar (Vert or Horz) in the last state.
position() {
    local value
    value=$(property "$1" "$2ScrollBar.Position")
    echo "${value:-0}"
}

# Waits until NAME's bar (Vert or Horz) has moved past FROM (">") or
# stands at it ("="); leaves the position in POSITION. A check of its own.
expect_position() {
    local name=$1 kind=$2 how=$3 from=$4 what=$5 deadline=$((SECONDS + WAIT_SECONDS))
    CHECKS=$((CHECKS + 1))
    while :; do
        refresh_state
        POSITION=$(position "$name" "$kind")
        if [[ $how == ">" ]] && ((POSITION > from)); then return 0; fi
        if [[ $how == "=" ]] && ((POSITION == from)); then return 0; fi
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    fail "$what: $name's $kind position expected $how $from, got $POSITION"
}

# The thumb drag of a scroll box: at each step of the mouse, with the button
# still down, the position has grown and the first row has moved up by it.
check_thumb_drag_moves_the_content_along() {
    local x y w h top0 last step row
    read -r x y w h <<<"$(control_rect History.VertThumb)"
    [[ -n ${h:-} ]] || { fail "the history box shows no vertical thumb"; return; }
    read -r _ top0 _ _ <<<"$(control_rect HistoryRow1)"
    [[ $(position History Vert) == 0 ]] || fail "the history box starts scrolled"
    local cx=$((x + w / 2)) cy=$((y + 10))
    xdotool mousemove --window "$WINDOW" $cx $cy mousedown 1
    last=0
    for step in 1 2 3; do
        xdotool mousemove --window "$WINDOW" $cx $((cy + step * 12))
        expect_position History Vert ">" "$last" "drag step $step moves the box during the drag"
        read -r _ row _ _ <<<"$(control_rect HistoryRow1)"
        CHECKS=$((CHECKS + 1))
        ((row == top0 - POSITION)) || fail "drag step $step: the first row shows at $row, not $((top0 - POSITION))"
        last=$POSITION
    done
    xdotool mouseup 1
    expect_position History Vert "=" "$last" "the release keeps the position"
}

# "left top right bottom": the form's client area less its horizontal bar.
# The vertical bar lies at the left of the right-to-left form; the form's
# parts keep to its right edge (anchored there), so the widest of them may
# pass under that bar by the few pixels the window lost to it.
form_view() {
    local w h
    w=$(property GalleryForm Width)
    h=$(property GalleryForm Height)
    if [[ -n $(control_rect GalleryForm.HorzThumb) ]]; then h=$((h - BAR)); fi
    echo "0 0 $w $h"
}

# Lower than its form, the window scrolls the form: a vertical bar at the
# left, turned by the wheel and dragged by its thumb.
check_lower_window_scrolls() {
    local width x y w h
    width=$(property GalleryForm Width)
    xdotool windowsize "$WINDOW" "$width" 480
    expect_property GalleryForm Height 480 "the window got lower"
    read -r x y w h <<<"$(control_rect GalleryForm.VertThumb)"
    CHECKS=$((CHECKS + 1))
    [[ -n ${h:-} && $x == 0 && $y == 0 ]] || fail "the lower form shows its vertical thumb at the top left: [$x $y $w $h]"
    # The wheel over the bar, which is the form's own.
    xdotool mousemove --window "$WINDOW" 8 300 click --repeat 3 --delay 50 5
    expect_position GalleryForm Vert ">" 0 "the wheel scrolls the form down"
    xdotool mousemove --window "$WINDOW" 8 300 click --repeat 30 --delay 20 4
    expect_position GalleryForm Vert "=" 0 "the wheel scrolls the form back to the top"
    # The thumb dragged halfway down, checked before the release.
    read -r x y w h <<<"$(control_rect GalleryForm.VertThumb)"
    xdotool mousemove --window "$WINDOW" $((x + w / 2)) $((y + 5)) mousedown 1
    xdotool mousemove --window "$WINDOW" $((x + w / 2)) $((y + 5 + 120))
    expect_position GalleryForm Vert ">" 0 "dragging the form's thumb scrolls during the drag"
    xdotool mouseup 1
    expect_position GalleryForm Vert "=" "$POSITION" "the release keeps the form's position"
}

# Tab from the first control on: every control it focuses shows whole, and
# at least one lay out of view until it was focused.
check_tab_brings_controls_into_view() {
    local left top right bottom name last_name x y w h start seen=0 scrolled=0 before after
    xdotool mousemove --window "$WINDOW" 8 300 click --repeat 40 --delay 10 4
    expect_position GalleryForm Vert "=" 0 "back at the top before tabbing"
    click_control CustomerName
    expect_property GalleryForm ActiveControl CustomerName "a click focuses the customer's name"
    start=CustomerName
    last_name=$start
    read -r left top right bottom <<<"$(form_view)"
    before=0
    for _ in $(seq 1 60); do
        keys Tab
        local deadline=$((SECONDS + WAIT_SECONDS))
        while :; do
            refresh_state
            name=$(property GalleryForm ActiveControl)
            [[ $name != "$last_name" ]] && break
            ((SECONDS < deadline)) || break
            sleep 0.05
        done
        last_name=$name
        [[ $name == "$start" ]] && break
        read -r x y w h <<<"$(control_rect "$name")"
        seen=$((seen + 1))
        CHECKS=$((CHECKS + 1))
        if ((x < left || y < top || x + w > right || y + h > bottom)); then
            fail "Tab to $name: it shows at [$x $y $w $h], outside the view [$left $top $right $bottom]"
        fi
        after=$(position GalleryForm Vert)
        ((after != before)) && scrolled=$((scrolled + 1))
        before=$after
    done
    CHECKS=$((CHECKS + 1))
    ((seen > 5 && scrolled > 0)) || fail "Tab reached $seen controls and scrolled the form $scrolled times"
}

start_gallery
check_thumb_drag_moves_the_content_along
check_lower_window_scrolls
check_tab_brings_controls_into_view
stop_gallery
report
