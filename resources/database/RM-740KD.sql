-- RM-740KD.sql: schema and first rows of the supplied database "RM-740KD.db3".
--
-- The build tool mervo_mkdb runs this script statement by statement against a
-- new file and encrypts it with the database password, giving the file that is
-- shipped next to the program. The program itself never creates these tables
-- (apart from rebuilding the run and calibration tables when it upgrades an old
-- file), so every table must be here with its columns in exactly this order:
-- the program's inserts name no columns and rows are read back by position.
--
-- Rules for editing this script:
--   * each statement ends with a semicolon at the end of its last line, and no
--     semicolon may stand inside a text or a comment
--   * plain CREATE TABLE / CREATE INDEX / INSERT only (the file must open with
--     SQLite 3.15, so no UPSERT and no window functions)
--   * every column is TEXT: numbers, times and lists are stored as text, and the
--     yes/no flags of the user table are written as bare 1 or 0, which land here
--     as '1' and '0' and read back as true and false


-- ----------------------------------------------------------------------------
-- Settings and audit
-- ----------------------------------------------------------------------------

-- Key/value settings. A key has one row: the getters create a missing key
-- on first read and every later access selects by it.
CREATE TABLE SystemSet(
    Name TEXT PRIMARY KEY NOT NULL,
    Data TEXT
);

-- Rows are only ever appended.
CREATE TABLE AuditLog(
    Time TEXT,
    Operator TEXT,
    Type TEXT,
    Details TEXT
);

-- The audit-log page shows the newest rows of a log that grows for years.
CREATE INDEX idx_AuditLog_Time ON AuditLog(Time);


-- ----------------------------------------------------------------------------
-- Accounts
-- ----------------------------------------------------------------------------

-- One row per account. Every single-account statement selects by Name.
-- The flags from PasswordCycle on are written as bare 1 or 0.
CREATE TABLE UesrManagement(
    Name TEXT PRIMARY KEY NOT NULL,
    Password TEXT,
    Rights TEXT,
    State TEXT,
    RegistrationTime TEXT,
    ExpirationDate TEXT,
    ErrorsNumber TEXT,
    Problem TEXT,
    Answer TEXT,
    Remarks TEXT,
    Image TEXT,
    PasswordCycle TEXT,
    PasswordLong TEXT,
    PasswordTime TEXT,
    SQLBackups TEXT,
    CompanyName TEXT,
    Language TEXT,
    Accuracy TEXT,
    LockScreen TEXT,
    AddChannel TEXT,
    DeleteChannel TEXT,
    SaveAcquisition TEXT,
    DeleteAcquisition TEXT,
    SaveVerify TEXT,
    DeleteVerify TEXT,
    AddLayout TEXT,
    DeleteLayout TEXT,
    Parameters TEXT,
    PriorCalibration TEXT,
    PosterioriCalibration TEXT,
    VerificationReport TEXT,
    PriorReport TEXT,
    PosterioriReport TEXT,
    DownloadVerification TEXT,
    DownloadPrior TEXT,
    DownloadPosteriori TEXT,
    DeleteVerification TEXT,
    DeletePrior TEXT,
    DeletePosteriori TEXT,
    ExportPDF TEXT,
    ExportWord TEXT,
    ExportExcel TEXT,
    AddUser TEXT,
    QueryUser TEXT,
    ModifyUser TEXT,
    DeleteUser TEXT,
    ViewLog TEXT,
    DownloadLog TEXT
);


-- ----------------------------------------------------------------------------
-- Instruments, channel configurations and layouts
-- ----------------------------------------------------------------------------

-- Rows are changed and deleted by SerialNumber. No key: the device page
-- keeps serial numbers apart itself.
CREATE TABLE AcquisitionDevice(
    Number TEXT,
    Model TEXT,
    SerialNumber TEXT,
    ScanInterval TEXT,
    ScanRate TEXT,
    ChannelConfig TEXT,
    SignalMode TEXT,
    IP_COM TEXT,
    Port_BaudRate TEXT
);

CREATE TABLE VerifyDevice(
    Number TEXT,
    Name TEXT,
    Mode TEXT,
    SerialNumber TEXT,
    Manufacturer TEXT,
    Date TEXT,
    Note TEXT
);

