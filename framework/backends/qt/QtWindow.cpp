/*
 * Implements the Qt window behind each top-level form and turns Qt's events into calls on the form
 * (IWindowHost) and on Application->Input(). Every such call goes through WithHost, which skips a
 * detached window, raises FEventDepth while it runs and routes the call through
 * TQtWindowSystem::Guarded. Painting is deferred: Invalidate gathers rectangles in FDirty and asks
 * Qt for an UpdateRequest, and Paint later hands the form a canvas over the backing store, clipped
 * to the dirty area. FParams keeps the bounds last asked for, so ReportBounds can tell a move or
 * resize the framework asked for from one the user made. TQtNativeWindow owns the window and
 * defers its deletion while one of its events is still running.
 */
#include "framework/backends/qt/QtWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QPolygon>
#include <QRegion>
#include <QStyleHints>
#include <QtMath>

#include "framework/backends/qt/QtCanvas.h"
#include "framework/backends/qt/QtConvert.h"
#include "framework/backends/qt/QtInput.h"
#include "framework/backends/qt/QtWindowSystem.h"
#include "framework/ui/Forms.h"

namespace zelan {
namespace {

// Used as the upper size limit when a Sizeable window's fixed size is lifted again.
constexpr int MaxWindowSize = 16777215;  // QWINDOWSIZE_MAX

// Floors rather than truncating, so a fractional position lands in the pixel that contains it:
// -0.5 gives -1, where truncation would give 0.
TPoint ClientPoint(const QSinglePointEvent& event) {
    QPointF p = event.position();
    return TPoint{qFloor(p.x()), qFloor(p.y())};
}

// The modifiers as they are after the key event: Qt reports a modifier key's
// own press or release inconsistently across platforms.
TShiftState KeyShift(const QKeyEvent& event, bool pressed) {
    TShiftState shift = ShiftStateOf(event.modifiers());
    std::optional<TShiftStateItem> own;
    if (event.key() == Qt::Key_Shift) own = ssShift;
    if (event.key() == Qt::Key_Control) own = ssCtrl;
    if (event.key() == Qt::Key_Alt) own = ssAlt;
    // Pressing Shift always yields a state with ssShift and releasing it one without, whatever
    // event.modifiers() said; other keys keep Qt's modifiers as they are.
    if (own) pressed ? shift.Include(*own) : shift.Exclude(*own);
    return shift;
}

// The window's outline as its mask; an empty outline unmasks the window.
QRegion ShapeRegion(const std::vector<TPoint>& shape) {
    QPolygon polygon;
    for (TPoint p : shape) polygon << QPoint(p.X, p.Y);
    return polygon.isEmpty() ? QRegion() : QRegion(polygon);
}

}  // namespace

// The backing store is bound to this window. ApplyParams sets the title, flags, mask and geometry
// before the window is first shown.
TQtWindow::TQtWindow(IWindowHost& host, TQtWindowSystem& system, const TNativeWindowParams& params)
    : FHost(&host), FSystem(system), FStore(this) {
    ApplyParams(params);
}

// Clears a pending activation that points here, so a later window at the same address is not taken
// for this one.
TQtWindow::~TQtWindow() { FSystem.WindowGone(this); }

template <class F>
void TQtWindow::WithHost(F&& call) {
    if (FHost == nullptr) return;
    IWindowHost& host = *FHost;
    // InEvent() is true from here to the decrement, which lets TQtNativeWindow's destructor defer
    // deletion. Guarded lets no Exception or std::exception through, so the count comes back down
    // after those.
    ++FEventDepth;
    FSystem.Guarded([&] { call(host); });
    --FEventDepth;
}

// ---- Parameters, bounds and visibility

Qt::WindowFlags TQtWindow::FlagsFor(bool activate) const {
    Qt::WindowFlags flags;
    switch (FParams.Frame) {
        case TWindowFrame::Sizeable:
        case TWindowFrame::Single: flags = Qt::Window; break;
        case TWindowFrame::Dialog: flags = Qt::Dialog; break;
        case TWindowFrame::ToolWindow: flags = Qt::Tool; break;
        // An activated frameless window becomes a focusable Tool pop-up; one shown without
        // activation becomes a ToolTip, which with WindowDoesNotAcceptFocus never takes the focus.
        case TWindowFrame::None: flags = (activate ? Qt::Tool : Qt::ToolTip) | Qt::FramelessWindowHint; break;
    }
    if (FParams.StayOnTop) flags |= Qt::WindowStaysOnTopHint;
    if (!activate) flags |= Qt::WindowDoesNotAcceptFocus;
    return flags;
}

void TQtWindow::ApplySizeLimits() {
    if (FParams.Frame == TWindowFrame::Sizeable) {
        setMinimumSize(QSize(0, 0));
        setMaximumSize(QSize(MaxWindowSize, MaxWindowSize));
        return;
    }
    // A fixed frame pins the minimum and maximum to the bounds: for 300x200, both become 300x200
    // and the user cannot resize.
    QSize size(FParams.Bounds.Width(), FParams.Bounds.Height());
    setMinimumSize(size);
    setMaximumSize(size);
}

void TQtWindow::ApplyParams(const TNativeWindowParams& params) {
    FParams = params;
    setTitle(ToQString(params.Caption));
    // Keeps the window's current focus mode, which only ShowWindow changes, and sets the flags
    // only when they differ.
    Qt::WindowFlags wanted = FlagsFor(!flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    if (flags() != wanted) setFlags(wanted);
    // An owner that is not a TQtNativeWindow leaves the transient parent as it was.
    if (auto* owner = dynamic_cast<TQtNativeWindow*>(params.Owner)) setTransientParent(owner->Window());
    setMask(ShapeRegion(params.Shape));
    // SetClientBounds resets the size limits before it sets the geometry, so a fixed window's old
    // size cannot clamp its new one.
    SetClientBounds(params.Bounds);
}

void TQtWindow::SetClientBounds(const TRect& bounds) {
    FParams.Bounds = bounds;
    ApplySizeLimits();
    setGeometry(ToQRect(bounds));
}

void TQtWindow::ShowWindow(bool activate) {
    Qt::WindowFlags wanted = FlagsFor(activate);
    if (flags() != wanted) setFlags(wanted);
    // A pop-up without an owner stays with the window it opened from.
    if (FParams.Frame == TWindowFrame::None && FParams.Owner == nullptr) {
        QWindow* owner = QGuiApplication::focusWindow();
        if (owner != nullptr && owner != this) setTransientParent(owner);
    }
    // Reapplies the bounds from FParams, so the window appears where the form last placed it.
    setGeometry(ToQRect(FParams.Bounds));
    setVisible(true);
    if (activate) RequestActivation();
}

void TQtWindow::RequestActivation() {
    // Marks the window as pending before asking Qt, so focus reports from other windows that
    // arrive during the round trip are judged stale.
    FSystem.ActivationRequested(this);
    requestActivate();
}

void TQtWindow::HideWindow() { setVisible(false); }

void TQtWindow::ReportBounds() {
    TRect now = FromQRect(geometry());
    if (now == FParams.Bounds) return;  // the framework's own request coming back
    FParams.Bounds = now;
    WithHost([&](IWindowHost& host) { host.WindowBoundsChanged(now); });
}

// ---- Painting

void TQtWindow::Invalidate(const QRect& rect) {
    // Repeated invalidations merge into one region and one pending UpdateRequest.
    FDirty += rect;
    requestUpdate();
}

void TQtWindow::PaintPending() {
    if (isExposed() && !FDirty.isEmpty()) Paint(FDirty);
}

void TQtWindow::Paint(const QRegion& region) {
    // Paints the bounding rectangle of the region, cut to the window: dirty areas (0,0,10x10) and
    // (90,90,10x10) repaint (0,0,100x100). FDirty is emptied before the form paints, so an
    // invalidation made during the paint schedules another pass and is not lost.
    QRect dirty = region.boundingRect() & QRect(QPoint(0, 0), size());
    FDirty = QRegion();
    if (dirty.isEmpty() || FHost == nullptr) return;
    if (FStore.size() != size()) FStore.resize(size());
    FStore.beginPaint(dirty);
    WithHost([&](IWindowHost& host) {
        // The canvas spans the whole window; the clip rectangle limits drawing to the dirty part.
        TQtCanvas canvas(FStore.paintDevice(), TSize{width(), height()}, FSystem.QtTextLayout());
        TRect clip = FromQRect(dirty);
        canvas.PushClipRect(clip);
        host.WindowPaint(canvas, clip);
    });
    FStore.endPaint();
    // Only the repainted rectangle is copied to the screen.
    FStore.flush(dirty);
}

// ---- Events

bool TQtWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::UpdateRequest:
            PaintPending();
            return true;
        case QEvent::Close:
            // The form decides whether and how it closes.
            event->ignore();
            WithHost([](IWindowHost& host) { host.WindowCloseRequested(); });
            return true;
        case QEvent::Leave:
            // Lets the input dispatcher end hover and mouse tracking for this form.
            WithHost([](IWindowHost& host) { Application->Input().MouseLeave(host); });
            return true;
        case QEvent::InputMethodQuery:
            AnswerInputMethodQuery(*static_cast<QInputMethodQueryEvent*>(event));
            return true;
        case QEvent::InputMethod:
            InputMethodCommit(*static_cast<QInputMethodEvent*>(event));
            return true;
        default:
            return QWindow::event(event);
    }
}

