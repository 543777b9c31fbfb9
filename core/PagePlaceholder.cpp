/*
 * Builds a placeholder body into a page or a dialog: a bold heading, a wrapped description and an
 * under-construction notice. Each label and the dialog's close button get an object name, and
 * retranslate later finds those children by these names, so the names here must stay in step with
 * it. Texts are translated in the PagePlaceholder context at each call, so calling again after a
 * language change gives the new wording.
 */
#include "PagePlaceholder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace PagePlaceholder {

static QString noticeText()
{
    return QCoreApplication::translate("PagePlaceholder", "此部分尚在建设中。");
}

static QString closeText()
{
    return QCoreApplication::translate("PagePlaceholder", "关闭");
}

// Installs the layout on w, so w must not have one already. Returns it so fillDialog can append
// its buttons after the stretch, which keeps them at the bottom.
static QVBoxLayout *body(QWidget *w, const QString &title, const QString &text)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    auto *heading = new QLabel(title, w);
    heading->setObjectName(QStringLiteral("label_PlaceholderTitle"));
    QFont f = heading->font();
    f.setPointSize(16);
    f.setBold(true);
    heading->setFont(f);
    auto *description = new QLabel(text, w);
    description->setObjectName(QStringLiteral("label_PlaceholderText"));
    description->setWordWrap(true);
    auto *notice = new QLabel(noticeText(), w);
    notice->setObjectName(QStringLiteral("label_PlaceholderNotice"));
    layout->addWidget(heading);
    layout->addWidget(description);
    layout->addWidget(notice);
    layout->addStretch(1);
    return layout;
}

void fillPage(QWidget *page, const QString &title, const QString &text)
{
    // The returned layout is not needed here; the page owns it.
    body(page, title, text);
}

void fillDialog(QDialog *dialog, const QString &title, const QString &text)
{
    dialog->setWindowTitle(title);
    dialog->resize(480, 240);
    QVBoxLayout *layout = body(dialog, title, text);
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *close = buttons->addButton(closeText(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("pushButton_Close"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
}

// Each lookup is skipped when its child is absent, so the same call serves pages, which have no
// close button, and dialogs.
void retranslate(QWidget *w, const QString &title, const QString &text)
{
    if (auto heading = w->findChild<QLabel *>(QStringLiteral("label_PlaceholderTitle")))
        heading->setText(title);
    if (auto description = w->findChild<QLabel *>(QStringLiteral("label_PlaceholderText")))
        description->setText(text);
    if (auto notice = w->findChild<QLabel *>(QStringLiteral("label_PlaceholderNotice")))
        notice->setText(noticeText());
    if (auto close = w->findChild<QPushButton *>(QStringLiteral("pushButton_Close")))
        close->setText(closeText());
}

void notBuiltYet(QWidget *parent)
{
    QMessageBox::information(parent, QCoreApplication::translate("PagePlaceholder", "提示"),
        QCoreApplication::translate("PagePlaceholder", "此功能尚在建设中。"), QMessageBox::Ok);
}

} // namespace PagePlaceholder
