/*
 * Tests the storage and pages for layout pictures: Tool's conversion of a pixmap to stored text
 * and back, and the layout-name query. It covers the Layout page's texture file, delete, view and
 * rights checks, and importing a picture through LayoutAdd and DialogImage. Each test runs inside
 * a WorkingFolder entered in init and left in cleanup, with a context from allowedContext. Modal
 * boxes are answered by a ModalResponder, which also records each box's title, text and class.
 * Database faults come from failOn, and audit rows are read back with auditRows as one string per
 * row.
 */
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

#include "DialogImage.h"
#include "Layout.h"
#include "LayoutAdd.h"
#include "ModalResponder.h"
#include "Tool.h"
#include "tst_layoutfixture.h"

using namespace LayoutFixture;

namespace {

// A picture with distinct pixels everywhere, so a round trip that moved or changed any shows.
QImage patterned(int w, int h)
{
    // Each channel mixes x and y differently, masked to 0..255 with full alpha; for example pixel
    // (1,2) has red 7, green 26 and blue 3.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba((x * 7) & 255, (y * 13) & 255, (x + y) & 255, 255));
    return image;
}

bool storeLayout(const QString &name, const QPixmap &picture, const QString &number = "0")
{
    // Writes one row straight through Tool::addLayout with the picture already encoded by
    // PixmapToText; Number defaults to the text "0".
    Tool::Struct_Layout row;
    row.Name = name;
    row.Time = QStringLiteral("2024-01-01 00:00:00");
    row.Number = number;
    row.Image = Tool::PixmapToText(picture);
    return Tool::addLayout(row);
}

// Joins title and text with a colon, so expectations read as "title:text"; a box with empty text
// leaves the title and a bare colon, as with the editor dialogs in importFromThePage.
QStringList seenTexts(const ModalResponder &responder)
{
    QStringList texts;
    for (const ModalResponder::Seen &s : responder.seen())
        texts << s.title + ":" + s.text;
    return texts;
}

QStringList listed(Layout &page)
{
    // Reads item(r, 0) without a null check, so it suits only tables the page has filled.
    auto *table = page.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QStringList names;
    for (int r = 0; r < table->rowCount(); ++r)
        names << table->item(r, 0)->text();
    return names;
}

QStringList pressDelete(Layout &page, const QString &answer, const QStringList &more = {})
{
    ModalResponder responder;
    responder.answer(answer);
    for (const QString &a : more)
        responder.answer(a);
    page.findChild<QPushButton *>(QStringLiteral("pushButton_Delete"))->click();
    // The result of waitDone is ignored; the returned texts show which boxes were actually met.
    responder.waitDone(2000);
    return seenTexts(responder);
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The stored picture format.
    void emptyPictureText();
    void storedTextIsPngInAStream();
    void roundTripKeepsSizeAndPixels();
    void damagedTextGivesNullPicture_data();
    void damagedTextGivesNullPicture();
    void namesInStoredOrder();

    // The page.
    void textureWrittenOnce();
    void existingTextureLeftAlone();
    void deleteTargetsLastListed();
    void deleteWithNoLayouts();
    void failingDeleteSaysSo();
    void viewShowsStoredPicture();
    void viewOfDamagedPictureClearsLabel();
    void rightsAreCheckedInTheSlots();

    // Import.
    void importStoresFullSize();
    void refusedNames_data();
    void refusedNames();
    void duplicateNameKeepsDialogOpen();
    void unreadableFileIsRefused();
    void cancelledFileDialogDoesNothing();
    void importFromThePage();

private:
    // A fresh folder per test, so files such as Texture.jpg start out absent.
    WorkingFolder m_folder;
    Struct_Context m_context;
};

void TestLayout::init()
{
    QVERIFY(m_folder.enter());
    m_context = allowedContext();
}

void TestLayout::cleanup()
{
    m_folder.leave();
}

void TestLayout::emptyPictureText()
{
    // Pins the exact text stored for a null pixmap and checks that decoding it gives a null pixmap
    // again.
    QCOMPARE(Tool::PixmapToText(QPixmap()), QStringLiteral("AAAAAA=="));
    QVERIFY(Tool::TextToPixmap(QStringLiteral("AAAAAA==")).isNull());
}

void TestLayout::storedTextIsPngInAStream()
{
    // The stored form is base64 on one line; after decoding, a four-byte prefix precedes PNG data
    // that must load back at the original 5 by 3 size.
    const QString text = Tool::PixmapToText(QPixmap::fromImage(patterned(5, 3)));
    QVERIFY(!text.contains('\n'));
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QCOMPARE(bytes.left(12).toHex(), QByteArray("0000000189504e470d0a1a0a"));
    QImage png;
    QVERIFY(png.loadFromData(bytes.mid(4), "PNG"));
    QCOMPARE(png.size(), QSize(5, 3));
}

void TestLayout::roundTripKeepsSizeAndPixels()
{
    const QImage original = patterned(321, 123);
    // The image is converted to ARGB32 before comparing, because the pixmap may come back in
    // another pixel format; sizes and every pixel must match.
    const QPixmap back = Tool::TextToPixmap(Tool::PixmapToText(QPixmap::fromImage(original)));
    QCOMPARE(back.size(), original.size());
    QCOMPARE(back.toImage().convertToFormat(QImage::Format_ARGB32), original);
}

void TestLayout::damagedTextGivesNullPicture_data()
{
    QTest::addColumn<QString>("text");
    // Two damaged rows come from a real 20 by 20 encoding: half of its text, or its first 8
    // decoded bytes followed by 200 filler bytes.
    const QString good = Tool::PixmapToText(QPixmap::fromImage(patterned(20, 20)));
    QTest::newRow("empty") << QString();
    QTest::newRow("not base64") << QStringLiteral("@@@@");
    QTest::newRow("flag without picture") << QStringLiteral("AAAAAQ==");
    QTest::newRow("cut short") << good.left(good.size() / 2);
    QTest::newRow("png broken") << QString::fromLatin1(
        QByteArray::fromBase64(good.toLatin1()).left(8).append(200, 'x').toBase64());
}

void TestLayout::damagedTextGivesNullPicture()
{
    QFETCH(QString, text);
    QVERIFY(Tool::TextToPixmap(text).isNull());
}

void TestLayout::namesInStoredOrder()
{
    // Quotes and non-Latin text check that names are stored and listed exactly as given, in
    // insertion order.
    const QStringList names = { "B 'quoted'", "A \"double\"", "中文" };
    for (const QString &n : names)
        QVERIFY(storeLayout(n, QPixmap()));
    // The stale entry proves the list is replaced, not appended to, on success.
    QStringList read = { "stale" };
    QVERIFY(Tool::getLayoutNames(read));
    QCOMPARE(read, names);
    // Dropping the table makes the query fail; the list must then keep its previous contents.
    QSqlQuery().exec(QStringLiteral("drop table Layout"));
    QVERIFY(!Tool::getLayoutNames(read));
    QCOMPARE(read, names); // untouched on failure
}

void TestLayout::textureWrittenOnce()
{
    // Constructing a Layout writes the texture into the working folder when the file is absent, at
    // the size of the resource image.
    const QString path = m_folder.file("Texture.jpg");
    QVERIFY(!QFileInfo::exists(path));
    {
        Layout page;
    }
    QImage texture;
    QVERIFY(texture.load(path, "JPG"));
    QCOMPARE(texture.size(), QImage(":/MERVO_Temp/Image/Texture.jpg").size());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    const QDateTime written = QFileInfo(path).lastModified();
    {
        Layout page;
    }
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), first);
    // A rewrite with identical bytes would still move the modification time, so this catches a
    // second write by the later page.
    QCOMPARE(QFileInfo(path).lastModified(), written);
}

