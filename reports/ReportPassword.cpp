/*
 * Shows a modal text prompt with hidden echo and hands the entry back only when it is accepted.
 */
#include "ReportPassword.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace ReportPassword {

bool ask(QWidget *parent, QString &typed)
{
    bool ok = false;
    const QString text
        = QInputDialog::getText(parent, QCoreApplication::translate("ReportPassword", "密码"),
            QCoreApplication::translate("ReportPassword", "请输入用户密码："), QLineEdit::Password,
            QString(), &ok);
    // On cancel `typed` keeps its earlier value.
    if (ok)
        typed = text;
    return ok;
}

} // namespace ReportPassword
