/*
 * Maps the fixed list of stored words to their display texts in the "QObject" translation context
 * and back again. all() hands out the source texts, text() turns one stored word into what the
 * user reads, word() goes the other way by translating each entry until one matches, and texts()
 * applies text() to a whole list. Every lookup is a linear scan of the list, and the results
 * follow whatever translator is installed when the call is made.
 */
#include "StoredWords.h"

#include <QCoreApplication>

namespace {

// The stored words in their fixed order: a display text shared by two words turns back into the
// first of them. Translated in the context "QObject".
const char *const StoredWordList[] = {
    QT_TRANSLATE_NOOP("QObject", "空"),
    QT_TRANSLATE_NOOP("QObject", "自动"),
    QT_TRANSLATE_NOOP("QObject", "标准"),
    QT_TRANSLATE_NOOP("QObject", "其他"),
    QT_TRANSLATE_NOOP("QObject", "全部手签"),
    QT_TRANSLATE_NOOP("QObject", "首尾手签"),
    QT_TRANSLATE_NOOP("QObject", "电子签名"),
    QT_TRANSLATE_NOOP("QObject", "正常"),
    QT_TRANSLATE_NOOP("QObject", "锁定"),
    QT_TRANSLATE_NOOP("QObject", "管理员"),
    QT_TRANSLATE_NOOP("QObject", "主管"),
    QT_TRANSLATE_NOOP("QObject", "操作员"),
    QT_TRANSLATE_NOOP("QObject", "稳定"),
    QT_TRANSLATE_NOOP("QObject", "前偏差"),
    QT_TRANSLATE_NOOP("QObject", "后偏差"),
    QT_TRANSLATE_NOOP("QObject", "手动"),
    QT_TRANSLATE_NOOP("QObject", "无效"),
    QT_TRANSLATE_NOOP("QObject", "合格"),
    QT_TRANSLATE_NOOP("QObject", "不合格"),
    QT_TRANSLATE_NOOP("QObject", "未校准"),
    QT_TRANSLATE_NOOP("QObject", "干热灭菌FH"),
    QT_TRANSLATE_NOOP("QObject", "湿热灭菌F0"),
    QT_TRANSLATE_NOOP("QObject", "巴氏灭菌A0"),
    QT_TRANSLATE_NOOP("QObject", "冻干验证"),
    QT_TRANSLATE_NOOP("QObject", "整个验证周期"),
    QT_TRANSLATE_NOOP("QObject", "最高温度>xx"),
    QT_TRANSLATE_NOOP("QObject", "最低温度>xx"),
    QT_TRANSLATE_NOOP("QObject", "平均温度>xx"),
    QT_TRANSLATE_NOOP("QObject", "串口"),
    QT_TRANSLATE_NOOP("QObject", "网络"),
    QT_TRANSLATE_NOOP("QObject", "蓝牙"),
    QT_TRANSLATE_NOOP("QObject", "快速"),
    QT_TRANSLATE_NOOP("QObject", "中速"),
    QT_TRANSLATE_NOOP("QObject", "慢速"),
    QT_TRANSLATE_NOOP("QObject", "默认"),
    QT_TRANSLATE_NOOP("QObject", "铂电阻"),
    QT_TRANSLATE_NOOP("QObject", "热电偶"),
    QT_TRANSLATE_NOOP("QObject", "热敏电阻"),
    QT_TRANSLATE_NOOP("QObject", "直流电压"),
    QT_TRANSLATE_NOOP("QObject", "交流电压"),
    QT_TRANSLATE_NOOP("QObject", "直流电流"),
    QT_TRANSLATE_NOOP("QObject", "交流电流"),
    QT_TRANSLATE_NOOP("QObject", "电阻"),
    QT_TRANSLATE_NOOP("QObject", "频率"),
    QT_TRANSLATE_NOOP("QObject", "湿度"),
    QT_TRANSLATE_NOOP("QObject", "压力"),
    QT_TRANSLATE_NOOP("QObject", "内部补偿"),
    QT_TRANSLATE_NOOP("QObject", "外部补偿"),
    QT_TRANSLATE_NOOP("QObject", "固定冷端"),
    QT_TRANSLATE_NOOP("QObject", "二线制"),
    QT_TRANSLATE_NOOP("QObject", "三线制"),
    QT_TRANSLATE_NOOP("QObject", "四线制"),
};

QString translated(const char *word)
{
    // The context must stay the one given to QT_TRANSLATE_NOOP above; with no matching translation
    // Qt returns the source text itself.
    return QCoreApplication::translate("QObject", word);
}

} // namespace

namespace StoredWords {

QStringList all()
{
    QStringList words;
    for (const char *word : StoredWordList)
        words.append(QString::fromUtf8(word));
    return words;
}

QString text(const QString &word)
{
    for (const char *stored : StoredWordList) {
        // Matched against the untranslated source, so a text that is already a display text is not
        // recognised here.
        if (word == QString::fromUtf8(stored))
            return translated(stored);
    }
    // Text outside the list, such as free input, passes through unchanged, so text() and word()
    // can be applied to any value.
    return word;
}

QString word(const QString &text)
{
    for (const char *stored : StoredWordList) {
        // With no translator installed each translation equals its source, so word() of a stored
        // word returns that same word.
        if (translated(stored) == text)
            return QString::fromUtf8(stored);
    }
    return text;
}

QStringList texts(const QStringList &words)
{
    QStringList shown;
    // One entry per input word, in the same order, so the result lines up index by index with
    // `words`.
    shown.reserve(words.size());
    for (const QString &word : words)
        shown.append(text(word));
    return shown;
}

} // namespace StoredWords
