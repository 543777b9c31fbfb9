#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Windows that open on a small screen (a 1366 x 768 or 1280 x 720 laptop) take at most the room
// the screen leaves them, title bar on screen, instead of the size their form was drawn at.
namespace ScreenFit {

// Fits `window` whenever it is shown, and again once the window system has put its frame around
// it: to the area set with setAvailableArea, else to the available geometry of the screen it
// opens on.
void keepOnScreen(QWidget *window);

// The area `window` fits into from now on, in place of its screen's (an empty rectangle returns
// to the screen's).
void setAvailableArea(QWidget *window, const QRect &area);
QRect availableArea(const QWidget *window);

// The window frame around the client area, as far as the window system has drawn it yet (none
// before the window is mapped).
QMargins frameMargins(const QWidget *window);

// Shrinks `window` (never below its minimum size) so that it and its frame fit `area`, and moves it
// so that its frame lies inside `area`. A window that fits where it is stays as it is.
void fit(QWidget *window, const QRect &area);

} // namespace ScreenFit