void TestLayout::existingTextureLeftAlone()
{
    const QString path = m_folder.file("Texture.jpg");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture at all");
    f.close();
    // Write permission is removed while the page is built and restored before reading back; the
    // file must keep its non-picture content.
    f.setPermissions(QFileDevice::ReadOwner);
    {
        Layout page;
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("not a picture at all"));
}

void TestLayout::deleteTargetsLastListed()
{
    QVERIFY(storeLayout("A", QPixmap()));
    QVERIFY(storeLayout("B", QPixmap()));
    Layout page;
    page.SetData(&m_context);
    // The page lists layouts in stored order and makes the last one current, which is the one
    // Delete acts on.
    QCOMPARE(listed(page), QStringList({ "A", "B" }));
    QCOMPARE(page.CurrentName(), QStringLiteral("B"));

    // Answering No keeps both rows; the audit check after the following Yes shows that No wrote no
    // row either.
    QCOMPARE(pressDelete(page, "No"), QStringList { "提示:B是否删除?" });
    QCOMPARE(listed(page), QStringList({ "A", "B" }));

    QCOMPARE(pressDelete(page, "Yes"), QStringList { "提示:B是否删除?" });
    QCOMPARE(listed(page), QStringList { "A" });
    // After a delete the new last row becomes current.
    QCOMPARE(page.CurrentName(), QStringLiteral("A"));
    QCOMPARE(auditRows(), QStringList { "Tester|布点图管理|删除布点图：B" });

    QCOMPARE(pressDelete(page, "Yes"), QStringList { "提示:A是否删除?" });
    QCOMPARE(listed(page), QStringList());
}

