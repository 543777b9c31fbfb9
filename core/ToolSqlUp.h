#pragma once

#include <QString>
#include <QStringList>

// Brings the run table and the two calibration project tables of an older database file to the
// V1.2.0 layout, which added the coefficient columns ChannelB and ChannelC. Stateless: the database
// open makes one on its stack, asks IsUpDataV1_2_0 and, when that says so, runs UpData_V1_2_0.
//
// Each table is rebuilt (copied aside, dropped, created anew, refilled with "NULL" in the two new
// columns, copy dropped) inside one transaction: a table either arrives complete in the new layout
// or stays exactly as it was, so a later start can try again. Only a table with fewer columns than
// the new layout is rebuilt; a wider one comes from a newer program and is left alone. A "_temp"
// copy left by an interrupted earlier upgrade is carried back into its table first, so no row it
// holds is lost. A table that fails does not stop the others; the failures are logged at the end.
class ToolSqlUp
{
public:
    // Whether any of the three tables still has fewer columns than its V1.2.0 layout or has a
    // copy left by an interrupted upgrade.
    bool IsUpDataV1_2_0();
    // Rebuilds every table that needs it, in the order run table, prior, posteriori, each in its
    // own transaction. True when nothing failed.
    bool UpData_V1_2_0();

    // The steps of one table. UpData_V1_2_0 runs them in this order inside the table's transaction.
    bool copyParameters_V1_2_0();
    bool deleteParameters_V1_2_0();
    bool newParameters_V1_2_0();
    bool addParameters_V1_2_0();
    bool deleteParametersBackups_V1_2_0();

    bool copyPriorCalibration_V1_2_0();
    bool deletePriorCalibration_V1_2_0();
    bool newPriorCalibration_V1_2_0();
    bool addPriorCalibration_V1_2_0();
    bool deletePriorCalibrationBackups_V1_2_0();

    bool copyPosterioriCalibration_V1_2_0();
    bool deletePosterioriCalibration_V1_2_0();
    bool newPosterioriCalibration_V1_2_0();
    bool addPosterioriCalibration_V1_2_0();
    bool deletePosterioriCalibrationBackups_V1_2_0();

    // Whether the scan table lacks its index by project and time (a file made before it existed).
    static bool scanIndexMissing();
    // Builds that index: seconds on a large file. True when it exists afterwards.
    static bool createScanIndex();

    // The V1.2.0 column names, in table order.
    static QStringList parametersColumns();
    static QStringList calibrationColumns();

    // "CREATE TABLE <table>(Name TEXT PRIMARY KEY UNIQUE NOT NULL, ..., ChannelC TEXT);"
    static QString createStatement(const QString &table, const QStringList &columns);

private:
    using Step = bool (ToolSqlUp::*)();

    bool upgradeTable(const QString &table, int newColumns, const Step (&steps)[5]);
    bool columnCount(const QString &table, int &count);
    bool columnNames(const QString &table, QStringList &names);
    bool tableExists(const QString &table, bool &exists);
    bool recoverBackup(
        const QString &table, const QString &backup, int tableColumns, int newColumns);
    bool execStep(const QString &statement, const char *failText);
    bool carryRows(
        const QString &backup, const QString &target, int oldColumns, const char *failText);
};
