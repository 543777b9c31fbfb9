#pragma once

#include <QDateTime>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// The one way into the database: static functions only, one plain record per table.
//
// Every operation runs on the default connection of the GUI thread and binds its values, so a
// quote or any other character in a value is stored and read back unchanged. Writers return true
// when their statement executed (whether or not it touched a row); readers replace their out-list
// only when their statement executed, and leave it as it was otherwise.
//
// The readers that take a complete SELECT keep that form for callers that compose fixed texts;
// callers that put outside text into a condition use the ...Where form, which takes the condition
// with "?" placeholders and the values to bind.
class Tool
{
public:
    Tool() = delete;

    // The pattern of every time stored as text.
    static constexpr const char *TimeFormat = "yyyy-MM-dd hh:mm:ss";

    // --- Settings store ---

    // Reads a key; a key without a row is created holding "" and reads as "".
    static bool getSystemSet(const QString &key, QString &value);
    // Reads a yes/no key ("", "0" and "false" in any case are no); a missing key is created as
    // "false".
    static bool getSystemSetBool(const QString &key, bool &value);
    // Rewrites an existing key; a key without a row stays without one (and the result is true).
    static bool modifySystemSet(const QString &key, const QString &value);
    static bool modifySystemSetBool(const QString &key, bool value);
    // Adds the marker row that identifies a database file of this system when it is missing.
    static bool AppNameCheck();

    // --- Audit log ---

    struct Struct_AuditLog
    {
        QString Time;
        QString Operator;
        QString Type;
        QString Details;
    };

    // Appends one row stamped with the current local time. True when it was written, or kept to
    // be written when a backup's hold ends; most callers need not know.
    static bool saveAuditLog(
        const QString &operatorName, const QString &type, const QString &details);
    // An empty `from` reads every row; otherwise both time ends are inclusive, the operator must
    // match exactly and the type is a part of the row's type.
    static bool getAuditLog(QList<Struct_AuditLog> &list, const QString &from, const QString &to,
        const QString &operatorName, const QString &type);
    // Keeps the newest AuditLogLimit rows of the statement, sorted earliest first. The database
    // sorts and limits (one statement), so a long log is never read whole.
    static bool queryAuditLog(QList<Struct_AuditLog> &list, const QString &statement);
    static bool queryAuditLogWhere(
        QList<Struct_AuditLog> &list, const QString &where, const QVariantList &values);
    static constexpr int AuditLogLimit = 10001;
    // Makes sure the log has its index on Time (older files lack it). Run when the database opens.
    static bool prepareAuditLog();

    // --- Time order ---

    // True exactly when both texts are times "yyyy-MM-dd hh:mm:ss" and a is earlier than b.
    static bool compareTimeTexts(const QString &a, const QString &b);
    static bool compareAuditLog(const Struct_AuditLog &a, const Struct_AuditLog &b);

    // --- User accounts ---

    struct Struct_UesrManagement
    {
        QString Name;
        QString Password;
        QString Rights;
        QString State;
        QString RegistrationTime;
        QString ExpirationDate;
        QString ErrorsNumber;
        QString Problem;
        QString Answer;
        QString Remarks;
        QString Image;
        bool PasswordCycle = false;
        QString PasswordLong;
        QString PasswordTime;
        bool SQLBackups = false;
        bool CompanyName = false;
        bool Language = false;
        bool Accuracy = false;
        bool LockScreen = false;
        bool AddChannel = false;
        bool DeleteChannel = false;
        bool SaveAcquisition = false;
        bool DeleteAcquisition = false;
        bool SaveVerify = false;
        bool DeleteVerify = false;
        bool AddLayout = false;
        bool DeleteLayout = false;
        bool Parameters = false;
        bool PriorCalibration = false;
        bool PosterioriCalibration = false;
        bool VerificationReport = false;
        bool PriorReport = false;
        bool PosterioriReport = false;
        bool DownloadVerification = false;
        bool DownloadPrior = false;
        bool DownloadPosteriori = false;
        bool DeleteVerification = false;
        bool DeletePrior = false;
        bool DeletePosteriori = false;
        bool ExportPDF = false;
        bool ExportWord = false;
        bool ExportExcel = false;
        bool AddUser = false;
        bool QueryUser = false;
        bool ModifyUser = false;
        bool DeleteUser = false;
        bool ViewLog = false;
        bool DownloadLog = false;
    };