void TestLayout::deleteWithNoLayouts()
{
    Layout page;
    page.SetData(&m_context);
    // With nothing listed the prompt carries an empty name, and a Yes still writes an audit row
    // with an empty name.
    QCOMPARE(pressDelete(page, "Yes"), QStringList { "提示:是否删除?" });
    QCOMPARE(auditRows(), QStringList { "Tester|布点图管理|删除布点图：" });
}

void TestLayout::failingDeleteSaysSo()
{
    QVERIFY(storeLayout("A", QPixmap()));
    // Deletes on the Layout table are made to fail; the page then shows a warning that needs its
    // own OK, writes no audit row and keeps the list.
    QVERIFY(failOn("Layout", "delete"));
    Layout page;
    page.SetData(&m_context);
    QCOMPARE(pressDelete(page, "Yes", { "OK" }),
        QStringList({ "提示:A是否删除?", "警告:删除数据失败!" }));
    QCOMPARE(auditRows(), QStringList());
    QCOMPARE(listed(page), QStringList { "A" });
}

void TestLayout::viewShowsStoredPicture()
{
    const QImage stored = patterned(400, 100);
    QVERIFY(storeLayout("A", QPixmap::fromImage(stored)));
    QVERIFY(storeLayout("B", QPixmap()));
    Layout page;
    page.SetData(&m_context);
    page.resize(1000, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Opening the page lists names only; a picture is decoded only when a row is viewed.
    QVERIFY(page.ShownPicture().isNull()); // nothing decoded to open the page

    auto *table = page.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    const QPoint at = table->visualItemRect(table->item(0, 0)).center();
    // The click selects the row and the double click views it; the shown picture must equal the
    // stored pixels, and the view writes an audit row.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);

    QCOMPARE(page.CurrentName(), QStringLiteral("A"));
    QCOMPARE(
        page.findChild<QLineEdit *>(QStringLiteral("lineEdit_Name"))->text(), QStringLiteral("A"));
    QCOMPARE(page.ShownPicture().toImage().convertToFormat(QImage::Format_ARGB32), stored);
    auto *label = page.findChild<QLabel *>(QStringLiteral("label"));
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), label->size()); // stretched, aspect ignored
    QCOMPARE(auditRows(), QStringList { "Tester|布点图管理|查看布点图：A" });
}

void TestLayout::viewOfDamagedPictureClearsLabel()
{
    QVERIFY(storeLayout("good", QPixmap::fromImage(patterned(30, 30))));
    Tool::Struct_Layout bad;
    bad.Name = QStringLiteral("bad");
    // This image text decodes to a null pixmap, as damagedTextGivesNullPicture checks.
    bad.Image = QStringLiteral("AAAAAQ==");
    QVERIFY(Tool::addLayout(bad));
    Layout page;
    page.SetData(&m_context);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *table = page.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    auto *label = page.findChild<QLabel *>(QStringLiteral("label"));
    // The good row is viewed first so the label holds a picture; viewing the bad row afterwards
    // must clear the label instead of leaving the old picture.
    table->selectRow(0);
    // The signal is emitted directly instead of simulating mouse input.
    emit table->cellDoubleClicked(0, 0);
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    table->selectRow(1);
    emit table->cellDoubleClicked(1, 0);
    QCOMPARE(page.CurrentName(), QStringLiteral("bad"));
    QVERIFY(page.ShownPicture().isNull());
    QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
}

