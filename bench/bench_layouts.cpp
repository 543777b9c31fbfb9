// Layout page with large stored pictures: 20 layouts of 4000 x 3000 photo-like pictures.
// Prints the time to open the page (target under 0.2 s, no picture decoded), the time to view one
// layout, and the time to import one such picture (load the file, encode it, store the row).

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtMath>

#include "DatabaseSeed.h"
#include "Layout.h"
#include "LocalSettings.h"
#include "SqlCipherDriver.h"
#include "Struct_Context.h"
#include "Tool.h"
#include "BenchSupport.h"

namespace {

const int Layouts = 20;
const int Width = 4000;
const int Height = 3000;

QTextStream out(stdout);

QString ms(qint64 ns)
{
    return QString::number(ns / 1e6, 'f', 1) + QStringLiteral(" ms");
}

// Smooth shading with a few soft shapes and fine sensor-like noise: it compresses about as badly
// as a photograph does, unlike a flat test card.
QImage photoLike(quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(Width, Height, QImage::Format_RGB32);
    struct Blob
    {
        double x, y, r;
        int red, green, blue;
    };
    QList<Blob> blobs;
    for (int i = 0; i < 12; ++i)
        blobs.append({ random.bounded(double(Width)), random.bounded(double(Height)),
            200 + random.bounded(900.0), int(random.bounded(120)), int(random.bounded(120)),
            int(random.bounded(120)) });
    for (int y = 0; y < Height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            double r = 60 + 80.0 * x / Width;
            double g = 70 + 60.0 * y / Height;
            double b = 90 + 40.0 * (x + y) / (Width + Height);
            for (const Blob &bl : qAsConst(blobs)) {
                const double d2
                    = ((x - bl.x) * (x - bl.x) + (y - bl.y) * (y - bl.y)) / (bl.r * bl.r);
                if (d2 < 4) {
                    const double w = qExp(-d2);
                    r += bl.red * w;
                    g += bl.green * w;
                    b += bl.blue * w;
                }
            }
            const int noise = int(random.bounded(13)) - 6;
            line[x] = qRgb(qBound(0, int(r) + noise, 255), qBound(0, int(g) + noise, 255),
                qBound(0, int(b) + noise, 255));
        }
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("RM-740KD.db3"));
    QString error;
    if (!BenchSupport::createDatabase(QStringLiteral(MERVO_SCHEMA_FILE), path, &error)) {
        out << error << "\n";
        return 1;
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    // One import as the editor does it: a photo file loaded, encoded and stored.
    const QString photo = QDir(dir.path()).filePath(QStringLiteral("photo.jpg"));
    photoLike(1).save(photo, "JPG", 90);
    out << "photo file: " << Width << " x " << Height << " JPEG, "
        << QString::number(QFileInfo(photo).size() / 1e6, 'f', 1) << " MB\n";
    QElapsedTimer t;
    t.start();
    QPixmap picture;
    picture.load(photo);
    const qint64 loaded = t.nsecsElapsed();
    Tool::Struct_Layout row;
    row.Time = QStringLiteral("2024-01-01 00:00:00");
    row.Number = QStringLiteral("0");
    row.Image = Tool::PixmapToText(picture);
    const qint64 encoded = t.nsecsElapsed();
    row.Name = QStringLiteral("layout 1");
    const bool stored = Tool::addLayout(row);
    const qint64 imported = t.nsecsElapsed();
    out << "import one picture: " << ms(imported) << " (load " << ms(loaded) << ", encode "
        << ms(encoded - loaded) << ", store " << ms(imported - encoded) << ")"
        << (stored ? "" : " STORE FAILED") << "\n";
    out << "stored picture text: " << QString::number(row.Image.size() / 1e6, 'f', 1) << " MB\n";

    // The other layouts carry the same picture text: what is measured is reading, not encoding.
    for (int i = 2; i <= Layouts; ++i) {
        row.Name = QStringLiteral("layout %1").arg(i);
        Tool::addLayout(row);
    }
    out << "database file: " << QString::number(QFileInfo(path).size() / 1e6, 'f', 0) << " MB, "
        << Layouts << " layouts\n";

    Struct_Context context;
    context.CurrentUser.Name = QStringLiteral("bench");
    context.CurrentUser.AddLayout = true;
    context.CurrentUser.DeleteLayout = true;
    for (int run = 0; run < 3; ++run) {
        t.restart();
        Layout page;
        page.SetData(&context);
        const qint64 opened = t.nsecsElapsed();
        const int listed = page.findChild<QTableWidget *>()->rowCount();
        out << "open page 9: " << ms(opened) << " (target < 200 ms), " << listed
            << " layouts listed, picture decoded: "
            << (page.ShownPicture().isNull() ? "none" : "yes") << "\n";
        if (run == 2) {
            page.resize(1000, 600);
            t.restart();
            QMetaObject::invokeMethod(
                &page, "pt_TableWidget_clicked", Q_ARG(int, 0), Q_ARG(int, 0));
            out << "view one layout (read, decode, scale): " << ms(t.nsecsElapsed()) << "\n";
        }
    }
    QList<Tool::Struct_Layout> all;
    t.restart();
    Tool::getLayout(all);
    out << "for comparison, reading every row with its picture: " << ms(t.nsecsElapsed()) << "\n";
    return 0;
}
