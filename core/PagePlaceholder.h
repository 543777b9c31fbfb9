#pragma once

#include <QString>

class QDialog;
class QWidget;

// Bodies of the pages and dialogs whose own content is still to be built: a heading and a short
// text that says what will be there, so the main window can already create, bind, switch and
// delete them. Each of them is replaced by the real page of its subsystem.
namespace PagePlaceholder {

void fillPage(QWidget *page, const QString &title, const QString &text);

// Also titles the dialog and gives it one close button, which rejects: a placeholder never
// accepts, because it never writes what the next step needs.
void fillDialog(QDialog *dialog, const QString &title, const QString &text);

// Sets the texts of a filled page or dialog again, after a language change.
void retranslate(QWidget *w, const QString &title, const QString &text);

// The notice of an operation a placeholder page cannot do yet.
void notBuiltYet(QWidget *parent);

} // namespace PagePlaceholder
