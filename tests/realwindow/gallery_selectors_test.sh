#!/usr/bin/env bash
# The gallery's selectors in a real X window, used from outside with the
# mouse and keys under the US and the Persian layouts: the payment-methods
# check combo and the search check combo (a click, F4 or Alt+Down opens the
# list of check boxes, Down and Space tick, a click on a box ticks, Esc, F4
# or a click on the face closes, and the click that closes never reopens),
# the delivery combo control (its panel drops down, a pick there closes it)
# and the city combo box (opened and closed from its face; picks on the
# closed face, with the city's telephone code beside it). Windows are
# counted on the X server, the controls' values read back from the
# gallery's state file.
#
#   gallery_selectors_test.sh GALLERY FORM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_test_lib.sh
source "$here/window_test_lib.sh"
open_gallery_test "us ir" "$@"

# The check list's rows, and where their boxes sit from the right edge of a
# right-to-left list.
ROW_HEIGHT=18
BOX_FROM_RIGHT=8

# The gallery's visible window other than the form: the open drop-down.
popup_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$GALLERY_PID" 2>/dev/null); do
        [[ $id == "$WINDOW" ]] || { echo "$id"; return; }
    done
}

# Clicks the open drop-down at (X from its right edge, Y from its top).
click_popup() {
    local popup width
    popup=$(popup_window)
    [[ -n $popup ]] || { fail "no drop-down to click"; return; }
    width=$(xdotool getwindowgeometry --shell "$popup" | awk -F= '$1 == "WIDTH" { print $2 }')
    xdotool mousemove --window "$popup" $((width - $1)) "$2" click 1
}

# Clicks the box of row ROW (from 0) in the open check list.
click_check_box() { click_popup $BOX_FROM_RIGHT $(($1 * ROW_HEIGHT + ROW_HEIGHT / 2)); }

# A drop-down that closed must stay closed: the press that closed it is
# followed through its release and click before this looks again.
expect_stays_closed() {
    expect_windows 1 "$1"
    sleep 0.5
    expect_windows 1 "$1, and it does not open again"
}

# Types the Persian letter sheen: the A key under the Persian layout.
type_sheen() {
    if [[ $ZELAN_LAYOUT == ir ]]; then keys 38; else type_unmapped $'\u0634'; fi
}

CASH=$'\u0646\u0642\u062f\u06cc'
CARD=$'\u06a9\u0627\u0631\u062a'
CHEQUE=$'\u0686\u06a9'
URGENT=$'\u0641\u0648\u0631\u06cc'
WHOLESALE=$'\u0639\u0645\u062f\u0647'
NOON=$'\u0638\u0647\u0631'

check_payment_methods() {
    local layout=$1
    expect_property PaymentMethods Value 3 "$layout: cash and card are ticked at the start"
    click_control PaymentMethods
    expect_windows 2 "$layout: a click on the check combo opens its list"
    expect_property GalleryForm ActiveControl PaymentMethods "$layout: the face keeps the focus"
    # The list starts on its first entry: Down reaches the card, Space unticks it.
    keys Down space
    expect_property PaymentMethods Value 1 "$layout: Down and Space untick the card"
    expect_property PaymentMethods Text "$CASH" "$layout: the text loses the card"
    keys Down space
    expect_property PaymentMethods Value 5 "$layout: Down and Space tick the cheque"
    expect_property PaymentMethods Text "$CASH|$CHEQUE" "$layout: the cheque is appended"
    keys Escape
    expect_windows 1 "$layout: Esc closes the list"
    expect_property PaymentMethods Value 5 "$layout: Esc keeps the ticks"

    click_control PaymentMethods
    expect_windows 2 "$layout: a click opens the list again"
    click_check_box 1
    expect_property PaymentMethods Value 7 "$layout: a click on the card's box ticks it"
    expect_property PaymentMethods Text "$CASH|$CHEQUE|$CARD" "$layout: the card comes last"
    click_check_box 0
    expect_property PaymentMethods Value 6 "$layout: a click on the cash's box unticks it"
    expect_windows 2 "$layout: ticking by mouse keeps the list open"
    click_control PaymentMethods
    expect_stays_closed "$layout: a click on the face closes the list"

    keys F4
    expect_windows 2 "$layout: F4 opens the list"
    keys F4
    expect_windows 1 "$layout: F4 closes it"
    keys alt+Down
    expect_windows 2 "$layout: Alt+Down opens the list"
    keys alt+Down
    expect_windows 1 "$layout: Alt+Down closes it"
    click_control PaymentMethods
    expect_windows 2 "$layout: a click opens the list once more"
    click_control TagsLabel
    expect_stays_closed "$layout: a click elsewhere closes the list"
    expect_property PaymentMethods Value 6 "$layout: the ticks stay after the list closed"
}

