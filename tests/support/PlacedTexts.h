#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "FittedText.h"
#include "PdfWords.h"

// The texts of printed pages as FittedText placed them, for tests that check every label keeps
// to its cell.
namespace PlacedTexts {

// Records every text drawn through FittedText while it lives.
class Recording
{
public:
    Recording() { FittedText::record(&placed); }
    ~Recording() { FittedText::record(nullptr); }
    Recording(const Recording &) = delete;
    Recording &operator=(const Recording &) = delete;
    QList<FittedText::Placed> placed;
};

inline QString where(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3×%4")
        .arg(QString::number(r.x(), 'f', 0), QString::number(r.y(), 'f', 0),
            QString::number(r.width(), 'f', 0), QString::number(r.height(), 'f', 0));
}

// The texts drawn outside their boxes (a pixel of rounding allowed) or below the smallest print,
// each told with where it went.
inline QStringList strays(const QList<FittedText::Placed> &placed)
{
    QStringList found;
    for (const FittedText::Placed &p : placed) {
        const QRectF box = QRectF(p.box).adjusted(-1, -1, 1, 1);
        const bool inside = box.contains(p.drawn) || p.drawn.isEmpty();
        if (inside && p.points >= FittedText::MinimumPoints - 0.01)
            continue;
        found << QStringLiteral("\"%1\" (%2 pt) drawn at %3 in a box at %4")
                     .arg(p.text, QString::number(p.points, 'f', 1), where(p.drawn),
                         where(QRectF(p.box)));
    }
    return found;
}

// The words of a printed page (PdfWords::words) that no recorded text holds where the word
// stands: drawn by some other way, unseen by strays(). The page's painter starts at margins of
// `margin` points and draws at `dpi`.
inline QStringList unplaced(const QList<PdfWords::Word> &words,
    const QList<FittedText::Placed> &placed, double margin = 20, int dpi = 300)
{
    QStringList found;
    const double scale = dpi / 72.0;
    for (const PdfWords::Word &word : words) {
        const QPointF centre = (word.box.center() - QPointF(margin, margin)) * scale;
        bool held = false;
        for (const FittedText::Placed &p : placed) {
            const QRectF where = QRectF(p.box).united(p.drawn).adjusted(-2, -2, 2, 2);
            if (where.contains(centre)
                && QString(p.text).remove(QLatin1Char(' ')).contains(word.text)) {
                held = true;
                break;
            }
        }
        if (!held)
            found << word.text;
    }
    return found;
}

// What a printed page shows wrong: two words over each other, a word reaching outside `body`, a
// word that no text drawn through FittedText stands for.
inline QStringList pageFaults(const QList<PdfWords::Word> &words, const QRectF &body,
    const QList<FittedText::Placed> &placed)
{
    QStringList faults = PdfWords::overlaps(words);
    faults << PdfWords::outside(words, body);
    const QStringList unseen = unplaced(words, placed);
    if (!unseen.isEmpty())
        faults << QStringLiteral("not drawn as placed: ") + unseen.join(QLatin1Char(' '));
    return faults;
}

} // namespace PlacedTexts
