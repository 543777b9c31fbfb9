/*
 * Passes Tool's word-list and translation calls straight to StoredWords, between keys and display
 * texts.
 */
#include "Tool.h"

#include "StoredWords.h"

QStringList Tool::StoredWords()
{
    return StoredWords::all();
}

QString Tool::TranslateKey(const QString &key)
{
    return StoredWords::text(key);
}

QString Tool::TextToKey(const QString &text)
{
    return StoredWords::word(text);
}

QStringList Tool::ListToText(const QStringList &keys)
{
    return StoredWords::texts(keys);
}
