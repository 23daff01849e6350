#!/usr/bin/env bash
# The gallery in a real X window on a virtual X server, typed at from outside
# with the US and the Persian keyboard layouts: the editing shortcuts act on
# the physical key under either layout and type nothing, and a read-only edit
# takes the focus and copies. The controls' state is read back from the form
# data the gallery writes, the clipboard from the X server.
#
#   gallery_keyboard_test.sh GALLERY FORM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_test_lib.sh
source "$here/window_test_lib.sh"
open_gallery_test "us ir" "$@"

# X key codes of the keys used, the same whatever the layout.
KEY_A=38 KEY_C=54 KEY_X=53 KEY_V=55 KEY_Z=52 KEY_F=41 KEY_1=10 KEY_2=11

# The editing shortcuts in the customer's name (a right-to-left edit), with
# LETTER being what the F key types under the layout.
check_shortcuts() {
    local layout=$1 letter=$2 original
    click_control CustomerName
    expect_property GalleryForm ActiveControl CustomerName "$layout: a click focuses the name"
    original=$(property CustomerName Text)

    set_clipboard "before"
    keys ctrl+$KEY_A ctrl+$KEY_C
    expect_clipboard "$original" "$layout: Ctrl+A, Ctrl+C copy the whole name"
    expect_property CustomerName Text "$original" "$layout: Ctrl+A and Ctrl+C keep the text whole"
    keys $KEY_F
    expect_property CustomerName Text "$letter" "$layout: a key after Ctrl+A replaces the whole text"

    keys ctrl+$KEY_V
    expect_property CustomerName Text "$letter$original" "$layout: Ctrl+V pastes at the caret, typing nothing"
    keys ctrl+$KEY_A ctrl+$KEY_X
    expect_clipboard "$letter$original" "$layout: Ctrl+X cuts to the clipboard"
    expect_property CustomerName Text "" "$layout: Ctrl+X leaves the edit empty"
    keys ctrl+$KEY_Z
    expect_property CustomerName Text "$letter$original" "$layout: Ctrl+Z undoes the cut"
    keys ctrl+shift+$KEY_Z
    expect_property CustomerName Text "" "$layout: Ctrl+Shift+Z redoes it"
    keys ctrl+$KEY_V
    expect_property CustomerName Text "$letter$original" "$layout: Ctrl+V puts the cut text back"

    # Word and text moves: Ctrl+Right and Ctrl+Left go to the next word
    # start on the screen (Latin text runs rightwards in the right-to-left
    # edit too), Ctrl+Home and Ctrl+End to the ends. The digit key marks the
    # caret: with the gallery's native digit input it types an ASCII digit
    # under either layout, which keeps the line one left-to-right run.
    set_clipboard "one two"
    keys ctrl+$KEY_A ctrl+$KEY_V
    expect_property CustomerName Text "one two" "$layout: Ctrl+V replaces the selection"
    keys ctrl+Home ctrl+Right $KEY_1
    expect_property CustomerName Text "one 1two" "$layout: Ctrl+Home, Ctrl+Right move by a word"
    keys ctrl+Left $KEY_1
    expect_property CustomerName Text "one 11two" "$layout: Ctrl+Left moves back a word"
    keys ctrl+End $KEY_1
    expect_property CustomerName Text "one 11two1" "$layout: Ctrl+End goes to the end"
}

# The read-only total: a click takes the focus from the date, digits change
# neither, and its text can be selected and copied.
check_read_only_total() {
    local layout=$1 date total
    click_control InvoiceDate
    expect_property GalleryForm ActiveControl InvoiceDate "$layout: a click focuses the date"
    date=$(property InvoiceDate Text)
    [[ $date =~ ^[0-9]{4}/[0-9]{2}/[0-9]{2}$ ]] || fail "$layout: the state shows no date, got [$date]"
    total=$(property Total Text)
    click_control Total
    expect_property GalleryForm ActiveControl Total "$layout: a click focuses the read-only total"
    keys $KEY_1 $KEY_2
    set_clipboard "before"
    keys ctrl+$KEY_A ctrl+$KEY_C
    expect_clipboard "$total" "$layout: Ctrl+A, Ctrl+C copy the read-only total"
    expect_property Total Text "$total" "$layout: digits do not change the read-only total"
    expect_property InvoiceDate Text "$date" "$layout: digits typed in the total do not reach the date"
}

# What the F key types.
letter=$([[ $ZELAN_LAYOUT == ir ]] && echo $'\u0628' || echo f)
start_gallery
check_shortcuts "$ZELAN_LAYOUT" "$letter"
check_read_only_total "$ZELAN_LAYOUT"
stop_gallery
report
