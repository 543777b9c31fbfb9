#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QtTest>

#include "Fonts.h"
#include "FittedText.h"

namespace {

// One line of text as the painter handed it to the page.
struct Drawn
{
    QString text;
    QFont font;
    QPointF baseline;
};

// A page at 300 dpi that keeps the lines drawn on it, with their fonts and places.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        lines.append({ item.text(), item.font(), p });
    }
    Type type() const override { return QPaintEngine::User; }
    QList<Drawn> lines;
};

class RecordingPage : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<Drawn> &lines() { return m_engine.lines; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return 3300;
        case PdmHeight:
            return 2300;
        case PdmWidthMM:
            return 3300 * 254 / 3000;
        case PdmHeightMM:
            return 2300 * 254 / 3000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 300;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    mutable RecordingEngine m_engine;
};

QFont song(qreal points)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(points);
    return font;
}

// Where a drawn line's glyphs lie on the page.
QRectF extent(const Drawn &d, QPaintDevice *device)
{
    const QFontMetricsF m(d.font, device);
    return QRectF(d.baseline.x(), d.baseline.y() - m.ascent(), m.horizontalAdvance(d.text),
        m.ascent() + m.descent());
}

QRectF extent(const QList<Drawn> &lines, QPaintDevice *device)
{
    QRectF all;
    for (const Drawn &d : lines)
        all = all.united(extent(d, device));
    return all;
}

// The drawn lines joined as a reader would: wrapping drops the spaces it breaks at.
QString joined(const QList<Drawn> &lines)
{
    QString text;
    for (const Drawn &d : lines)
        text += d.text;
    return text.remove(QLatin1Char(' '));
}

QString repeated(const QString &word, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += word;
    return text;
}

} // namespace

class TstFittedText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeInItsBox_data();
    void wholeInItsBox();
    void neverBelowTheSmallestPrint_data();
    void neverBelowTheSmallestPrint();
    void overLongPairSharesTheSpan_data();
    void overLongPairSharesTheSpan();
};

void TstFittedText::initTestCase()
{
    Fonts::installSubstitutions();
}

// Whatever way a text is fitted, the lines drawn hold all of it, lie within the box (wrapped
// lines no taller than the box), and the painter's font is as it was before.
void TstFittedText::wholeInItsBox_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wrapped");
    const QRect cover(30, 190, 1540, 90);
    QTest::newRow("fits as it is") << cover << 14.0 << QStringLiteral("项目名称:灭菌柜验证") << false;
    QTest::newRow("a little too wide: smaller on one line")
        << QRect(0, 0, 600, 58) << 10.0 << QStringLiteral("全程1234567890123456789012") << false;
    QTest::newRow("a name of 60 characters: wrapped")
        << cover << 14.0 << QStringLiteral("项目名称:") + repeated(QStringLiteral("灭菌柜验证"), 12)
        << true;
    QTest::newRow("words: wrapped at spaces")
        << QRect(0, 0, 900, 150) << 12.0
        << repeated(QStringLiteral("sterilizer chamber validation "), 6).trimmed() << true;
    // Two lines of the size a word-breaking wrap would give, but "Temperature" cut there.
    QTest::newRow("words in a narrow cell: smaller, never broken")
        << QRect(0, 0, 330, 140) << 12.0 << QStringLiteral("Max. Temperature F-values") << true;
    QTest::newRow("a remark in a low box")
        << QRect(400, 470, 1500, 70) << 10.0 << repeated(QStringLiteral("备注文字"), 20) << true;
}

void TstFittedText::wholeInItsBox()
{
    QFETCH(QRect, box);
    QFETCH(qreal, points);
    QFETCH(QString, text);
    QFETCH(bool, wrapped);
    RecordingPage page;
    QPainter painter(&page);
    painter.setFont(song(points));
    const QFont before = painter.font();
    const FittedText::Fit fit = FittedText::fit(painter, box, text);
    QCOMPARE(fit.wrapped, wrapped);
    FittedText::draw(painter, box, Qt::AlignLeft | Qt::AlignVCenter, text);
    QCOMPARE(painter.font(), before);
    const QList<Drawn> lines = page.lines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(joined(lines), QString(text).remove(QLatin1Char(' ')));
    QCOMPARE(lines.size() > 1, wrapped);
    // Lines break between words (or after a word's hyphen), never inside one.
    const QRegularExpression gap(QStringLiteral(" |(?<=-)"));
    const QStringList words = text.split(gap, Qt::SkipEmptyParts);
    if (words.size() > 1) {
        for (const Drawn &d : lines) {
            for (const QString &word : d.text.split(gap, Qt::SkipEmptyParts))
                QVERIFY2(words.contains(word), qPrintable(word + QStringLiteral(" in ") + d.text));
        }
    }
    for (const Drawn &d : lines)
        QVERIFY(d.font.pointSizeF() >= FittedText::MinimumPoints);
    // The drawn lines, at the scale the fit returned, within the box: the height a little more
    // for the font's leading, the width with none.
    const QRectF drawn = extent(lines, &page);
    QVERIFY2(drawn.height() <= box.height() + 1,
        qPrintable(QStringLiteral("%1 high in a box of %2").arg(drawn.height()).arg(box.height())));
    QVERIFY2(drawn.left() >= box.left() && drawn.right() <= box.right() + 1,
        qPrintable(QStringLiteral("%1..%2 in %3..%4")
                       .arg(drawn.left())
                       .arg(drawn.right())
                       .arg(box.left())
                       .arg(box.right())));
    QVERIFY(drawn.top() >= box.top() - 1);
    QVERIFY(qAbs(lines.first().font.pointSizeF() - points * fit.scale) < 0.01);
}