void TQtWindow::exposeEvent(QExposeEvent*) {
    if (!isExposed()) return;
    // Newly exposed, the whole window is repainted at once instead of waiting for an update
    // request.
    FDirty += QRect(QPoint(0, 0), size());
    PaintPending();
}

void TQtWindow::resizeEvent(QResizeEvent*) {
    FStore.resize(size());
    // The whole window is marked dirty; a later PaintPending paints it.
    FDirty += QRect(QPoint(0, 0), size());
    ReportBounds();
}

void TQtWindow::moveEvent(QMoveEvent*) { ReportBounds(); }

void TQtWindow::focusInEvent(QFocusEvent*) {
    // A stale focus report is dropped without telling the form and leaves the pending activation
    // in place.
    if (!FSystem.AcceptActivation(this)) return;
    WithHost([](IWindowHost& host) { host.WindowActivationChanged(true); });
}

void TQtWindow::focusOutEvent(QFocusEvent*) {
    WithHost([](IWindowHost& host) { host.WindowActivationChanged(false); });
}

void TQtWindow::keyPressEvent(QKeyEvent* event) {
    Word key = VirtualKeyOf(*event);
    String chars = CharactersOf(*event, key);
    TShiftState shift = KeyShift(*event, true);
    WithHost([&](IWindowHost&) {
        TInputDispatcher& input = Application->Input();
        // Key 0 means no virtual key: no KeyDown goes out, but the typed characters still do, one
        // KeyChar per UTF-16 unit.
        if (key != 0) input.KeyDown(key, shift);
        for (Char ch : chars) input.KeyChar(ch);
    });
}

void TQtWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    Word key = VirtualKeyOf(*event);
    TShiftState shift = KeyShift(*event, false);
    if (key == 0) return;
    WithHost([&](IWindowHost&) { Application->Input().KeyUp(key, shift); });
}

// The window takes input methods: composed text arrives as a commit.
void TQtWindow::AnswerInputMethodQuery(QInputMethodQueryEvent& event) {
    // Answers only what was asked: input methods enabled, with no hints.
    if (event.queries().testFlag(Qt::ImEnabled)) event.setValue(Qt::ImEnabled, true);
    if (event.queries().testFlag(Qt::ImHints)) event.setValue(Qt::ImHints, int(Qt::ImhNone));
    event.accept();
}

void TQtWindow::InputMethodCommit(QInputMethodEvent& event) {
    const String text = FromQString(event.commitString());
    // Accepted before the empty check, so a commit without text still counts as handled but sends
    // nothing.
    event.accept();
    if (text.empty()) return;
    WithHost([&](IWindowHost&) { Application->Input().CommitText(text); });
}

bool TQtWindow::IsDoubleClick(TMouseButton button, const QMouseEvent& event) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    QPoint pos = event.position().toPoint();
    // With an interval of 400 and a distance of 5: a press at time 1000 at (10,10), then one at
    // 1300 at (12,11), is a double click (300 <= 400, distance 3 <= 5). A different button, a
    // later press or a farther one instead becomes the new reference press.
    bool isDouble = FLastPress && FLastPress->Button == button &&
                    event.timestamp() - FLastPress->Time <= quint64(hints->mouseDoubleClickInterval()) &&
                    (pos - FLastPress->Pos).manhattanLength() <= hints->mouseDoubleClickDistance();
    // A third press starts over rather than making another double click.
    if (isDouble)
        FLastPress.reset();
    else
        FLastPress = TPress{button, pos, event.timestamp()};
    return isDouble;
}