-- The list columns hold one entry per channel joined with ','.
-- The new-configuration dialog checks names itself, so no key here.
CREATE TABLE ChannelConfig(
    Name TEXT,
    Time TEXT,
    Mode TEXT,
    Module TEXT,
    Number TEXT,
    ChannelNumber TEXT,
    ChannelLabel TEXT,
    ChannelType TEXT,
    ChannelFunction TEXT,
    ChannelWire TEXT,
    MX_B_M TEXT,
    MX_B_B TEXT,
    A_C0 TEXT,
    B_C1 TEXT,
    C_C2 TEXT,
    D_C3 TEXT,
    R0_C4 TEXT,
    A4_C5 TEXT,
    B4_C6 TEXT,
    ChannelUnit TEXT,
    Way TEXT,
    Temp TEXT
);

-- A second layout with a name already stored must be refused by the insert
-- (the editors report it as a duplicate name).
CREATE TABLE Layout(
    Name TEXT PRIMARY KEY NOT NULL,
    Time TEXT,
    Number TEXT,
    Image TEXT
);


-- ----------------------------------------------------------------------------
-- Verification runs (V1.2.0 layout, with ChannelB and ChannelC)
-- ----------------------------------------------------------------------------

-- The start-up upgrade counts the columns of Parameters and leaves a file
-- with 30 of them alone, so this table and the two calibration tables below
-- are created exactly as the upgrade would rebuild them.
CREATE TABLE Parameters(
    Name TEXT PRIMARY KEY UNIQUE NOT NULL,
    Remarks TEXT,
    AddName TEXT,
    AddTime TEXT,
    SterilizationDevice TEXT,
    SterilizationType TEXT,
    SterilizationT0 TEXT,
    SterilizationZ TEXT,
    SterilizationCount TEXT,
    SterilizationParameter TEXT,
    Start TEXT,
    End TEXT,
    Layout TEXT,
    CollectionNumber TEXT,
    CollectionModel TEXT,
    CollectionSN TEXT,
    CollectionInterval TEXT,
    CollectionRate TEXT,
    CollectionSignalMode TEXT,
    CollectionSignal1 TEXT,
    CollectionSignal2 TEXT,
    ChannelName TEXT,
    ChannelSource TEXT,
    ChannelNumber TEXT,
    ChannelLabel TEXT,
    ChannelUnit TEXT,
    ChannelState TEXT,
    ChannelA TEXT,
    ChannelB TEXT,
    ChannelC TEXT
);

-- One row per project and scan.
CREATE TABLE ParametersData(
    Name TEXT,
    Time TEXT,
    Data TEXT
);

-- A 72-hour run stores hundreds of thousands of scans per project, and every
-- read and delete of them selects by project name.
CREATE INDEX idx_ParametersData_Name ON ParametersData(Name);


-- ----------------------------------------------------------------------------
-- Probe calibration (V1.2.0 layout, with ChannelB and ChannelC)
-- ----------------------------------------------------------------------------

CREATE TABLE PriorCalibration(
    Name TEXT PRIMARY KEY UNIQUE NOT NULL,
    AddUser TEXT,
    AddTime TEXT,
    CollectionNumber TEXT,
    CollectionModel TEXT,
    CollectionSN TEXT,
    CollectionInterval TEXT,
    CollectionRate TEXT,
    CollectionSignalMode TEXT,
    CollectionSignal1 TEXT,
    CollectionSignal2 TEXT,
    FieldMode TEXT,
    FieldSN TEXT,
    FieldSignal1 TEXT,
    FieldSignal2 TEXT,
    CriteriaType TEXT,
    CriteriaSN TEXT,
    CriteriaSignal1 TEXT,
    CriteriaSignal2 TEXT,
    CriteriaRange TEXT,
    CriteriaWire TEXT,
    CriteriaA TEXT,
    CriteriaB TEXT,
    CriteriaC TEXT,
    CriteriaD TEXT,
    CriteriaR0 TEXT,
    CriteriaA4 TEXT,
    CriteriaB4 TEXT,
    BatchChNum TEXT,
    CalibrationDot TEXT,
    Delay TEXT,
    StabilityIndex_Temp TEXT,
    StabilityIndex_Time TEXT,
    CriteriaIndex TEXT,
    DeviationIndex_Front TEXT,
    DeviationIndex_Back TEXT,
    CalibrationTime TEXT,
    PriorName TEXT,
    ChConfigName TEXT,
    ChannelNumber TEXT,
    ChannelLabel TEXT,
    ChannelState TEXT,
    ChannelA TEXT,
    ChannelB TEXT,
    ChannelC TEXT
);

