#!/usr/bin/env bash
# The gallery's customer grid (3,000 records) in a real X window, used from
# outside under the US and the Persian layouts: the wheel, the scroll bar's
# thumb dragged and its track pressed scroll without moving the current
# record; a click on a row, Page Down, Ctrl+End, Ctrl+Home and Up move it and
# the rows follow. The current record (Customers.RecNo) and the first row
# shown (CustomersGrid.TopRow) are read from the lines the gallery's state
# file carries after the form data.
#
#   gallery_grid_test.sh GALLERY FORM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_test_lib.sh
source "$here/window_test_lib.sh"
open_gallery_test "us ir" "$@"

RECORDS=3000
# Inside the grid's one-pixel border: the title row, then data rows of 30
# pixels (four whole ones above the footer), and the vertical scroll bar at
# the left edge of the right-to-left grid, its thumb 8 pixels high.
ROW_HEIGHT=30
PAGE=4
WHEEL_ROWS=3
THUMB_HEIGHT=8

# A "Name.Property = value" line of the last state.
run_time() { awk -v key="$1" '$1 == key && $2 == "=" { print $3; exit }' "$STATE_FILE"; }

# Waits until the run-time value KEY reads EXPECTED; a check of its own.
expect_run_time() {
    local key=$1 expected=$2 what=$3 actual deadline=$((SECONDS + WAIT_SECONDS))
    CHECKS=$((CHECKS + 1))
    while :; do
        refresh_state
        actual=$(run_time "$key")
        [[ $actual == "$expected" ]] && return 0
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    fail "$what: $key expected [$expected], got [$actual]"
}

# Waits until the run-time value KEY lies in LOW..HIGH; a check of its own.
expect_run_time_between() {
    local key=$1 low=$2 high=$3 what=$4 actual deadline=$((SECONDS + WAIT_SECONDS))
    CHECKS=$((CHECKS + 1))
    while :; do
        refresh_state
        actual=$(run_time "$key")
        [[ -n $actual ]] && ((actual >= low && actual <= high)) && return 0
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    fail "$what: $key expected in $low..$high, got [$actual]"
}

# The grid's place in the form's client area.
GRID_X=0 GRID_Y=0 GRID_W=0 GRID_H=0
grid_geometry() { read -r GRID_X GRID_Y GRID_W GRID_H <<<"$(control_rect CustomersGrid)"; }

# The middle of data row ROW (from 0) in the form, and of the bar's track.
row_y() { echo $((GRID_Y + 1 + ROW_HEIGHT + ROW_HEIGHT * $1 + ROW_HEIGHT / 2)); }
bar_x() { echo $((GRID_X + 1 + 17 / 2)); }
bar_top() { echo $((GRID_Y + 1)); }
bar_bottom() { echo $((GRID_Y + GRID_H - 1)); }
# Where the thumb's middle is while row TOP shows first.
thumb_middle() {
    local free=$(($(bar_bottom) - $(bar_top) - THUMB_HEIGHT))
    echo $(($(bar_top) + (free * ($1 - 1)) / (RECORDS - PAGE) + THUMB_HEIGHT / 2))
}

click_row() { xdotool mousemove --window "$WINDOW" $((GRID_X + GRID_W / 2)) "$(row_y "$1")" click 1; }

# Presses the thumb shown for TOP and drags it to Y, in a few moves as a hand does.
drag_thumb() {
    local top=$1 y=$2 from step
    from=$(thumb_middle "$top")
    xdotool mousemove --window "$WINDOW" "$(bar_x)" "$from" mousedown 1
    for step in 1 2 3; do
        xdotool mousemove --window "$WINDOW" "$(bar_x)" $((from + (y - from) * step / 3))
        sleep 0.05
    done
    xdotool mouseup 1
}

check_grid() {
    local layout=$1 top
    grid_geometry
    expect_run_time Customers.RecNo 1 "$layout: the first customer is current at the start"
    expect_run_time CustomersGrid.TopRow 1 "$layout: the grid starts at the top"

    xdotool mousemove --window "$WINDOW" $((GRID_X + GRID_W / 2)) "$(row_y 1)" click 5 click 5
    expect_run_time CustomersGrid.TopRow $((1 + 2 * WHEEL_ROWS)) "$layout: two wheel notches down"
    xdotool click 4
    expect_run_time CustomersGrid.TopRow $((1 + WHEEL_ROWS)) "$layout: a notch up"
    expect_run_time Customers.RecNo 1 "$layout: the wheel moves no record"

    click_row 1
    expect_run_time Customers.RecNo $((2 + WHEEL_ROWS)) "$layout: a click makes its row's customer current"
    expect_property GalleryForm ActiveControl CustomersGrid "$layout: the click focuses the grid"
    keys Next
    expect_run_time Customers.RecNo $((2 + WHEEL_ROWS + PAGE)) "$layout: Page Down moves a page"
    expect_run_time CustomersGrid.TopRow $((2 + WHEEL_ROWS + 1)) "$layout: the rows follow the current record"
    keys ctrl+End
    expect_run_time Customers.RecNo $RECORDS "$layout: Ctrl+End goes to the last customer"
    expect_run_time CustomersGrid.TopRow $((RECORDS - PAGE + 1)) "$layout: the last page shows"
    keys ctrl+Home
    expect_run_time Customers.RecNo 1 "$layout: Ctrl+Home goes to the first customer"
    expect_run_time CustomersGrid.TopRow 1 "$layout: the first page shows"

    # Half way down the track is half way through the customers.
    drag_thumb 1 $((($(bar_top) + $(bar_bottom)) / 2))
    expect_run_time_between CustomersGrid.TopRow $((RECORDS / 2 - 100)) $((RECORDS / 2 + 100)) \
        "$layout: the thumb dragged half way"
    expect_run_time Customers.RecNo 1 "$layout: dragging the thumb moves no record"
    refresh_state
    top=$(run_time CustomersGrid.TopRow)
    click_row 0
    expect_run_time Customers.RecNo "$top" "$layout: a click on the first row shown after the drag"

    drag_thumb "$top" $(($(bar_bottom) + 40))
    expect_run_time CustomersGrid.TopRow $((RECORDS - PAGE + 1)) "$layout: the thumb dragged past the end"
    xdotool mousemove --window "$WINDOW" "$(bar_x)" $(($(bar_top) + 4)) click 1
    expect_run_time CustomersGrid.TopRow $((RECORDS - 2 * PAGE + 1)) "$layout: the track above the thumb pages up"
    expect_run_time Customers.RecNo "$top" "$layout: the track moves no record"
    keys Up
    expect_run_time Customers.RecNo $((top - 1)) "$layout: Up moves to the customer before"
    expect_run_time CustomersGrid.TopRow $((top - 1)) "$layout: the rows come back to the current record"
}

start_gallery
# The form is taller than the virtual screen: raised so the grid at its
# bottom lies on the screen whole.
xdotool windowmove "$WINDOW" 120 -40
check_grid "$ZELAN_LAYOUT"
stop_gallery
report