// A text the box cannot hold even at the smallest print is drawn at that size, wrapped, from the
// box's top on down: whole and readable, never smaller.
void TstFittedText::neverBelowTheSmallestPrint_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chars");
    QTest::newRow("a 4,500-character remark")
        << QRect(1600, 190, 1700, 90) << 14.0 << QStringLiteral("备注内容") << 1125;
    QTest::newRow("a 300-character name")
        << QRect(30, 190, 1540, 90) << 14.0 << QStringLiteral("项目名称") << 75;
    QTest::newRow("a 300-character name in a small font")
        << QRect(0, 0, 700, 60) << 8.0 << QStringLiteral("name") << 75;
}

void TstFittedText::neverBelowTheSmallestPrint()
{
    QFETCH(QRect, box);
    QFETCH(qreal, points);
    QFETCH(QString, text);
    QFETCH(int, chars);
    const QString whole = repeated(text, chars);
    RecordingPage page;
    QPainter painter(&page);
    painter.setFont(song(points));
    const FittedText::Fit fit = FittedText::fit(painter, box, whole);
    QVERIFY(fit.wrapped);
    QCOMPARE(points * fit.scale, FittedText::MinimumPoints);
    QVERIFY(fit.height > box.height());
    QCOMPARE(FittedText::height(painter, box, whole), qCeil(fit.height));
    FittedText::draw(painter, box, Qt::AlignLeft | Qt::AlignVCenter, whole);
    const QList<Drawn> lines = page.lines();
    QCOMPARE(joined(lines), whole);
    for (const Drawn &d : lines)
        QCOMPARE(d.font.pointSizeF(), FittedText::MinimumPoints);
    const QRectF drawn = extent(lines, &page);
    QVERIFY(drawn.top() >= box.top() - 1);
    QVERIFY(drawn.bottom() <= box.top() + FittedText::height(painter, box, whole) + 1);
    QVERIFY(drawn.right() <= box.right() + 1);
}

// A signer's name and the signing time on one line: whatever their lengths, both are drawn
// whole, the time keeps to the right half, and the name has the left half of the span at least
// (less the gap between them).
void TstFittedText::overLongPairSharesTheSpan_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    const QString time = QStringLiteral("时间:2024-05-01 10:00:00");
    QTest::newRow("short name") << QStringLiteral("核验人:张三") << time;
    QTest::newRow("long name") << QStringLiteral("核验人:") + repeated(QStringLiteral("张三李四"), 12)
                               << time;
    QTest::newRow("over-long time")
        << QStringLiteral("核验人:") + repeated(QStringLiteral("张三李四"), 6)
        << time + repeated(QStringLiteral(" 2024-05-01"), 8);
}

void TstFittedText::overLongPairSharesTheSpan()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    RecordingPage page;
    QPainter painter(&page);
    painter.setFont(song(12));
    const QFont before = painter.font();
    const QRect span(10, 2200, 1350, 70);
    FittedText::drawPair(painter, span, left, right);
    QCOMPARE(painter.font(), before);
    // The right text is drawn first.
    QList<Drawn> rightLines;
    QList<Drawn> leftLines;
    const QString rightWhole = QString(right).remove(QLatin1Char(' '));
    for (const Drawn &d : page.lines()) {
        if (joined(rightLines) != rightWhole)
            rightLines << d;
        else
            leftLines << d;
    }
    QCOMPARE(joined(rightLines), rightWhole);
    QCOMPARE(joined(leftLines), QString(left).remove(QLatin1Char(' ')));
    const qreal middle = span.left() + span.width() / 2.0;
    const QRectF r = extent(rightLines, &page);
    const QRectF l = extent(leftLines, &page);
    QVERIFY2(r.left() >= middle - 1 && r.right() <= span.right() + 2,
        qPrintable(QStringLiteral("right text %1..%2").arg(r.left()).arg(r.right())));
    QVERIFY2(l.left() >= span.left() && l.right() < r.left(),
        qPrintable(QStringLiteral("left text %1..%2").arg(l.left()).arg(l.right())));
    // A long name takes the room it has: the left half, less the gap.
    const bool longName = QFontMetricsF(before, &page).horizontalAdvance(left) > span.width() / 2;
    if (longName)
        QVERIFY2(l.right() >= middle - span.height() - span.width() / 10.0,
            qPrintable(QStringLiteral("left text ends at %1").arg(l.right())));
    for (const Drawn &d : page.lines())
        QVERIFY(d.font.pointSizeF() >= FittedText::MinimumPoints);
}

QTEST_MAIN(TstFittedText)
#include "tst_fittedtext.moc"