check_search_check_combo() {
    local layout=$1
    click_control Tags
    expect_windows 2 "$layout: a click on the search check combo opens its list"
    expect_property GalleryForm ActiveControl Tags "$layout: the search check combo has the focus"
    keys space Down space
    expect_property Tags Value 3 "$layout: Space, Down and Space tick the first two tags"
    expect_property Tags Text "$URGENT|$WHOLESALE" "$layout: both tags in the text"
    keys Escape
    expect_windows 1 "$layout: Esc closes the tags"
    keys alt+Down
    expect_windows 2 "$layout: Alt+Down opens the tags"
    click_check_box 0
    expect_property Tags Value 2 "$layout: a click on the first box unticks it"
    click_control Tags
    expect_stays_closed "$layout: a click on the face closes the tags"
    keys F4
    expect_windows 2 "$layout: F4 opens the tags"
    keys Escape
    expect_windows 1 "$layout: Esc closes them again"
}

# The delivery panel drops down below the combo control: its middle radio
# button (ظهر) lies 30 to 52 pixels from the panel's top.
check_combo_control() {
    local layout=$1
    click_control Delivery
    expect_windows 2 "$layout: a click on the combo control drops its panel down"
    click_popup 88 41
    expect_property Delivery Text "$NOON" "$layout: a pick in the panel shows on the face"
    expect_windows 1 "$layout: a pick closes the panel"
    expect_property DeliveryNoon Checked True "$layout: the picked radio button is checked"
    expect_property GalleryForm ActiveControl Delivery "$layout: the face kept the focus"
    click_control Delivery
    expect_windows 2 "$layout: the panel drops down again"
    click_control Delivery
    expect_stays_closed "$layout: a click on the face closes the panel"
    keys F4
    expect_windows 2 "$layout: F4 drops the panel down"
    keys Escape
    expect_windows 1 "$layout: Esc closes the panel"
    keys alt+Down
    expect_windows 2 "$layout: Alt+Down drops the panel down"
    keys F4
    expect_windows 1 "$layout: F4 closes it"
    expect_property Delivery Text "$NOON" "$layout: closing without a pick keeps the text"
}

# The city combo box (Tehran, Isfahan, Shiraz, Tabriz, Mashhad with their
# telephone codes) opened and closed from its face, and picking while its
# list is closed; picks in the open list are gallery_combo_test.sh's.
check_city() {
    local layout=$1
    expect_property City ItemIndex 0 "$layout: Tehran at the start"
    click_control City
    expect_windows 2 "$layout: a click on the city opens its list"
    click_control City
    expect_stays_closed "$layout: a click on the face closes the list"
    keys alt+Down
    expect_windows 2 "$layout: Alt+Down opens the list"
    keys alt+Up
    expect_windows 1 "$layout: Alt+Up closes it"
    keys F4
    expect_windows 2 "$layout: F4 opens the list"
    keys F4
    expect_windows 1 "$layout: F4 closes it"
    expect_property City ItemIndex 0 "$layout: opening and closing picks nothing"
    keys Down
    expect_property City ItemIndex 1 "$layout: Down on the closed face picks the next city"
    expect_property CityCode Caption 031 "$layout: Isfahan's code beside it"
    type_sheen
    expect_property City ItemIndex 2 "$layout: a typed sheen picks Shiraz"
    expect_property CityCode Caption 071 "$layout: Shiraz's code beside it"
    expect_windows 1 "$layout: picking on the closed face opens nothing"
}

start_gallery
check_payment_methods "$ZELAN_LAYOUT"
check_search_check_combo "$ZELAN_LAYOUT"
check_combo_control "$ZELAN_LAYOUT"
check_city "$ZELAN_LAYOUT"
stop_gallery
report