    // An empty name reads every account.
    static bool getUesrManagement(QList<Struct_UesrManagement> &list, const QString &name);
    static bool getUesrManagementImage(QList<Struct_UesrManagement> &list, const QString &image);
    static bool queryUesrManagement(QList<Struct_UesrManagement> &list, const QString &statement);
    static bool queryUesrManagementWhere(
        QList<Struct_UesrManagement> &list, const QString &where, const QVariantList &values);
    // Password and Answer are stored as given: the callers pass them hashed.
    static bool addUesrManagement(const Struct_UesrManagement &user);
    // Rewrites every column of the account named user.Name except Name and RegistrationTime.
    static bool modifyUesrManagement(const Struct_UesrManagement &user);
    static bool deleteUesrManagement(const QString &name);
    // Sets the wrong-password count, and the state unless `state` is empty.
    static bool modifyUesrManagementErrors(
        const QString &name, const QString &errorsNumber, const QString &state);
    // Stores a new password (already hashed), and its time unless `passwordTime` is empty. Silent:
    // no log line carries a password, hashed or not.
    static bool modifyUesrManagementPassword(
        const QString &name, const QString &password, const QString &passwordTime = QString());
    // Hashes every password and security answer still stored in clear (files of earlier
    // versions), all in one transaction; empty ones stay empty. `rehashed` counts the accounts
    // changed. Run when the database is opened. Silent about the secrets themselves.
    static bool rehashPlainSecrets(int *rehashed = nullptr);

    // --- Device tables ---

    struct Struct_AcquisitionDevice
    {
        int Number = 0;
        QString Model;
        QString SerialNumber;
        int ScanInterval = 0;
        QString ScanRate;
        QString ChannelConfig;
        QString SignalMode;
        QString IP_COM;
        QString Port_BaudRate;
    };

    struct Struct_VerifyDevice
    {
        int Number = 0;
        QString Name;
        QString Mode;
        QString SerialNumber;
        QString Manufacturer;
        QString Date;
        QString Note;
    };

    static bool addAcquisitionDevice(const Struct_AcquisitionDevice &device);
    // Keyed by SerialNumber; Number and Model stay as stored.
    static bool modifyAcquisitionDevice(const Struct_AcquisitionDevice &device);
    static bool deleteAcquisitionDevice(const QString &serialNumber);
    static bool getAcquisitionDevice(QList<Struct_AcquisitionDevice> &list);
    static bool queryAcquisitionDevice(
        QList<Struct_AcquisitionDevice> &list, const QString &statement);
    static bool queryAcquisitionDeviceWhere(
        QList<Struct_AcquisitionDevice> &list, const QString &where, const QVariantList &values);

    static bool addVerifyDevice(const Struct_VerifyDevice &device);
    // Keyed by SerialNumber; Number stays as stored.
    static bool modifyVerifyDevice(const Struct_VerifyDevice &device);
    static bool deleteVerifyDevice(const QString &serialNumber);
    // An empty name reads every device.
    static bool getVerifyDevice(QList<Struct_VerifyDevice> &list, const QString &name);
    // The one device with that serial number; a default record for none or several.
    static Struct_VerifyDevice getVerifyDeviceSerialNumber(const QString &serialNumber);
    static bool queryVerifyDevice(QList<Struct_VerifyDevice> &list, const QString &statement);
    static bool queryVerifyDeviceWhere(
        QList<Struct_VerifyDevice> &list, const QString &where, const QVariantList &values);

    // --- Channel configurations and layouts ---

    struct Struct_ChannelConfig
    {
        QString Name;
        QString Time;
        QString Mode;
        QString Module;
        int Number = 0;
        QStringList ChannelNumber;
        QStringList ChannelLabel;
        QStringList ChannelType;
        QStringList ChannelFunction;
        QStringList ChannelWire;
        QStringList MX_B_M;
        QStringList MX_B_B;
        QStringList A_C0;
        QStringList B_C1;
        QStringList C_C2;
        QStringList D_C3;
        QStringList R0_C4;
        QStringList A4_C5;
        QStringList B4_C6;
        QStringList ChannelUnit;
        QString Way;
        QString Temp;
    };

