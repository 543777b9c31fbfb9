#pragma once

#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>

class QPainter;

// Text drawn into a box of a printed page that must lose nothing: a text wider than its box is
// drawn smaller, or wrapped over the box's lines in a smaller font when that keeps it larger,
// never clipped or run into its neighbours, and never smaller than MinimumPoints: a text that
// does not fit its box even then is wrapped at that size and continues below the box.
namespace FittedText {

// The smallest print that still reads on paper.
constexpr qreal MinimumPoints = 6;

// The scale of the painter's font (1 = as set; at most 1, never below MinimumPoints) at which
// `text` fits `box`, whether it is wrapped there, and the height its lines take (more than the
// box's only when even the smallest print does not fit).
struct Fit
{
    qreal scale = 1;
    bool wrapped = false;
    qreal height = 0;
    // Wrapped inside words too: not even the smallest print holds a word on a line.
    bool brokenWords = false;
};
Fit fit(const QPainter &painter, const QRect &box, const QString &text);

// The height `text` takes in `box` as draw() draws it: the box's height, or more when the text
// continues below it.
int height(const QPainter &painter, const QRect &box, const QString &text);

// Draws `text` in `box` with the alignment `flags` as fit() finds it; the painter's font is as
// it was afterwards. A text taller than the box starts at its top and continues below it.
void draw(QPainter &painter, const QRect &box, int flags, const QString &text);

// A paragraph wrapped over as many lines of `box` as it needs at the painter's size, between
// words: the box is as tall as paragraphHeight says.
int paragraphHeight(const QPainter &painter, int width, const QString &text);
void drawParagraph(QPainter &painter, const QRect &box, int flags, const QString &text);

// Two texts on one line of `span`: `right` ends at the span's right edge in the painter's font
// (smaller only when half the span cannot hold it), `left` takes what is left of the line before
// it, drawn smaller or wrapped there when it is wider. A signer's name beside the signing time.
void drawPair(QPainter &painter, const QRect &span, const QString &left, const QString &right);

// Where draw() put a text: its box and the rectangle its lines take on the page (the painter's
// transformation applied), and their size in points.
struct Placed
{
    QRect box;
    QRectF drawn;
    QString text;
    qreal points = 0;
};

// While set, every text draw() and drawParagraph() draw is added to `placed` (nullptr stops it):
// how a test sees that the texts of a whole page keep to their boxes. One painting thread at a
// time.
void record(QList<Placed> *placed);

} // namespace FittedText
