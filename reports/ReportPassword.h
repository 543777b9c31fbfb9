#pragma once

#include <QString>

class QWidget;

namespace ReportPassword {

// The password box of the report pages: title "密码", hidden echo. False when cancelled.
bool ask(QWidget *parent, QString &typed);

} // namespace ReportPassword
