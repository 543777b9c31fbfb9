#pragma once

#include <QRect>
#include <QString>

class QPainter;

// Text drawn into a box of a printed page that must lose nothing: a text wider than its box is
// drawn smaller, or wrapped over the box's lines in a smaller font when that keeps it larger,
// never clipped or run into its neighbours.
namespace FittedText {

// The scale of the painter's font (1 = as set; at most 1) at which `text` fits `box`, and
// whether it is wrapped there.
struct Fit
{
    qreal scale = 1;
    bool wrapped = false;
};
Fit fit(const QPainter &painter, const QRect &box, const QString &text);

// Draws `text` in `box` with the alignment `flags` as fit() finds it; the painter's font is as
// it was afterwards.
void draw(QPainter &painter, const QRect &box, int flags, const QString &text);

// Two texts on one line of `span`: `right` ends at the span's right edge in the painter's font
// (smaller only when the span cannot hold it), `left` takes what is left of the line before it,
// drawn smaller or wrapped there when it is wider. A signer's name beside the signing time.
void drawPair(QPainter &painter, const QRect &span, const QString &left, const QString &right);

} // namespace FittedText
