#!/usr/bin/env bash
# The invoice's customer search in the gallery, in a real X window typed at
# from outside, under the US and the Persian layouts: typing filters the
# customers while the focus stays in the box and the list shows in a window
# of its own; Down enters the list, Enter and a double-click pick, Esc closes.
# Under the Persian layout the name is typed on its physical keys (U, G, D
# give ain, lam and the Persian yeh), and names stored with the Arabic yeh
# are found too.
#
#   gallery_search_test.sh GALLERY FORM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_test_lib.sh
source "$here/window_test_lib.sh"
open_gallery_test "us ir" "$@"

# Letter keys by X key code (the physical key), the others by name.
KEY_U=30 KEY_G=42 KEY_D=40 KEY_DOWN=Down KEY_RETURN=Return KEY_ESCAPE=Escape KEY_BACKSPACE=BackSpace
ALI=$'\u0639\u0644\u06cc'
ALI_ARABIC=$'\u0639\u0644\u064a'

# The gallery's visible windows: the form, and the list while it shows.
windows() { xdotool search --onlyvisible --pid "$GALLERY_PID" 2>/dev/null | wc -l; }

expect_windows() {
    local expected=$1 what=$2 deadline=$((SECONDS + WAIT_SECONDS))
    CHECKS=$((CHECKS + 1))
    while [[ $(windows) != "$expected" ]]; do
        ((SECONDS < deadline)) || { fail "$what: expected $expected windows, got $(windows)"; return; }
        sleep 0.1
    done
}

type_ali() {
    if [[ $ZELAN_LAYOUT == ir ]]; then keys $KEY_U $KEY_G $KEY_D; else type_unmapped "$ALI"; fi
}

check_search() {
    local layout=$1 picked
    click_control InvoiceCustomer
    expect_property GalleryForm ActiveControl InvoiceCustomer "$layout: a click focuses the search box"
    type_ali
    expect_property InvoiceCustomer EditText "$ALI" "$layout: the name is typed in the box"
    expect_property GalleryForm ActiveControl InvoiceCustomer "$layout: the focus stays in the box"
    expect_property Customers Filtered True "$layout: the customers are filtered"
    expect_windows 2 "$layout: the list shows"
    case $(property Customers Filter) in
        *"$ALI_ARABIC"*"$ALI"*) ;;
        *) fail "$layout: the filter asks for both yeh spellings: [$(property Customers Filter)]" ;;
    esac

    keys $KEY_DOWN $KEY_DOWN $KEY_RETURN
    expect_windows 1 "$layout: Enter in the list closes it"
    expect_property Customers Filtered "" "$layout: the pick leaves the customers unfiltered"
    refresh_state
    picked=$(property InvoiceCustomer EditText)
    [[ $picked == "$ALI "* || $picked == "$ALI_ARABIC "* ]] || fail "$layout: Enter picked [$picked]"
    CHECKS=$((CHECKS + 1))

    keys ctrl+38 $KEY_BACKSPACE
    type_ali
    expect_windows 2 "$layout: typing again opens the list"
    keys $KEY_ESCAPE
    expect_windows 1 "$layout: Esc closes the list"
    expect_property InvoiceCustomer EditText "$ALI" "$layout: Esc keeps the text"
    expect_property Customers Filtered "" "$layout: Esc leaves the customers unfiltered"

    # The list hangs below the box (Left 176, Top 468, Height 29): its
    # second row is 30 pixels under the first.
    keys $KEY_BACKSPACE
    if [[ $ZELAN_LAYOUT == ir ]]; then keys $KEY_D; else type_unmapped $'\u06cc'; fi
    expect_windows 2 "$layout: the list opens again"
    xdotool mousemove --window "$WINDOW" 300 $((468 + 29 + 45))
    sleep 0.3  # the pointer is over the list before the press, as a hand's is
    [[ -n ${ZELAN_SCREENSHOT_DIR:-} ]] && import -window root "$ZELAN_SCREENSHOT_DIR/before-dbl-$layout.png"
    xdotool click --repeat 2 --delay 80 1
    expect_windows 1 "$layout: a double-click picks and closes"
    [[ -n ${ZELAN_SCREENSHOT_DIR:-} ]] && import -window root "$ZELAN_SCREENSHOT_DIR/after-dbl-$layout.png"
    refresh_state
    picked=$(property InvoiceCustomer EditText)
    [[ $picked == "$ALI "* || $picked == "$ALI_ARABIC "* ]] || fail "$layout: the double-click picked [$picked]"
    CHECKS=$((CHECKS + 1))
}

start_gallery
check_search "$ZELAN_LAYOUT"
[[ -n ${ZELAN_SCREENSHOT_DIR:-} ]] && {
    keys ctrl+38 $KEY_BACKSPACE
    type_ali
    sleep 1
    import -window root "$ZELAN_SCREENSHOT_DIR/search-$ZELAN_LAYOUT.png"
}
stop_gallery
report
