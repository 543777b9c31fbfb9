#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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

    // The room the ending of a run needs, from the database's page size and the stored size of
    // each of its project rows: the pages the closing transaction rewrites (a row's overflow
    // pages, the audit table's and the settings' last pages, their indexes), each once in the
    // journal and once more should the file have to grow, and room for the reserve's own head
    // and the log's lines of the ending.
    static qint64 endingNeed(qint64 pageSize, const QList<qint64> &projectRowBytes);
    // The room the run's first scans take beside the reserve: a commit of a scan's rows writes
    // each project's data page and index page, their parents and the file's first page, each
    // once in the journal too. A disk without it beside the ending's need would keep the ending
    // and store no scan.
    static qint64 firstScansNeed(qint64 pageSize, int projectCount);

    RunReserve() = default;
    ~RunReserve();
    RunReserve(const RunReserve &) = delete;
    RunReserve &operator=(const RunReserve &) = delete;

    // Makes the reserve in `folder` for the run of `projects`: `most` bytes, or on a disk with
    // less room half of what is free (the run's scans need the rest), never less than `need`,
    // and leaving `scans` bytes free beside it. False when not even `need` and `scans` fit, or
    // the file cannot be made (error() says why); the run goes on without it.
    // `database`, when given, is named in the file's head, so that a start of another database
    // in the same folder leaves it alone.
    bool make(const QString &folder, const QStringList &projects, qint64 need,
        qint64 most = DefaultBytes, qint64 scans = 0, const QString &database = QString());
    // Why the last make failed (errno; ENOSPC when the room was short).
    int error() const { return m_error; }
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

    // Called after each block of room the reserve has written while it is made, with the bytes
    // the file holds then (tests: another writer takes the disk's room meanwhile). Null: none.
    static void setBlockHook(std::function<void(qint64 written)> hook);

    // What a reserve left in a folder keeps: the run's projects and, when its ending was refused,
    // the ending (an ended mark); a mark not ended when it keeps none.
    struct Left
    {
        QString path;
        QStringList projects;
        Tool::OpenRunMark mark;
        // Why the file could not be read (cut short, garbled, unreadable); empty when it was.
        QString fault;
    };
    // The reserves in `folder`: those of runs that did not close, or whose file outlived their
    // close by a moment. With `database`, not those whose whole head names another database.
    static QList<Left> leftIn(const QString &folder, const QString &database = QString());
    // True when `name` is a reserve's file name.
    static bool isReserveName(const QString &name);

    // Where an ending is kept when nothing can be written beside the database: a small file of
    // the user's own (in `folder`, elsewhereFolder() by default), naming the database.
    // Written whole or not at all, synced and read back; `path` names the file to replace
    // (empty: a new one) and becomes the file written. False when it could not be written (the
    // file it replaces stays as it was) or does not read back whole (it is removed).
    static bool keepElsewhere(const QString &database, const QStringList &projects,
        const Tool::OpenRunMark &mark, QString &path, const QString &folder = QString());
    // The endings kept so for `database`. A file that cannot be read whole (empty, cut short,
    // garbled anywhere, without its database or its ending) goes to `unreadable` (with its
    // fault), when given, and not into the list: only a whole head naming another database
    // makes a file another's.
    static QList<Left> keptElsewhere(const QString &database, const QString &folder = QString(),
        QList<Left> *unreadable = nullptr);
    // The name an unreadable kept file is set aside under: one no start reads again, beside it.
    static QString asideName(const QString &path);
    static QString elsewhereFolder();

private:
    QByteArray content(const Tool::OpenRunMark &mark) const;

    QString m_path;
    QStringList m_projects;
    QString m_database;
    int m_fd = -1;
    qint64 m_size = 0;
    // The bytes of the content written last (the head the file keeps).
    qint64 m_kept = 0;
    int m_error = 0;
};
