#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Windows that open on a small screen (a 1366 x 768 or 1280 x 720 laptop) take at most the room
// the screen leaves them, frame and title bar on screen, instead of the size their form was drawn
// at.
namespace ScreenFit {

// Fits `window` whenever it is shown, with the frame the window manager says it will draw (asked
// before the window is first mapped, where the window manager answers that), and again once the
// window system has put its frame around it (and whenever that frame changes): to the area set
// with setAvailableArea, else to the available geometry of the screen it opens on. A window shown
// for the first time without a position of its own opens in the middle of that area. Installing
// it twice changes nothing.
void keepOnScreen(QWidget *window);

// The area `window` fits into from now on, in place of its screen's (an empty rectangle returns
// to the screen's).
void setAvailableArea(QWidget *window, const QRect &area);
QRect availableArea(const QWidget *window);

// The window frame around the client area: under X as the window manager announces it (also its
// estimate for a window not yet mapped), elsewhere as far as the window system has drawn it yet
// (none before the window is mapped).
QMargins frameMargins(const QWidget *window);

// The frame `window` gets: its own once drawn, else the one the window system drew around the
// program's other windows that are on the screen (the tallest title bar), else the last one seen
// around any of them, else none.
QMargins expectedFrame(const QWidget *window);

// Where a client area of `client` (minimum size `minimum`) goes so that it and its `frame` lie
// inside `area`: shrunk to the room (never below `minimum`), moved in where it sticks out (the
// top left last, so the title bar stays reachable when nothing else helps), or centred in the
// area with `centre`. An empty area changes nothing.
QRect fitted(const QRect &client, const QSize &minimum, const QMargins &frame, const QRect &area,
    bool centre = false);

// Where a window whose frame is `window` goes so that it leaves `keep` (widened by `gap` on every
// side) in view: where it is when it does already, else below `keep`, above it, right or left of
// it, the first of these that lies inside `area` (moved along that side into the area); where it
// is when none does.
QRect clearOf(const QRect &window, const QRect &keep, const QRect &area, int gap);

// Shrinks and moves `window` (fitted, with its expectedFrame) so that it and its frame fit `area`.
// A window that fits where it is stays as it is.
void fit(QWidget *window, const QRect &area, bool centre = false);

} // namespace ScreenFit
