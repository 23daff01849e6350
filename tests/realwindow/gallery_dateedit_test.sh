#!/usr/bin/env bash
# The invoice date (a date edit) in a real X window on a virtual X server,
# typed at from outside with the US and the Persian keyboard layouts (whose
# digit keys type Persian digits): focus entry selects the day, digits fill
# the day, the month and the year, Left / Right step between the parts,
# Ctrl+Up / Ctrl+Down step the selected part and select it again, an invalid
# date on leaving shows the Persian balloon and goes back to today, the month
# calendar drops down (Alt+Down, F4, its button) and picks a day by keys or a
# click, Esc closes it alone, the calendar button switches calendars and the
# hover hint spells the date out. The date's text, the balloons and the hint
# are read back from the state the gallery writes.
#
#   gallery_dateedit_test.sh GALLERY FORM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_test_lib.sh
source "$here/window_test_lib.sh"
open_gallery_test "us ir" "$@"

# The digit keys 0-9 by X key code, the same whatever the layout.
DIGIT_KEYS=(19 10 11 12 13 14 15 16 17 18)

# The calendar grid's geometry: a 1-pixel border, the title and weekday
# rows, then six weeks of 28 x 22 cells with Saturday in the rightmost column.
CELL_WIDTH=28 CELL_HEIGHT=22 GRID_TOP=$((1 + 26 + 20))

# Texts as the user sees them.
TITLE=$'\u062A\u0627\u0631\u064A\u062E \u0646\u0627\u0645\u0639\u062A\u0628\u0631'
SECOND_HALF=$'\u0646\u064A\u0645\u0647 \u062F\u0648\u0645 \u0633\u0627\u0644 \u0634\u0645\u0633\u064A \u06A9\u0645\u062A\u0631 30 \u0631\u0648\u0632 \u0645\u064A \u0628\u0627\u0634\u062F'
SATURDAY=$'\u0634\u0646\u0628\u0647'
MORDAD=$'\u0645\u0631\u062F\u0627\u062F'
YEAR_WORD=$'\u0633\u0627\u0644'

