#!/usr/bin/env bash
# The customer's city combo in the gallery, in a real X window used from
# outside under the US and the Persian layouts: its list shows in a window of
# its own right under the combo while the focus stays in the combo; Down and
# Enter, a first letter and a click on a row pick; Esc and a click on another
# control close it without a pick.
#
#   gallery_combo_test.sh GALLERY FORM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_test_lib.sh
source "$here/window_test_lib.sh"
open_gallery_test "us ir" "$@"

KEY_J=44  # teh under the Persian layout
TEH=$'\u062a'
ROW_HEIGHT=16  # the combo's ItemHeight

type_teh() {
    if [[ $ZELAN_LAYOUT == ir ]]; then keys $KEY_J; else type_unmapped "$TEH"; fi
}

# "x y" of the top-left corner of the window WINDOW_ID on the screen.
window_position() {
    xdotool getwindowgeometry "$1" | awk '/Position:/ { split($2, p, ","); print p[1], p[2] }'
}

# The list's window must lie right under the combo, left edges meeting (the
# list is as wide as the combo, so right-aligned too).
check_list_under_combo() {
    local layout=$1 ids id list="" fx fy x y w h lx ly
    ids=$(xdotool search --onlyvisible --pid "$GALLERY_PID" 2>/dev/null) || true
    for id in $ids; do [[ $id != "$WINDOW" ]] && list=$id; done
    CHECKS=$((CHECKS + 1))
    [[ -n $list ]] || { fail "$layout: no list window"; return; }
    read -r fx fy <<<"$(window_position "$WINDOW")"
    read -r x y w h <<<"$(control_rect City)"
    read -r lx ly <<<"$(window_position "$list")"
    [[ $lx == $((fx + x)) && $ly == $((fy + y + h)) ]] ||
        fail "$layout: the list at ($lx, $ly), the combo's bottom-left corner at ($((fx + x)), $((fy + y + h)))"
}

check_city() {
    local layout=$1 x y w h
    expect_property City ItemIndex 0 "$layout: Tehran to start with"

    click_control City
    expect_windows 2 "$layout: a click on the face drops the list down"
    expect_property GalleryForm ActiveControl City "$layout: the focus is in the combo"
    check_list_under_combo "$layout"
    keys Down Return
    expect_windows 1 "$layout: Enter closes the list"
    expect_property City ItemIndex 1 "$layout: Down and Enter picked the next city"
    expect_property CityCode Caption 031 "$layout: the pick ran the combo's change event"
    expect_property GalleryForm ActiveControl City "$layout: the focus stayed in the combo"

    keys F4
    expect_windows 2 "$layout: F4 drops the list down"
    type_teh
    expect_property City ItemIndex 3 "$layout: a first letter picks the next city with it"
    expect_windows 2 "$layout: and leaves the list open"
    keys Escape
    expect_windows 1 "$layout: Esc closes the list"
    expect_property City ItemIndex 3 "$layout: Esc keeps the city"

    click_control City
    expect_windows 2 "$layout: the list drops down again"
    keys Down
    click_control CustomerName
    expect_windows 1 "$layout: a click on another control closes the list"
    expect_property GalleryForm ActiveControl CustomerName "$layout: and takes the focus"
    expect_property City ItemIndex 3 "$layout: without a pick"

    # A click on the list's second row (the list hangs under the combo, one
    # pixel of border above its first row).
    click_control City
    expect_windows 2 "$layout: the list drops down once more"
    read -r x y w h <<<"$(control_rect City)"
    xdotool mousemove --window "$WINDOW" $((x + w / 2)) $((y + h + 1 + ROW_HEIGHT + ROW_HEIGHT / 2))
    sleep 0.2
    xdotool click 1
    expect_windows 1 "$layout: a click on a row closes the list"
    expect_property City ItemIndex 1 "$layout: and picks its city"
    expect_property GalleryForm ActiveControl City "$layout: the focus stayed in the combo"
}

start_gallery
check_city "$ZELAN_LAYOUT"
stop_gallery
report
