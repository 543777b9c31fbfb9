#pragma once

#include <QString>

#include "BackupHold.h"

// A group of statements on the calling thread's connection (ToolConnection) that take effect
// together or not at all.
//
// Built on an SQLite savepoint, so it also nests inside a transaction a caller has already begun
// (where a plain BEGIN would fail). Whatever is not committed when the object goes out of scope is
// rolled back, so an early return on a failed statement undoes the statements before it.
class ToolTransaction
{
public:
    ToolTransaction();
    ~ToolTransaction();

    ToolTransaction(const ToolTransaction &) = delete;
    ToolTransaction &operator=(const ToolTransaction &) = delete;

    // Whether the savepoint was opened; when it was not, nothing may run under this object.
    bool isActive() const { return m_active; }

    // Makes the group's statements permanent. On failure they are rolled back and false returned.
    bool commit();

    // Undoes the group's statements.
    void rollback();

private:
    // Made first and gone last: the group is one write from its start to its end.
    BackupHold::Write m_write;
    bool m_active = false;
};
