#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

struct Struct_Context;

namespace Ui {
class SystemSet;
}

// The system-settings page: company name, language, shown decimals, idle lock and password
// re-check, the automatic backup, a backup by hand and the restore of a chosen backup.
class SystemSet : public QWidget
{
    Q_OBJECT

public:
    // The longest company name the page takes.
    static constexpr int CompanyNameLength = 60;

    explicit SystemSet(QWidget *parent = nullptr);
    ~SystemSet() override;

    void SetData(Struct_Context *context);
    void RetranslateUi();

    // Writes "DataAccuracy", "LockScreenTime", "SystemLanguage", "CorporateName" and
    // "UserVerification" together; 0 when all are stored (and copied into the context record),
    // else the position (1 to 5) of the first that failed, with nothing stored.
    int SetSystemData(int decimals, int lockTime, bool verification, const QString &language,
        const QString &companyName);

    // Seams: the folder and file dialogs, and the end of the program after a restore.
    using DirectoryDialog = std::function<QString(QWidget *parent, const QString &caption)>;
    // `folder`: where the dialog starts.
    using OpenFileDialog
        = std::function<QString(QWidget *parent, const QString &caption, const QString &folder)>;
    using Exit = std::function<void(int code)>;
    static void setDirectoryDialog(DirectoryDialog dialog);
    static void setOpenFileDialog(OpenFileDialog dialog);
    static void setExit(Exit exit);
    // How the restore copies files (tests make it fail); a plain copy by default.
    // Where the restore's file dialog starts: the backup folder of the settings while it exists,
    // else the working folder.
    static QString restoreFolder(const QString &backupPath);
    static void setFileCopy(std::function<bool(const QString &from, const QString &to)> copy);

signals:
    void SQListOpen_signals();
    void SQListClose_signals();
    void Language_signals(QString language);

private slots:
    void pt_Set_clicked();
    void pt_Backups_clicked();
    void pt_Recovery_clicked();
    void pt_Select1_clicked();
    void pt_AutoBackup_clicked();

private:
    void showSettings();
    void applyRights();
    void audit(const QString &details);
    void inform(const QString &title, const QString &text);
    bool mayBackUp();

    Ui::SystemSet *ui;
    QString m_titleNotice;
    QString m_titleWarning;
    QStringList m_languages;
    QStringList m_decimals;
    Struct_Context *m_context = nullptr;
};
