#include "FittedText.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QtMath>

#include <memory>
#include <mutex>
#include <vector>
#include <optional>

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

// The smallest scale of `font` that prints at MinimumPoints or more (1 when it is already that
// small, or sized in pixels).
qreal floorScale(const QFont &font)
{
    const qreal points = font.pointSizeF();
    return points > MinimumPoints ? MinimumPoints / points : 1;
}

// Lines break between words (and between Chinese characters); inside a word only when not even
// the smallest print holds its longest word on a line.
const int WordWrap = Qt::TextWordWrap;
const int AnyWrap = Qt::TextWordWrap | Qt::TextWrapAnywhere;
// Never clipped to its box, should a glyph come out wider than measured.
const int NoClip = Qt::TextDontClip;

const QFontMetricsF &metricsOf(const QFont &font, QPaintDevice *device);

// What `text` takes wrapped in the box's lines: a width wider than they are when a word does not
// fit a line.
QSizeF wrapped(
    const QFont &font, QPaintDevice *device, const QRect &box, const QString &text, int wrap)
{
    const QFontMetricsF &metrics = metricsOf(font, device);
    return metrics.boundingRect(QRectF(0, 0, wrapRoom(box).width(), 1e6), wrap, text).size();
}

QList<Placed> *Record = nullptr;

// The metrics of each font measured on this thread, with the width of every text measured in
// it: a report prints the same few thousand texts (numbers, times, labels) many times over in a
// handful of fonts, and measuring a text costs far more than looking its width up.
struct Measured
{
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    std::optional<QFontMetricsF> metrics;
    QHash<QString, qreal> widths;
    QHash<QString, Fit> fits;
};
// Few fonts a page: a short list searched from the last one used.
thread_local std::vector<std::unique_ptr<Measured>> Fonts;
thread_local Measured *Last = nullptr;
// A report's texts are bounded, but a cache must be: a thread's widths are let go past this.
constexpr int MostWidths = 200000;

// The main thread's are let go with the application, before the fonts they hold.
void forgetMeasured()
{
    Fonts.clear();
    Last = nullptr;
}

Measured &measuredOf(const QFont &font, QPaintDevice *device)
{
    static std::once_flag cleared;
    if (QCoreApplication::instance())
        std::call_once(cleared, [] { qAddPostRoutine(forgetMeasured); });
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    auto same = [&](const Measured *m) {
        return m->dpiX == dpiX && m->dpiY == dpiY && m->font == font;
    };
    if (Last && same(Last))
        return *Last;
    for (const std::unique_ptr<Measured> &m : Fonts) {
        if (same(m.get())) {
            Last = m.get();
            return *m;
        }
    }
    if (Fonts.size() >= 64)
        forgetMeasured();
    Fonts.push_back(std::make_unique<Measured>());
    Measured *m = Fonts.back().get();
    m->font = font;
    m->dpiX = dpiX;
    m->dpiY = dpiY;
    m->metrics.emplace(font, device);
    Last = m;
    return *m;
}

const QFontMetricsF &metricsOf(const QFont &font, QPaintDevice *device)
{
    return *measuredOf(font, device).metrics;
}

qreal advanceOf(const QFont &font, QPaintDevice *device, const QString &text)
{
    Measured &m = measuredOf(font, device);
    const auto found = m.widths.constFind(text);
    if (found != m.widths.constEnd())
        return found.value();
    if (m.widths.size() >= MostWidths)
        m.widths.clear();
    const qreal wide = m.metrics->horizontalAdvance(text);
    m.widths.insert(text, wide);
    return wide;
}

void placed(const QPainter &painter, const QRect &box, const QRectF &drawn, const QString &text,
    qreal scale)
{
    if (!Record || text.isEmpty())
        return;
    const QTransform &page = painter.worldTransform();
    Record->append(
        { page.mapRect(box), page.mapRect(drawn), text, painter.font().pointSizeF() * scale });
}

