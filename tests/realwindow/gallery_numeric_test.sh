#!/usr/bin/env bash
# The invoice's numeric edits in a real X window on a virtual X server, typed
# at from outside with the US and the Persian keyboard layouts: an amount
# groups while it is typed (the gallery takes Persian digits typed as ASCII
# ones and shows them with Persian shapes) and the total and its
# words follow; Ctrl+F12 drops the calculator down, which computes from the
# keypad and writes back on Enter; the drop button opens it and its keys are
# clicked; the quantity's spin buttons step inside their range. With
# ZELAN_SCREENSHOTS set to a folder, a picture of the window with the
# calculator open is left there per layout.
#
#   gallery_numeric_test.sh GALLERY FORM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=window_test_lib.sh
source "$here/window_test_lib.sh"
open_gallery_test "us ir" "$@"

# X key codes, the same whatever the layout: the digits row, A, Return, F12
# and the keypad's "*"; Esc by its name (a one-digit number is a key name to
# xdotool, not a key code).
KEY_1=10 KEY_2=11 KEY_3=12 KEY_4=13 KEY_5=14 KEY_6=15 KEY_7=16 KEY_A=38 KEY_RETURN=36 KEY_F12=96
KEY_KP_MULTIPLY=63 KEY_ESC=Escape

# The calculator's pop-up: the gallery's visible window other than the form.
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

# Clicks the calculator key in COLUMN, ROW of the pop-up (24-pixel keys, 2 apart).
click_key() {
    xdotool mousemove --window "$1" $((2 + $2 * 26 + 12)) $((2 + $3 * 26 + 12)) click 1
    sleep 0.1
}

check_typing() {
    local layout=$1
    click_control Price1
    expect_property GalleryForm ActiveControl Price1 "$layout: a click focuses the amount"
    keys ctrl+$KEY_A $KEY_1 $KEY_2 $KEY_3 $KEY_4 $KEY_5 $KEY_6 $KEY_7
    expect_property Price1 Text "1,234,567" "$layout: the amount groups while it is typed"
    expect_property Total Text "238,234,567" "$layout: the total follows"
    [[ -n $(property TotalWords Caption) ]] || fail "$layout: the total has no words"
}

check_calculator_keys() {
    local layout=$1 shot
    keys ctrl+$KEY_F12
    popup=$(popup_window) || { fail "$layout: Ctrl+F12 showed no calculator"; return; }
    keys $KEY_KP_MULTIPLY $KEY_2
    expect_property Price1 Text "2" "$layout: the calculator takes the keys"
    if [[ -n ${ZELAN_SCREENSHOTS:-} ]]; then
        shot="$ZELAN_SCREENSHOTS/gallery-calculator-$layout.png"
        import -window root "$shot" && echo "screenshot: $shot"
    fi
    keys $KEY_RETURN
    expect_property Price1 Text "2,469,134" "$layout: Enter computes and writes back"
    expect_property Total Text "239,469,134" "$layout: the total follows the result"
    expect_windows 1 "$layout: Enter closes the calculator"
}

check_calculator_clicks() {
    local layout=$1 popup
    click_control Price2
    expect_property GalleryForm ActiveControl Price2 "$layout: a click focuses the second amount"
    # The drop button sits at the edit's left end.
    click_control Price2 10 11
    popup=$(popup_window) || { fail "$layout: the drop button showed no calculator"; return; }
    click_key "$popup" 4 0   # C
    click_key "$popup" 1 1   # 5
    click_key "$popup" 0 3   # 0
    click_key "$popup" 1 3   # 000
    click_key "$popup" 3 3   # +
    click_key "$popup" 2 2   # 3
    click_key "$popup" 4 3   # =
    expect_property Price2 Text "50,003" "$layout: the clicked keys compute into the amount"
    keys $KEY_ESC
    expect_windows 1 "$layout: Esc closes the calculator"
    expect_property GalleryForm ActiveControl Price2 "$layout: the focus stayed in the amount"
}

check_spin_buttons() {
    local layout=$1
    # The up half, then the down half, of the quantity's spin buttons.
    click_control Count1 8 5
    expect_property Count1 Text "3" "$layout: the up button steps the quantity"
    click_control Count1 8 16
    click_control Count1 8 16
    click_control Count1 8 16
    expect_property Count1 Text "1" "$layout: the down button stops at the minimum"
}

start_gallery
check_typing "$ZELAN_LAYOUT"
check_calculator_keys "$ZELAN_LAYOUT"
check_calculator_clicks "$ZELAN_LAYOUT"
check_spin_buttons "$ZELAN_LAYOUT"
stop_gallery
report