    struct Struct_Layout
    {
        QString Name;
        QString Time;
        QString Number;
        QString Image;
    };

    static bool addChannelConfig(const Struct_ChannelConfig &config);
    static bool deleteChannelConfig(const QString &name);
    static bool getChannelConfig(QList<Struct_ChannelConfig> &list);
    // The configurations for a device model; empty when none (or when the read fails).
    static QList<Struct_ChannelConfig> getChannelConfigMode(const QString &model);
    // The one configuration of that name; a default record for none or several.
    static Struct_ChannelConfig getChannelConfigName(const QString &name);
    static bool queryChannelConfig(QList<Struct_ChannelConfig> &list, const QString &statement);
    static bool queryChannelConfigWhere(
        QList<Struct_ChannelConfig> &list, const QString &where, const QVariantList &values);

    // Fails for a name already stored.
    static bool addLayout(const Struct_Layout &layout);
    static bool deleteLayout(const QString &name);
    static bool getLayout(QList<Struct_Layout> &list);
    // Names only, in stored order: listing layouts never reads their pictures.
    static bool getLayoutNames(QStringList &names);
    // The one layout of that name; a default record for none or several.
    static Struct_Layout getLayoutName(const QString &name);
    static bool queryLayout(QList<Struct_Layout> &list, const QString &statement);
    static bool queryLayoutWhere(
        QList<Struct_Layout> &list, const QString &where, const QVariantList &values);

    // The stored form of a layout picture: Base64 of the picture written into a QDataStream.
    static QString PixmapToText(const QPixmap &picture);
    // A null picture for a text that does not decode to one.
    static QPixmap TextToPixmap(const QString &text);

    // --- Verification run tables ---

    // One project of a verification run. Per-device lists hold one entry per acquisition device
    // (ordinal 1 to 4), per-channel lists one entry per enabled channel; lists are stored joined
    // with ",".
    struct Struct_Parameters
    {
        QString Name;
        QString Remarks;
        QString AddName;
        QString AddTime;
        QString SterilizationDevice;
        QString SterilizationType;
        QString SterilizationT0;
        QString SterilizationZ;
        QString SterilizationCount;
        QString SterilizationParameter;
        QString Start;
        QString End;
        QString Layout;
        QStringList CollectionNumber;
        QStringList CollectionModel;
        QStringList CollectionSN;
        QString CollectionInterval;
        QString CollectionRate;
        QStringList CollectionSignalMode;
        QStringList CollectionSignal1;
        QStringList CollectionSignal2;
        QStringList ChannelName;
        QStringList ChannelSource;
        QStringList ChannelNumber;
        QStringList ChannelLabel;
        QStringList ChannelUnit;
        QStringList ChannelState;
        QStringList ChannelA;
        QStringList ChannelB;
        QStringList ChannelC;
    };

    // One scan of one project: the raw reading texts in the order of the project's channels.
    struct Struct_ParametersData
    {
        QString Name;
        QDateTime Time;
        QStringList Data;
    };

    // Fails for a name already stored.
    static bool addParameters(const Struct_Parameters &project);
    static bool UpdataParametersEndTime(
        const QString &name, const QString &start, const QString &end);
    // Why a run still carries its open mark when the database opens: the program died during
    // it, or the file was restored from a backup taken during it.
    enum class OpenRunCause { Crash, Restore };
    // Run when the database opens. A run that never closed (its projects still carry the open
    // mark: killed, a crash, a power cut, a backup taken during it restored) gets End = its last
    // stored scan, and every hole a unit left open up to that scan and the slots a slow unit had
    // passed are told once (log line and audit row, worded by `cause`); the mark goes with them.
    // A run whose ending the database refused when it ended (its mark keeps the ending, or, when
    // even the mark's update found no room, the run's reserve beside the database does) has that
    // ending written in its own words instead, saying when it could not be written. The reserves
    // runs left (RunReserve) go once told, or once their run is found closed.
    // A closed project whose stored scans go past its End gets End = its last stored scan too.
    // All of it in one transaction, each logged once. Makes sure the scans have their index on
    // project and time first, so the last scan of each project is one index look-up. True when
    // every step succeeded; `mended`, when given, receives the number of Ends changed.
    static bool mendParametersEndTimes(
        int *mended = nullptr, OpenRunCause cause = OpenRunCause::Crash);
    // The open mark of a run's projects: written with the project rows, removed with the run's
    // ending (End, the ending's audit rows) in one transaction. Both run inside the caller's
    // transaction on the calling thread's connection.
    static bool markRunOpen(const QStringList &projects);
    static bool unmarkRunOpen(const QStringList &projects);
    // What an open run's mark keeps for a start that finds it open.
    struct OpenRunMark
    {
        // The slots each unit (in run order) has passed so far only because its previous scan
        // was still in time: the ending row would have counted them.
        QList<int> slowPassed;
        // The run ended but the database refused its ending: when, under whose name, and the
        // ending's audit rows in the run's words.
        QString endedAt;
        QString user;
        QStringList ending;

