#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Tool.h"

// Room an online run keeps on its working disk for its ending: a hidden file of the program's own
// beside the database, made when the run opens and removed when its ending is written. On a full
// disk the database needs new room for the ending (pages and a journal). When it refuses the
// ending, the ending is first written into the file's own bytes, which needs no new room, and the
// rest of the room is then given back so that the database can take the ending after all. A start
// that finds the file of a run still open writes the ending it keeps in the run's words.
class RunReserve
{
public:
    // The closing transaction rewrites each project row, and the pages it touches go through the
    // journal first: some 35 KB for three projects over 400 channels, more with long coefficient
    // texts. A megabyte leaves room to spare, also for the log's lines of the ending.
    static constexpr qint64 DefaultBytes = 1024 * 1024;

    RunReserve() = default;
    ~RunReserve();
    RunReserve(const RunReserve &) = delete;
    RunReserve &operator=(const RunReserve &) = delete;

    // Makes the reserve in `folder` for the run of `projects`. False when it cannot be made (on a
    // disk without the room); the run goes on without it.
    bool make(const QString &folder, const QStringList &projects, qint64 bytes = DefaultBytes);
    bool isMade() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    // The bytes the file holds now.
    qint64 size() const { return m_size; }

    // Writes `mark` (an ended run's) over the head of the file and syncs it. False when it does not
    // fit into the bytes the file holds, or the write failed; what the file kept before stays then.
    bool keep(const Tool::OpenRunMark &mark);
    // Gives back the room beyond what the file keeps. True when there was room to give back.
    bool giveBack();
    // The run closed: the file goes.
    void remove();

    // What a reserve left in a folder keeps: the run's projects and, when its ending was refused,
    // the ending (an ended mark); a mark not ended when it keeps none.
    struct Left
    {
        QString path;
        QStringList projects;
        Tool::OpenRunMark mark;
    };
    // The reserves in `folder`: those of runs that did not close, or whose file outlived their
    // close by a moment.
    static QList<Left> leftIn(const QString &folder);
    // True when `name` is a reserve's file name.
    static bool isReserveName(const QString &name);

private:
    QByteArray content(const Tool::OpenRunMark &mark) const;

    QString m_path;
    QStringList m_projects;
    int m_fd = -1;
    qint64 m_size = 0;
    // The bytes of the content written last (the head the file keeps).
    qint64 m_kept = 0;
};
