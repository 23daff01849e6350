#!/usr/bin/env bash
# The gallery in a real X window on a virtual X server with the Persian
# layout, used with the mouse and keys from outside: the memo's lines, the
# F2 shortcut and closing with unsaved changes. The controls' state is read
# back from the form data the gallery writes, its windows from the X server.
#
#   gallery_form_test.sh GALLERY FORM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_test_lib.sh
source "$here/window_test_lib.sh"
open_gallery_test "ir" "$@"

KEY_F=41  # beh under the Persian layout
BEH=$'\u0628'

# A click below the memo's two lines, at their right-to-left start, puts the
# caret on the second: the letter typed then starts it rather than a third
# line.
check_memo_has_no_empty_last_line() {
    local first second height
    mapfile -t lines < <(string_list Address Lines.Strings)
    first=${lines[0]} second=${lines[1]}
    read -r _ _ width height <<<"$(control_rect Address)"
    click_control Address $((width - 4)) $((height - 4))
    expect_property GalleryForm ActiveControl Address "a click focuses the memo"
    keys $KEY_F
    local deadline=$((SECONDS + WAIT_SECONDS)) got
    CHECKS=$((CHECKS + 1))
    while :; do
        refresh_state
        got=$(string_list Address Lines.Strings | paste -sd '|')
        [[ $got == "$first|$BEH$second" ]] && return 0
        ((SECONDS < deadline)) || break
        sleep 0.1
    done
    fail "a click below the memo's text: lines expected [$first|$BEH$second], got [$got]"
}

# A click on a styled radio button's linked label checks the button and
# moves the focus to it, so the next arrow acts on that button.
check_linked_label_focuses_its_radio_button() {
    click_control ByCourierLabel
    expect_property GalleryForm ActiveControl ByCourier "the label's click focuses its radio button"
    expect_property ByCourier Checked True "the label's click checks its radio button"
    click_control ByPostLabel
    expect_property GalleryForm ActiveControl ByPost "the other label focuses the other button"
    expect_property ByPost Checked True "and checks it"
}

# Widened (as when maximised), the right-to-left form keeps its parts at its
# right edge.
check_widened_form_keeps_to_the_right() {
    local left width
    left=$(property Total Left)
    width=$(property GalleryForm Width)
    xdotool windowsize "$WINDOW" $((width + 240)) "$(property GalleryForm Height)"
    expect_property Total Left $((left + 240)) "the total follows the right edge"
    expect_property ToolBar Width $((width + 240)) "the toolbar spans the form"
}

# Esc (the cancel button) with unsaved changes asks first; Cancel keeps the
# invoice open with the change.
check_esc_asks_before_closing() {
    # Out of the memo, which keeps Esc for itself.
    click_control CustomerName
    expect_property GalleryForm ActiveControl CustomerName "a click focuses the name"
    expect_windows 1 "one window before Esc"
    keys Escape
    expect_windows 2 "Esc with unsaved changes asks before closing"
    keys Escape
    expect_windows 1 "Cancel in the question keeps the invoice"
}

# F2 presses the button captioned with it: its message box says the invoice
# was saved; Esc then closes the saved invoice without a question.
check_f2_saves_then_esc_closes() {
    keys F2
    expect_windows 2 "F2 opens the save button's message box"
    keys Return
    expect_windows 1 "Enter closes the message box"
    keys Escape
    local deadline=$((SECONDS + WAIT_SECONDS))
    CHECKS=$((CHECKS + 1))
    while kill -0 "$GALLERY_PID" 2>/dev/null; do
        ((SECONDS < deadline)) || { fail "Esc after saving did not close the invoice"; return; }
        sleep 0.1
    done
}

start_gallery
check_memo_has_no_empty_last_line
check_linked_label_focuses_its_radio_button
check_widened_form_keeps_to_the_right
check_esc_asks_before_closing
check_f2_saves_then_esc_closes
stop_gallery
report