Fit fitWide(const QFont &font, QPaintDevice *device, const QRect &box, const QString &text,
    qreal wide, qreal line)
{
    const QRectF space = room(box);
    const qreal smallest = floorScale(font);
    // On one line: the scale that makes it as wide as the room. Drawn glyphs come out a little
    // wider than measured at some sizes: a small reserve.
    const qreal single = space.width() / wide * 0.97;
    // Wrapped: the largest scale (in steps) whose lines fit the box's height with every word
    // whole on its line.
    const qreal across = wrapRoom(box).width();
    for (qreal scale = 0.95; scale > single && scale >= smallest; scale -= 0.05) {
        const QSizeF needed = wrapped(scaled(font, scale), device, box, text, WordWrap);
        if (needed.height() <= space.height() && needed.width() <= across)
            return { scale, true, needed.height() };
    }
    if (single >= smallest)
        return { single, false, line * single };
    // Not even the smallest print fits: wrapped at that size, as tall as it takes, words broken
    // only when one is wider than a line.
    const QFont small = scaled(font, smallest);
    const QSizeF whole = wrapped(small, device, box, text, WordWrap);
    if (whole.width() <= across)
        return { smallest, true, whole.height() };
    return { smallest, true, wrapped(small, device, box, text, AnyWrap).height(), true };
}

} // namespace

void record(QList<Placed> *placed)
{
    Record = placed;
}

Fit fit(const QPainter &painter, const QRect &box, const QString &text)
{
    const QRectF space = room(box);
    const QFont font = painter.font();
    QPaintDevice *device = painter.device();
    const QFontMetricsF &metrics = metricsOf(font, device);
    const qreal line = metrics.height();
    if (text.isEmpty() || space.width() <= 0 || space.height() <= 0)
        return { 1, false, text.isEmpty() ? 0 : line };
    const qreal wide = advanceOf(font, device, text);
    if (wide <= space.width())
        return { 1, false, line };
    // A text too wide for its line is fitted once for each size of box it is drawn in.
    Measured &measured = measuredOf(font, device);
    const QString key = QString::number(box.width()) + QLatin1Char('x')
        + QString::number(box.height()) + QLatin1Char('|') + text;
    const auto known = measured.fits.constFind(key);
    if (known != measured.fits.constEnd())
        return known.value();
    if (measured.fits.size() >= MostWidths)
        measured.fits.clear();
    const Fit found = fitWide(font, device, box, text, wide, line);
    measured.fits.insert(key, found);
    return found;
}

int height(const QPainter &painter, const QRect &box, const QString &text)
{
    return qMax(box.height(), qCeil(fit(painter, box, text).height));
}

void draw(QPainter &painter, const QRect &box, int flags, const QString &text)
{
    const Fit f = fit(painter, box, text);
    QRectF drawn;
    if (f.scale >= 1 && !f.wrapped) {
        painter.drawText(QRectF(box), flags | NoClip, text, &drawn);
    } else {
        const QFont font = painter.font();
        painter.setFont(scaled(font, f.scale));
        if (f.wrapped) {
            QRectF lines = wrapRoom(box);
            // Too tall for the box: from its top on down.
            if (f.height > lines.height())
                lines.setHeight(qCeil(f.height));
            const int wrap = f.brokenWords ? AnyWrap : WordWrap;
            painter.drawText(lines,
                (flags & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter | wrap | NoClip, text, &drawn);
        } else {
            painter.drawText(room(box), flags | NoClip, text, &drawn);
        }
        painter.setFont(font);
    }
    placed(painter, box, drawn, text, f.scale);
}

int paragraphHeight(const QPainter &painter, int width, const QString &text)
{
    return QFontMetrics(painter.font(), painter.device())
        .boundingRect(QRect(0, 0, width, 100000), WordWrap, text)
        .height();
}

void drawParagraph(QPainter &painter, const QRect &box, int flags, const QString &text)
{
    QRectF drawn;
    painter.drawText(QRectF(box), flags | WordWrap | NoClip, text, &drawn);
    placed(painter, box, drawn, text, 1);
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