        bool ended() const { return !endedAt.isEmpty(); }
        // The stored form. A mark written before it kept more than the counts holds them
        // comma-joined ("0,27"), and reads back so.
        QString toText() const;
        static OpenRunMark fromText(const QString &text);
    };
    // Writes the projects' open mark with `mark` as its data.
    static bool setOpenRunMark(const QStringList &projects, const OpenRunMark &mark);
    // The mark's data as stored (an empty mark when it cannot be read or there is none).
    static OpenRunMark openRunMark(const QString &project);
    // Whether a project carries the open mark (false also when it cannot be read).
    static bool isRunOpen(const QString &project);
    // Deletes the project and all its scans together: both go or neither.
    static bool deleteParameters(const QString &name);
    // An empty name asks whether any project exists.
    static bool IsParametersExist(const QString &name);
    // Earliest Start first. A row stored before V1.2.0 (ChannelB "NULL") comes back with B and C
    // zero, and coefficient A zero for the channels of LX30-RM loggers.
    static bool queryParameters(QList<Struct_Parameters> &list, const QString &statement);
    static bool queryParametersWhere(
        QList<Struct_Parameters> &list, const QString &where, const QVariantList &values);
    static bool compareParameters(const Struct_Parameters &a, const Struct_Parameters &b);

    // Not logged: the online run stores one row per project and scan.
    static bool addParametersData(const Struct_ParametersData &scan);
    static bool deleteParametersData(const QString &name);
    // Every scan of the project in stored order; empty when the read fails.
    static QList<Struct_ParametersData> getParametersData(const QString &name);
    static bool queryParametersData(QList<Struct_ParametersData> &list, const QString &statement);
    // The project's scans in stored order, handed one at a time (time and the joined reading
    // text) without building them into a list; false when the statement fails.
    static bool readParametersData(const QString &name,
        const std::function<void(const QDateTime &time, const QString &readings)> &scan);
    static bool queryParametersDataWhere(
        QList<Struct_ParametersData> &list, const QString &where, const QVariantList &values);

    // --- Calibration tables ---

    // One calibration project of the kind "Prior" (table PriorCalibration) or "Posteriori"
    // (PosterioriCalibration). The set points are stored joined with " ", the per-channel texts
    // are passed through as the calibration run joined them.
    struct Struct_Calibration
    {
        QString Name;
        QString AddUser;
        QString AddTime;
        QString CollectionNumber;
        QString CollectionModel;
        QString CollectionSN;
        QString CollectionInterval;
        QString CollectionRate;
        QString CollectionSignalMode;
        QString CollectionSignal1;
        QString CollectionSignal2;
        QString FieldMode;
        QString FieldSN;
        QString FieldSignal1;
        QString FieldSignal2;
        QString CriteriaType;
        QString CriteriaSN;
        QString CriteriaSignal1;
        QString CriteriaSignal2;
        QString CriteriaRange;
        QString CriteriaWire;
        QString CriteriaA;
        QString CriteriaB;
        QString CriteriaC;
        QString CriteriaD;
        QString CriteriaR0;
        QString CriteriaA4;
        QString CriteriaB4;
        QString BatchChNum;
        QStringList CalibrationDot;
        QString Delay;
        QString StabilityIndex_Temp;
        QString StabilityIndex_Time;
        QString CriteriaIndex;
        QString DeviationIndex_Front;
        QString DeviationIndex_Back;
        QString CalibrationTime;
        QString PriorName;
        QString ChConfigName;
        QString ChannelNumber;
        QString ChannelLabel;
        QString ChannelState;
        QString ChannelA;
        QString ChannelB;
        QString ChannelC;
    };

