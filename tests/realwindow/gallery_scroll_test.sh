#!/usr/bin/env bash
# The gallery in a real X window on a virtual X server, scrolled with the
# mouse and the keyboard from outside, under the US and the Persian layouts:
# the history box's thumb dragged (the content follows during the drag, not
# only at the release); the window made lower than its form, which then
# scrolls: its bar at the left, the wheel, the thumb; then made narrower too,
# so the right-to-left form's parts, which keep to its right edge, pass the
# left edge: the horizontal bar starts with its thumb at the right, Shift with
# the wheel and the thumb scroll it leftwards, the far left shows beside the
# vertical bar, and Tab brings each control it reaches wholly into view. The
# positions are read back from the gallery's state (form data) and the
# places it writes beside it (where each control and thumb shows now).
#
#   gallery_scroll_test.sh GALLERY FORM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_test_lib.sh
source "$here/window_test_lib.sh"
open_gallery_test "us ir" "$@"

BAR=17
# Narrower than the form's parts (736 wide, 12 pixels from each edge of the
# 760-pixel form) and wide enough for every control but the customers' grid.
NARROW=600
# The gap the form's parts keep to its edges.
EDGE=12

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

# "left top right bottom": the part of the form's client area that shows
# content, beside the vertical bar at the left of the right-to-left form and
# above the horizontal bar.
form_view() {
    local w h left=0
    w=$(property GalleryForm Width)
    h=$(property GalleryForm Height)
    if [[ -n $(control_rect GalleryForm.VertThumb) ]]; then left=$BAR; fi
    if [[ -n $(control_rect GalleryForm.HorzThumb) ]]; then h=$((h - BAR)); fi
    echo "$left 0 $w $h"
}

# Drags the thumb of the form's horizontal bar by DX pixels, no further left
# than the window's edge; the mouse stays down.
drag_horizontal_thumb() {
    local x y w h
    read -r x y w h <<<"$(control_rect GalleryForm.HorzThumb)"
    xdotool mousemove --window "$WINDOW" $((x + w / 2)) $((y + h / 2)) mousedown 1
    xdotool mousemove --window "$WINDOW" $((x + w / 2 + $1 > 0 ? x + w / 2 + $1 : 0)) $((y + h / 2))
}

# Shift with the wheel over the vertical bar: BUTTON 5 (towards the user) or
# 4 (away), COUNT notches.
shift_wheel() {
    xdotool mousemove --window "$WINDOW" 8 300 keydown shift click --repeat "$2" --delay 30 "$1" keyup shift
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

# Narrower than its form, the right-to-left form scrolls sideways from its
# right edge: the thumb starts at the right with the parts' right edge in
# view; Shift and the wheel towards the user, and the thumb dragged to the
# left, show what lies to the left, the content moving right by the
# position; the far left shows beside the vertical bar, not under it.
check_narrower_window_scrolls_sideways() {
    local x y w h
    xdotool windowsize "$WINDOW" $NARROW 480
    expect_property GalleryForm Width $NARROW "the window got narrower"
    read -r x y w h <<<"$(control_rect GalleryForm.HorzThumb)"
    CHECKS=$((CHECKS + 1))
    [[ -n ${h:-} && $((x + w)) == "$NARROW" && $y == $((480 - BAR)) ]] ||
        fail "the narrower form shows its horizontal thumb at the bottom right: [$x $y $w $h]"
    expect_position GalleryForm Horz "=" 0 "the form starts at its right edge"
    read -r x _ w _ <<<"$(control_rect CustomerPanel)"
    CHECKS=$((CHECKS + 1))
    ((x + w == NARROW - EDGE)) || fail "the customer panel keeps to the right edge: it ends at $((x + w))"

    shift_wheel 5 3
    expect_position GalleryForm Horz ">" 0 "Shift and the wheel towards the user scroll leftwards"
    read -r x _ w _ <<<"$(control_rect CustomerPanel)"
    CHECKS=$((CHECKS + 1))
    ((x + w == NARROW - EDGE + POSITION)) || fail "the content moved right by $POSITION: the panel ends at $((x + w))"
    shift_wheel 4 20
    expect_position GalleryForm Horz "=" 0 "Shift and the wheel away scroll back to the right edge"

    drag_horizontal_thumb -60
    expect_position GalleryForm Horz ">" 0 "dragging the thumb leftwards scrolls during the drag"
    xdotool mouseup 1
    expect_position GalleryForm Horz "=" "$POSITION" "the release keeps the position"
    drag_horizontal_thumb -$NARROW
    xdotool mouseup 1
    expect_position GalleryForm Horz ">" "$POSITION" "the thumb dragged to the left end"
    read -r x _ _ _ <<<"$(control_rect InvoicePanel)"
    CHECKS=$((CHECKS + 1))
    ((x == BAR)) || fail "the far left shows beside the vertical bar: the invoice panel starts at $x"
    read -r x _ _ _ <<<"$(control_rect GalleryForm.HorzThumb)"
    CHECKS=$((CHECKS + 1))
    ((x == BAR)) || fail "the thumb reached the left end of its bar: it starts at $x"
}

# True when [X, X + W) shows in [LEFT, RIGHT): whole, or for a control wider
# than the view (the customers' grid), filling it from its right edge, where
# its right-to-left content starts.
shows_across() {
    local x=$1 w=$2 left=$3 right=$4
    if ((w <= right - left)); then ((x >= left && x + w <= right)); else ((x <= left && x + w == right)); fi
}

# Tab from the first control on: every control it focuses shows whole in both
# directions, and some lay out of view, across and down, until focused.
check_tab_brings_controls_into_view() {
    local left top right bottom name last_name x y w h start seen=0 across=0 down=0 horz vert
    local horz_before vert_before
    shift_wheel 4 40
    xdotool mousemove --window "$WINDOW" 8 300 click --repeat 40 --delay 10 4
    expect_position GalleryForm Vert "=" 0 "back at the top before tabbing"
    expect_position GalleryForm Horz "=" 0 "back at the right edge before tabbing"
    click_control CustomerName
    expect_property GalleryForm ActiveControl CustomerName "a click focuses the customer's name"
    start=CustomerName
    last_name=$start
    read -r left top right bottom <<<"$(form_view)"
    horz_before=0
    vert_before=0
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
        if ! shows_across "$x" "$w" "$left" "$right" || ((y < top || y + h > bottom)); then
            fail "Tab to $name: it shows at [$x $y $w $h], outside the view [$left $top $right $bottom]"
        fi
        horz=$(position GalleryForm Horz)
        vert=$(position GalleryForm Vert)
        ((horz != horz_before)) && across=$((across + 1))
        ((vert != vert_before)) && down=$((down + 1))
        horz_before=$horz
        vert_before=$vert
    done
    CHECKS=$((CHECKS + 1))
    ((seen > 5 && across > 0 && down > 0)) ||
        fail "Tab reached $seen controls and scrolled the form $across times across and $down times down"
}

start_gallery
check_thumb_drag_moves_the_content_along
check_lower_window_scrolls
check_narrower_window_scrolls_sideways
check_tab_brings_controls_into_view
stop_gallery
report
