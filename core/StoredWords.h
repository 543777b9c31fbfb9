#pragma once

#include <QString>
#include <QStringList>

// The words stored for fixed choices (none, roles, states, sterilisation types, link kinds, scan
// rates, channel types and wirings, ...) are Chinese whatever the interface's language; they are
// shown in that language and turned back when a choice is read from a box. A header of its own so
// that code outside the database layer (the drivers' refusals) can name a stored word as the user
// reads it.
namespace StoredWords {

// The stored words in their fixed order (Chinese source texts).
QStringList all();
// The display text of a stored word; any other text comes back unchanged.
QString text(const QString &word);
// The first stored word whose display text is `text`; any other text comes back unchanged.
QString word(const QString &text);
QStringList texts(const QStringList &words);

} // namespace StoredWords
