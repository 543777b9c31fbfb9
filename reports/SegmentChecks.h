#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The checks shared by the segment dialog and the export options dialog, as plain functions.
class SegmentChecks
{
    Q_DECLARE_TR_FUNCTIONS(SegmentChecks)

public:
    // The message for the first failing check of the used rows (start and end per row, remarks),
    // or an empty text when they pass: a remark must not be empty; the first start must not be
    // before the acquisition start nor the last end after its end; the times must not go back.
    // Compared in whole seconds.
    static QString check(const QList<QDateTime> &starts, const QList<QDateTime> &ends,
        const QStringList &remarks, const QDateTime &acquisitionStart,
        const QDateTime &acquisitionEnd);
};