CREATE TABLE PosterioriCalibration(
    Name TEXT PRIMARY KEY UNIQUE NOT NULL,
    AddUser TEXT,
    AddTime TEXT,
    CollectionNumber TEXT,
    CollectionModel TEXT,
    CollectionSN TEXT,
    CollectionInterval TEXT,
    CollectionRate TEXT,
    CollectionSignalMode TEXT,
    CollectionSignal1 TEXT,
    CollectionSignal2 TEXT,
    FieldMode TEXT,
    FieldSN TEXT,
    FieldSignal1 TEXT,
    FieldSignal2 TEXT,
    CriteriaType TEXT,
    CriteriaSN TEXT,
    CriteriaSignal1 TEXT,
    CriteriaSignal2 TEXT,
    CriteriaRange TEXT,
    CriteriaWire TEXT,
    CriteriaA TEXT,
    CriteriaB TEXT,
    CriteriaC TEXT,
    CriteriaD TEXT,
    CriteriaR0 TEXT,
    CriteriaA4 TEXT,
    CriteriaB4 TEXT,
    BatchChNum TEXT,
    CalibrationDot TEXT,
    Delay TEXT,
    StabilityIndex_Temp TEXT,
    StabilityIndex_Time TEXT,
    CriteriaIndex TEXT,
    DeviationIndex_Front TEXT,
    DeviationIndex_Back TEXT,
    CalibrationTime TEXT,
    PriorName TEXT,
    ChConfigName TEXT,
    ChannelNumber TEXT,
    ChannelLabel TEXT,
    ChannelState TEXT,
    ChannelA TEXT,
    ChannelB TEXT,
    ChannelC TEXT
);

-- Samples: one row per scan, selected by project name.
CREATE TABLE PriorData(
    Name TEXT,
    Number TEXT,
    Batch TEXT,
    State TEXT,
    Time TEXT,
    Tref TEXT,
    Data TEXT
);

CREATE TABLE PosterioriData(
    Name TEXT,
    Number TEXT,
    Batch TEXT,
    State TEXT,
    Time TEXT,
    Tref TEXT,
    Data TEXT
);

CREATE INDEX idx_PriorData_Name ON PriorData(Name);

CREATE INDEX idx_PosterioriData_Name ON PosterioriData(Name);


-- ----------------------------------------------------------------------------
-- Settings
-- ----------------------------------------------------------------------------

-- Marks the file as this program's database (a restore refuses any other).
INSERT INTO SystemSet (Name, Data) VALUES ('AppName', 'RM-740KD');

-- Read at every start. A missing key would read as empty or 0: a lock time
-- of 0 locks the screen after one idle second, and a baud rate of 0 or an
-- empty unit breaks the instrument pages. No backup has been made yet, so
-- the first one falls due as soon as the automatic backup is switched on.
INSERT INTO SystemSet (Name, Data) VALUES ('DataAccuracy', '2');
INSERT INTO SystemSet (Name, Data) VALUES ('LockScreenTime', '10');
INSERT INTO SystemSet (Name, Data) VALUES ('SystemLanguage', '中文');
INSERT INTO SystemSet (Name, Data) VALUES ('CorporateName', '');
INSERT INTO SystemSet (Name, Data) VALUES ('UserVerification', 'false');
INSERT INTO SystemSet (Name, Data) VALUES ('AutoBackup', 'false');
INSERT INTO SystemSet (Name, Data) VALUES ('BackupCycle', '7');
INSERT INTO SystemSet (Name, Data) VALUES ('BackupPath', '');
INSERT INTO SystemSet (Name, Data) VALUES ('BackupTime', '');