void TQtWindow::mousePressEvent(QMouseEvent* event) {
    auto button = MouseButtonOf(event->button());
    if (!button) return;
    // The state includes the held mouse buttons as well as the keyboard modifiers.
    TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    if (IsDoubleClick(*button, *event)) shift.Include(ssDouble);
    TPoint pos = ClientPoint(*event);
    WithHost([&](IWindowHost& host) { Application->Input().MouseDown(host, *button, shift, pos); });
}

void TQtWindow::mouseReleaseEvent(QMouseEvent* event) {
    auto button = MouseButtonOf(event->button());
    if (!button) return;
    TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    TPoint pos = ClientPoint(*event);
    WithHost([&](IWindowHost& host) { Application->Input().MouseUp(host, *button, shift, pos); });
}

// The second press already went out as a double click.
void TQtWindow::mouseDoubleClickEvent(QMouseEvent*) {}

void TQtWindow::mouseMoveEvent(QMouseEvent* event) {
    TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    TPoint pos = ClientPoint(*event);
    WithHost([&](IWindowHost& host) { Application->Input().MouseMove(host, shift, pos); });
}

void TQtWindow::wheelEvent(QWheelEvent* event) {
    QPoint delta = event->angleDelta();
    TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    TPoint pos = ClientPoint(*event);
    WithHost([&](IWindowHost& host) {
        TInputDispatcher& input = Application->Input();
        // Vertical and horizontal deltas go out as separate calls, vertical first; a zero axis
        // sends nothing.
        if (delta.y() != 0) input.MouseWheel(host, shift, delta.y(), pos, TWheelAxis::Vertical);
        // Qt counts a tilt to the left as positive; the framework, to the right.
        if (delta.x() != 0) input.MouseWheel(host, shift, -delta.x(), pos, TWheelAxis::Horizontal);
    });
}

// ---- TQtNativeWindow

TQtNativeWindow::TQtNativeWindow(IWindowHost& host, TQtWindowSystem& system, const TNativeWindowParams& params)
    : FWindow(new TQtWindow(host, system, params)) {}

// Detaches first, so events raised while the window hides never reach the form being destroyed.
// Inside one of the window's own events, deletion waits for the event loop, so the handler on the
// stack returns through a live object.
TQtNativeWindow::~TQtNativeWindow() {
    FWindow->Detach();
    FWindow->HideWindow();
    if (FWindow->InEvent())
        FWindow->deleteLater();
    else
        delete FWindow;
}

void TQtNativeWindow::Activate() { FWindow->RequestActivation(); }

void TQtNativeWindow::Invalidate(const TRect& rect) { FWindow->Invalidate(ToQRect(rect)); }

// Maps the framework's cursor number to a Qt shape with CursorShapeOf.
void TQtNativeWindow::SetCursorShape(int cursor) { FWindow->setCursor(QCursor(CursorShapeOf(cursor))); }

}  // namespace zelan