# Types the digits of STRING on the digit row.
type_digits() {
    local digits=$1 i codes=()
    for ((i = 0; i < ${#digits}; i++)); do codes+=("${DIGIT_KEYS[${digits:i:1}]}"); done
    keys "${codes[@]}"
}

date_is() { expect_property InvoiceDate Text "$1" "$2"; }

# The gallery's visible window other than the form (the calendar's pop-up).
popup_window() {
    local id deadline=$((SECONDS + WAIT_SECONDS))
    while ((SECONDS < deadline)); do
        for id in $(xdotool search --onlyvisible --pid "$GALLERY_PID" 2>/dev/null); do
            [[ $id != "$WINDOW" ]] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# Focus to the date by Tab from the invoice number before it.
tab_into_date() {
    local layout=$1
    click_control InvoiceNumber
    expect_property GalleryForm ActiveControl InvoiceNumber "$layout: a click focuses the invoice number"
    keys Tab
    expect_property GalleryForm ActiveControl InvoiceDate "$layout: Tab focuses the date"
}

# Tab from the invoice number focuses the date with the day selected; the
# digits then fill the day, the month and the year, stepping by themselves;
# digits after a complete year change nothing, even once Left steps on.
check_typing() {
    local layout=$1 today=$2
    tab_into_date "$layout"
    type_digits 12
    date_is "${today:0:8}12" "$layout: focus entry selected the day"
    type_digits 05
    date_is "${today:0:5}05/12" "$layout: the complete day selected the month"
    type_digits 03
    date_is "${today:0:2}03/05/12" "$layout: the complete month selected the year"
    type_digits 77
    keys Left
    type_digits 14
    date_is "1403/05/12" "$layout: digits after the year are refused, Left selects the century"
}

# From the complete century (the caret in the year): Right selects the
# month, Ctrl+Up steps it and selects it again, so the next digit replaces
# it; Right twice goes to the day, Ctrl+Down steps it and selects it again.
check_steps() {
    local layout=$1
    keys Right ctrl+Up
    date_is "1403/06/12" "$layout: Right selects the month, Ctrl+Up steps it"
    type_digits 1
    date_is "1403/1/12" "$layout: Ctrl+Up selected the month again"
    keys Right ctrl+Down
    date_is "1403/01/11" "$layout: Right normalises the month, Ctrl+Down steps the day"
    type_digits 3
    date_is "1403/01/3" "$layout: Ctrl+Down selected the day again"
    keys Left
    date_is "1403/01/03" "$layout: Left normalises the day"
    keys ctrl+Down ctrl+Up
    date_is "1403/02/03" "$layout: Ctrl+Down stops at month 1, Ctrl+Up steps on"
}

# Day 31 of the seventh month: leaving shows the second-half message in a
# balloon under the date, and the date goes back to today.
check_invalid_date() {
    local layout=$1 today=$2
    keys Right
    type_digits 3107
    date_is "1403/07/31" "$layout: day 31 and month 7 typed"
    keys Tab
    expect_property GalleryForm ActiveControl CashPayment "$layout: Tab leaves the date"
    date_is "$today" "$layout: the invalid date goes back to today"
    expect_property Balloon1 Text "$SECOND_HALF" "$layout: the balloon says why"
    expect_property Balloon1 Title "$TITLE" "$layout: the balloon's title"
}

# Focus back in the date (the day selected), typed to 1403/05/12.
enter_known_date() {
    local layout=$1
    tab_into_date "$layout"
    type_digits 120503
    keys Left
    type_digits 14
    date_is "1403/05/12" "$layout: the date typed again"
}

# Alt+Down drops the month down on the date; Left moves a day on, Down a
# week, Enter picks and closes. F4 opens it again and Esc closes it alone,
# not the invoice. The arrow button opens it and a click on a day picks it:
# 1 Mordad 1403 is a Monday, so the 20th is the Saturday of the fourth week.
check_calendar() {
    local layout=$1 popup
    keys alt+Down
    popup_window >/dev/null || fail "$layout: Alt+Down showed no calendar"
    keys Left Left Down Return
    date_is "1403/05/21" "$layout: the arrows and Enter pick a day"
    expect_windows 1 "$layout: Enter closes the calendar"
    keys F4
    popup_window >/dev/null || fail "$layout: F4 showed no calendar"
    keys Down Escape
    expect_windows 1 "$layout: Esc closes the calendar"
    date_is "1403/05/21" "$layout: Esc leaves the date"
    kill -0 "$GALLERY_PID" || fail "$layout: Esc closed the invoice"
    # The arrow button is the second at the edit's left end, after the
    # 23-pixel calendar button.
    click_control InvoiceDate $((1 + 23 + 8)) 14
    popup=$(popup_window) || { fail "$layout: the arrow button showed no calendar"; return; }
    xdotool mousemove --window "$popup" $((1 + 6 * CELL_WIDTH + CELL_WIDTH / 2)) \
        $((GRID_TOP + 3 * CELL_HEIGHT + CELL_HEIGHT / 2)) click 1
    date_is "1403/05/20" "$layout: a click picks the day"
    expect_windows 1 "$layout: the click closes the calendar"
}

# The calendar button shows the date in the other calendar and back; its
# click leaves a half-typed day normalised first (day 0 becomes 01).
check_calendar_button() {
    local layout=$1
    click_control InvoiceDate 12 14
    date_is "2024/08/10" "$layout: the calendar button shows the Gregorian date"
    click_control InvoiceDate 12 14
    date_is "1403/05/20" "$layout: and back to the Solar one"
    type_digits 0
    date_is "1403/05/0" "$layout: the button left the day selected"
    click_control InvoiceDate 12 14
    date_is "2024/07/22" "$layout: the button normalises the typed day before converting"
    click_control InvoiceDate 12 14
    type_digits 20
    date_is "1403/05/20" "$layout: the day typed again"
}

# Resting on the date's text shows it spelled out; moving over it keeps it.
check_hint() {
    local layout=$1 x y w h
    read -r x y w h <<<"$(control_rect InvoiceDate)"
    xdotool mousemove --window "$WINDOW" $((x + w - 20)) $((y + 40 + h))
    sleep 0.3
    xdotool mousemove --window "$WINDOW" $((x + w - 20)) $((y + h / 2))
    expect_property Hint Text "$SATURDAY 20 $MORDAD $YEAR_WORD 1403" "$layout: the hint spells the date out"
    xdotool mousemove --window "$WINDOW" $((x + w - 30)) $((y + h / 2))
    expect_property Hint Text "$SATURDAY 20 $MORDAD $YEAR_WORD 1403" "$layout: moving keeps the hint"
}

start_gallery
today=$(property InvoiceDate Text)
check_typing "$ZELAN_LAYOUT" "$today"
check_steps "$ZELAN_LAYOUT"
check_invalid_date "$ZELAN_LAYOUT" "$today"
enter_known_date "$ZELAN_LAYOUT"
check_calendar "$ZELAN_LAYOUT"
check_calendar_button "$ZELAN_LAYOUT"
check_hint "$ZELAN_LAYOUT"
stop_gallery
report
