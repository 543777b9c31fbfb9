#include "FittedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace FittedText {

namespace {

// A small gap keeps neighbouring boxes apart, for the eye and for text extraction.
QRectF room(const QRect &box)
{
    const qreal gap = box.width() / 40.0;
    return QRectF(box).adjusted(gap, 0, -gap, 0);
}

// Where wrapped lines go: a little narrower than the room, as drawn glyphs come out a little wider
// than measured at some sizes.
QRectF wrapRoom(const QRect &box)
{
    const QRectF r = room(box);
    const qreal reserve = r.width() * 0.015;
    return r.adjusted(reserve, 0, -reserve, 0);
}

QFont scaled(const QFont &font, qreal scale)
{
    QFont smaller = font;
    smaller.setPointSizeF(font.pointSizeF() * scale);
    return smaller;
}

const int WrapFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere;
// Never clipped to its box, should a glyph come out wider than measured.
const int NoClip = Qt::TextDontClip;

} // namespace

Fit fit(const QPainter &painter, const QRect &box, const QString &text)
{
    const QRectF space = room(box);
    const QFont font = painter.font();
    QPaintDevice *device = painter.device();
    if (text.isEmpty() || space.width() <= 0 || space.height() <= 0)
        return {};
    const qreal wide = QFontMetricsF(font, device).horizontalAdvance(text);
    if (wide <= space.width())
        return {};
    // On one line: the scale that makes it as wide as the room.
    const qreal single = space.width() / wide;
    // Wrapped: the largest scale (in steps) whose lines fit the box's height.
    for (qreal scale = 0.95; scale > single; scale -= 0.05) {
        const QFontMetricsF metrics(scaled(font, scale), device);
        const QRectF needed = metrics.boundingRect(
            QRectF(0, 0, wrapRoom(box).width(), 1e6), WrapFlags, text);
        if (needed.height() <= space.height())
            return { scale, true };
    }
    // Drawn glyphs come out a little wider than measured at some sizes: a small reserve.
    return { single * 0.97, false };
}

void draw(QPainter &painter, const QRect &box, int flags, const QString &text)
{
    const Fit f = fit(painter, box, text);
    if (f.scale >= 1 && !f.wrapped) {
        painter.drawText(box, flags | NoClip, text);
        return;
    }
    const QFont font = painter.font();
    painter.setFont(scaled(font, f.scale));
    if (f.wrapped)
        painter.drawText(wrapRoom(box),
            (flags & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter | WrapFlags | NoClip, text);
    else
        painter.drawText(room(box), flags | NoClip, text);
    painter.setFont(font);
}

void drawPair(QPainter &painter, const QRect &span, const QString &left, const QString &right)
{
    const int gap = span.height();
    const int wide = qCeil(QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(right))
        + gap / 2;
    const int rightWidth = qMin(wide, span.width() / 2);
    const int middle = Qt::AlignVCenter;
    draw(painter, QRect(span.right() - rightWidth, span.top(), rightWidth, span.height()),
        Qt::AlignRight | middle, right);
    draw(painter, QRect(span.left(), span.top(), span.width() - rightWidth - gap, span.height()),
        Qt::AlignLeft | middle, left);
}

} // namespace FittedText