-- Temperature source (bath or dry well).
INSERT INTO SystemSet (Name, Data) VALUES ('Field_Mode', 'OBRIX-B1');
INSERT INTO SystemSet (Name, Data) VALUES ('Field_COM', 'COM1');
INSERT INTO SystemSet (Name, Data) VALUES ('Field_BaudRate', '9600');
INSERT INTO SystemSet (Name, Data) VALUES ('Field_TempState', 'false');
INSERT INTO SystemSet (Name, Data) VALUES ('Field_SetTemp', '0.000');
INSERT INTO SystemSet (Name, Data) VALUES ('Field_TempUnit', '℃');
INSERT INTO SystemSet (Name, Data) VALUES ('Field_StabilityAccuracy', '0.100');
INSERT INTO SystemSet (Name, Data) VALUES ('Field_StabilityTime', '3');

-- Reference thermometer.
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_Type', 'VQ RT55A');
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_COM', 'COM1');
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_BaudRate', '9600');
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_Range', 'ITS90');
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_Wire', '四线制');
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_R0', '0.000000');
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_A4', '0.000000');
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_B4', '0.000000');
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_A', '0.000000');
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_B', '0.000000');
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_C', '0.000000');
INSERT INTO SystemSet (Name, Data) VALUES ('Criteria_D', '0.000000');

-- Signature and print options shared by the report pages.
INSERT INTO SystemSet (Name, Data) VALUES ('ReportSet_Autograph', 'false');
INSERT INTO SystemSet (Name, Data) VALUES ('ReportSet_AutographMode', '全部手签');
INSERT INTO SystemSet (Name, Data) VALUES ('ReportSet_Verifier', '空');
INSERT INTO SystemSet (Name, Data) VALUES ('ReportSet_Reviewer', '空');
INSERT INTO SystemSet (Name, Data) VALUES ('ReportSet_Time', 'true');
INSERT INTO SystemSet (Name, Data) VALUES ('ReportSet_Logo', 'true');
INSERT INTO SystemSet (Name, Data) VALUES ('ReportSet_Device', 'true');

-- Calibration start dialog: the values it shows the first time.
INSERT INTO SystemSet (Name, Data) VALUES ('Prior_ChannelNumber', '60');
INSERT INTO SystemSet (Name, Data) VALUES ('Prior_Delay', '0');
INSERT INTO SystemSet (Name, Data) VALUES ('Prior_Cooling', '0');
INSERT INTO SystemSet (Name, Data) VALUES ('Prior_StabilityTemp', '0.2');
INSERT INTO SystemSet (Name, Data) VALUES ('Prior_StabilityTime', '5');
INSERT INTO SystemSet (Name, Data) VALUES ('Prior_Criteria', '0.02');
INSERT INTO SystemSet (Name, Data) VALUES ('Prior_Offset', '1.5');
INSERT INTO SystemSet (Name, Data) VALUES ('Prior_PosterioriOffset', '0.5');
INSERT INTO SystemSet (Name, Data) VALUES ('Prior_CalibrationTime', '3');


-- ----------------------------------------------------------------------------
-- Factory account
-- ----------------------------------------------------------------------------

-- Password holds a placeholder: mervo_mkdb replaces it with a salted hash
-- through a bound UPDATE, so no password is ever kept in this script.
-- The account may not be deleted and its role may not be changed.
INSERT INTO UesrManagement (
    Name, Password, Rights, State, RegistrationTime, ExpirationDate,
    ErrorsNumber, Problem, Answer, Remarks, Image, PasswordCycle,
    PasswordLong, PasswordTime, SQLBackups, CompanyName, Language, Accuracy,
    LockScreen, AddChannel, DeleteChannel, SaveAcquisition, DeleteAcquisition, SaveVerify,
    DeleteVerify, AddLayout, DeleteLayout, Parameters, PriorCalibration, PosterioriCalibration,
    VerificationReport, PriorReport, PosterioriReport, DownloadVerification, DownloadPrior, DownloadPosteriori,
    DeleteVerification, DeletePrior, DeletePosteriori, ExportPDF, ExportWord, ExportExcel,
    AddUser, QueryUser, ModifyUser, DeleteUser, ViewLog, DownloadLog
) VALUES (
    'Admin', '@FACTORY_PASSWORD_HASH@', '管理员', '正常', '2026-01-01 00:00:00', '2099-12-31 23:59:59', '0',
    '初始用户', '', '出厂账户', '', 0, '90', '2026-01-01 00:00:00',
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1
);