    // One sample of a calibration (table PriorData or PosterioriData). Tref is stored with 6
    // decimals.
    struct Struct_CalibrationData
    {
        QString Name;
        QString Number;
        QString Batch;
        QString State;
        QString Time;
        double Tref = 0.0;
        QStringList Data;
    };

    // `kind` is "Prior" or "Posteriori"; any other kind fails without touching the database.
    static bool addCalibration(const QString &kind, const Struct_Calibration &project);
    // Delete the project and all its samples together: both go or neither.
    static bool deletePriorCalibration(const QString &name);
    static bool deletePosterioriCalibration(const QString &name);
    // The one project found; a default record (empty Name) for none or several.
    static Struct_Calibration getPriorCalibrationName(const QString &name);
    static Struct_Calibration getPosterioriCalibrationName(const QString &name);
    static Struct_Calibration getPosterioriCalibrationPriorName(const QString &priorName);
    // Empty when the read fails.
    static QList<Struct_Calibration> getPriorCalibrationChConfigName(const QString &name);
    // Projects whose name contains `text` ("%" and "_" in it act as wildcards).
    static QList<Struct_Calibration> likePriorCalibration(const QString &text);
    static QList<Struct_Calibration> likePosterioriCalibration(const QString &text);
    // Earliest AddTime first.
    static bool queryCalibration(QList<Struct_Calibration> &list, const QString &statement);
    static bool queryCalibrationWhere(QList<Struct_Calibration> &list, const QString &kind,
        const QString &where, const QVariantList &values);
    static bool compareCalibration(const Struct_Calibration &a, const Struct_Calibration &b);

    // Not logged: the calibration run stores one sample per scan.
    static bool addCalibrationData(const QString &kind, const Struct_CalibrationData &sample);
    // Stops at the first sample that fails; the samples before it stay stored.
    static bool addCalibrationDataList(
        const QString &kind, const QList<Struct_CalibrationData> &samples);
    static bool deleteCalibrationData(const QString &kind, const QString &name);
    static bool getCalibrationData(
        QList<Struct_CalibrationData> &list, const QString &kind, const QString &name);
    // The "校准后指标" samples of one set point and batch; empty when the read fails.
    static QList<Struct_CalibrationData> getCalibrationDataPost(
        const QString &kind, const QString &name, int index, int batch);
    static bool queryCalibrationData(QList<Struct_CalibrationData> &list, const QString &statement);
    static bool queryCalibrationDataWhere(QList<Struct_CalibrationData> &list, const QString &kind,
        const QString &where, const QVariantList &values);

    // --- Stored words (StoredWords.h, named here for the pages) ---

    // The stored words in their fixed order (Chinese source texts).
    static QStringList StoredWords();
    // The display text of a stored word; any other text comes back unchanged.
    static QString TranslateKey(const QString &key);
    // The first stored word whose display text is `text`; any other text comes back unchanged.
    static QString TextToKey(const QString &text);
    static QStringList ListToText(const QStringList &keys);

    // --- Units, numbers and lists ---

    // The distinct units as the two chart axes: a single temperature unit first, then the other
    // (an empty text stands for a missing axis). More than two units come back all.
    static QStringList DistinctUnits(const QStringList &units);
    // Fixed notation with `decimals` digits, "." as the point, halves rounded away from zero.
    static QStringList DoubleToString(int decimals, const QList<double> &values);
    // The translated quantity word of a unit ("温度", "压力", ..., "其他").
    static QString GetUnitType(const QString &unit);
    static double ListSum(const QList<double> &values);
    // A text that is not a number gives 0.0.
    static QList<double> StringToDouble(const QStringList &texts);

    // --- Ports and models ---

    static QStringList SerialPortNames();
    // Plain text order of the UTF-16 code units (COM10 before COM2).
    static QStringList SortPortNames(QStringList names);
    static QStringList GetAcquisitionModels();
    static QStringList GetCriteriaModels();
    static QStringList GetFieldModels();
};