void TestLayout::rightsAreCheckedInTheSlots()
{
    QVERIFY(storeLayout("A", QPixmap()));
    // With both rights off the buttons are disabled, and the slots are also invoked by name to
    // show they check the rights themselves: no box opens and the list is unchanged.
    m_context.CurrentUser.AddLayout = false;
    m_context.CurrentUser.DeleteLayout = false;
    Layout page;
    page.SetData(&m_context);
    QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("pushButton_NewBuilt"))->isEnabled());
    QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("pushButton_Delete"))->isEnabled());
    ModalResponder responder;
    // invokeMethod returns true only if a slot of that name exists, so a renamed slot fails here.
    QVERIFY(QMetaObject::invokeMethod(&page, "pt_Add_clicked"));
    QVERIFY(QMetaObject::invokeMethod(&page, "pt_Delete_clicked"));
    QVERIFY(responder.seen().isEmpty());
    QCOMPARE(listed(page), QStringList { "A" });
}

void TestLayout::importStoresFullSize()
{
    DialogImage dialog;
    // The dialog has a fixed size and scales the preview to 700 by 400, while the full 1234 by 567
    // picture is what gets stored.
    dialog.SetPicture(QPixmap::fromImage(patterned(1234, 567)));
    QCOMPARE(dialog.size(), QSize(720, 470));
    auto *preview = dialog.findChild<QLabel *>(QStringLiteral("label_Image"));
    QCOMPARE(preview->pixmap(Qt::ReturnByValue).size(), QSize(700, 400));
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_Name"))->setText("导入 'x'");
    ModalResponder responder;
    responder.answer("OK");
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_Save"))->click();
    QCOMPARE(seenTexts(responder), QStringList { "提示:保存成功!" });
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.SavedName(), QStringLiteral("导入 'x'"));

    const Tool::Struct_Layout row = Tool::getLayoutName("导入 'x'");
    // The stored row has Number "0" and a time in yyyy-MM-dd hh:mm:ss form; no audit row is
    // written by this dialog alone.
    QCOMPARE(row.Number, QStringLiteral("0"));
    QVERIFY(QDateTime::fromString(row.Time, "yyyy-MM-dd hh:mm:ss").isValid());
    QCOMPARE(Tool::TextToPixmap(row.Image).size(), QSize(1234, 567));
    QCOMPARE(auditRows(), QStringList()); // the editor writes it, not this dialog
}

void TestLayout::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("none word") << QStringLiteral("空");
    // The none word is refused both as written and in its translated form, with the same warning
    // as an empty name.
    QTest::newRow("translated none word") << Tool::TranslateKey(QStringLiteral("空"));
}

void TestLayout::refusedNames()
{
    QFETCH(QString, name);
    // Checked both through the static rule and through the dialog's save; on refusal the dialog
    // stays open and nothing is stored.
    QVERIFY(!LayoutAdd::IsNameAllowed(name));
    DialogImage dialog;
    dialog.SetPicture(QPixmap::fromImage(patterned(10, 10)));
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_Name"))->setText(name);
    ModalResponder responder;
    responder.answer("OK");
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_Save"))->click();
    QCOMPARE(seenTexts(responder), QStringList { "警告:名称不许为空!" });
    QVERIFY(dialog.isVisible());
    QStringList names;
    QVERIFY(Tool::getLayoutNames(names));
    QVERIFY(names.isEmpty());
}

