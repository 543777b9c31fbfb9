#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A printed page as a reader's tools see it: its words and where they stand (pdftotext -bbox),
// and its picture (pdftoppm).
namespace PdfWords {

struct Word
{
    QRectF box; // points, from the page's top left
    QString text;
};

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QList<Word> words(const QString &pdf, int page)
{
    const QString html = run(QStringLiteral("pdftotext"),
        { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
            QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
        "([^<]*)</word>"));
    QList<Word> found;
    auto it = word.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        // The text as printed, not as the listing escapes it.
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        found.append({ QRectF(topLeft, bottomRight), text });
    }
    return found;
}

// The words of a page drawn over each other: pairs whose boxes share more than `tolerance`
// points across and down.
inline QStringList overlaps(const QList<Word> &words, double tolerance = 1.0)
{
    QStringList found;
    for (int i = 0; i < words.size(); ++i) {
        for (int j = i + 1; j < words.size(); ++j) {
            const QRectF shared = words.at(i).box.intersected(words.at(j).box);
            if (shared.width() > tolerance && shared.height() > tolerance)
                found << words.at(i).text + QStringLiteral(" / ") + words.at(j).text;
        }
    }
    return found;
}

// The words of a page that reach outside `body` (points from the page's top left).
inline QStringList outside(const QList<Word> &words, const QRectF &body, double tolerance = 0.5)
{
    QStringList found;
    const QRectF within = body.adjusted(-tolerance, -tolerance, tolerance, tolerance);
    for (const Word &w : words) {
        if (!within.contains(w.box))
            found << QStringLiteral("%1 at %2,%3-%4,%5")
                         .arg(w.text, QString::number(w.box.left()), QString::number(w.box.top()),
                             QString::number(w.box.right()), QString::number(w.box.bottom()));
    }
    return found;
}

// The smallest print of each page in points, as its text and page matrices give it (the font
// size times their scale; -1 for a page without text).
inline QList<double> smallestPrint(const QString &pdf)
{
    const QString sizes = run(QStringLiteral("/usr/bin/python3"),
        { qEnvironmentVariable("MERVO_SOURCE_DIR")
                + QStringLiteral("/tests/reports/pdf_text_sizes.py"),
            pdf });
    QList<double> found;
    for (const QString &line : sizes.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString size = line.section(QLatin1Char(' '), 1, 1);
        found << (size == QLatin1String("-") ? -1.0 : size.toDouble());
    }
    return found;
}

// The page's text with every blank removed, so a text wrapped over lines reads whole.
inline QString solidText(const QString &pdf, int page)
{
    QString text = run(QStringLiteral("pdftotext"),
        { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
            pdf, QStringLiteral("-") });
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// Renders a page to `png` (without its suffix) in the shots folder, when one is set.
inline void shoot(const QString &pdf, int page, const QString &name)
{
    const QString shots = qEnvironmentVariable("MERVO_SHOT_DIR");
    if (shots.isEmpty())
        return;
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
            QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), pdf, QDir(shots).filePath(name) });
}

} // namespace PdfWords