void TestLayout::duplicateNameKeepsDialogOpen()
{
    QVERIFY(storeLayout("A", QPixmap()));
    DialogImage dialog;
    dialog.SetPicture(QPixmap::fromImage(patterned(10, 10)));
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit_Name"))->setText("A");
    ModalResponder responder;
    responder.answer("OK");
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_Save"))->click();
    // A name already in the table gives a duplicate warning; the dialog stays open, SavedName
    // stays empty, and the existing row keeps its null picture, so nothing was overwritten.
    QCOMPARE(seenTexts(responder), QStringList { "警告:名称重复，添加失败!" });
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.SavedName(), QString());
    QVERIFY(Tool::TextToPixmap(Tool::getLayoutName("A").Image).isNull()); // the old row stays
}

void TestLayout::unreadableFileIsRefused()
{
    const QString path = m_folder.file("broken.png");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Content that is not an image makes the import show a warning, and the editor is left
    // rejected.
    f.write("no picture");
    f.close();
    LayoutAdd editor;
    editor.SetData(&m_context);
    ModalResponder responder;
    responder.answer("OK");
    editor.ImportPath(path);
    QCOMPARE(seenTexts(responder), QStringList { "警告:打开图片失败！" });
    QCOMPARE(editor.result(), int(QDialog::Rejected));
}

void TestLayout::cancelledFileDialogDoesNothing()
{
    LayoutAdd editor;
    editor.SetData(&m_context);
    int asked = 0;
    // The asker stands in for the file dialog; returning an empty path counts as cancelling, so it
    // is asked once and no box is shown.
    editor.SetImagePathAsker([&asked](QWidget *) {
        ++asked;
        return QString();
    });
    ModalResponder responder;
    editor.findChild<QPushButton *>(QStringLiteral("pushButton_Import"))->click();
    QCOMPARE(asked, 1);
    QVERIFY(responder.seen().isEmpty());
}

void TestLayout::importFromThePage()
{
    const QString path = m_folder.file("photo.jpg");
    QVERIFY(patterned(800, 600).save(path, "JPG"));
    QVERIFY(storeLayout("Z", QPixmap()));
    Layout page;
    page.SetData(&m_context);

    ModalResponder responder;
    // The editor: import the file as if picked in the file dialog.
    responder.answer(QString(), [path](QWidget *modal) {
        auto *editor = qobject_cast<LayoutAdd *>(modal);
        QVERIFY(editor);
        editor->SetImagePathAsker([path](QWidget *) { return path; });
        editor->findChild<QPushButton *>(QStringLiteral("pushButton_Import"))->click();
    });
    // The store dialog: a name, then "保存"; then the success box.
    responder.answer(QStringLiteral("保存"), [](QWidget *modal) {
        modal->findChild<QLineEdit *>(QStringLiteral("lineEdit_Name"))->setText("照片");
    });
    responder.answer("OK");
    // Clicking New opens the editor modally, and the whole chain runs inside the responder's
    // queued answers.
    page.findChild<QPushButton *>(QStringLiteral("pushButton_NewBuilt"))->click();
    QVERIFY(responder.waitDone());

    // Both editor dialogs show the same title with empty text; className tells them apart.
    QCOMPARE(seenTexts(responder), QStringList({ "布点图添加:", "布点图添加:", "提示:保存成功!" }));
    QCOMPARE(responder.seen()[0].className, QStringLiteral("LayoutAdd"));
    QCOMPARE(responder.seen()[1].className, QStringLiteral("DialogImage"));
    QCOMPARE(auditRows(), QStringList { "Tester|布点图管理|添加布点图：照片" });
    // The new layout goes after the existing one and becomes current, shown and stored at the
    // JPG's full 800 by 600.
    QCOMPARE(listed(page), QStringList({ "Z", "照片" }));
    QCOMPARE(page.CurrentName(), QStringLiteral("照片"));
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("lineEdit_Name"))->text(),
        QStringLiteral("照片"));
    QCOMPARE(page.ShownPicture().size(), QSize(800, 600));
    const Tool::Struct_Layout row = Tool::getLayoutName("照片");
    QCOMPARE(row.Number, QStringLiteral("0"));
    QCOMPARE(Tool::TextToPixmap(row.Image).size(), QSize(800, 600));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
