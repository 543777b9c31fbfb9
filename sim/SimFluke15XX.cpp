/*
 * Simulates reference thermometers that speak a line protocol. handle() trims and uppercases each
 * line, answers identification, stores the unit and auto-calibration state, and passes reading
 * requests to reading(). reading() returns a per-channel text override if one is set, otherwise
 * the bound thermal model's reference temperature, otherwise the stored temperature, converted to
 * °F when that unit is set. All mutable state sits behind stateMutex. make() builds an instance
 * from command-line options and never binds a thermal model.
 */
#include "SimFluke15XX.h"

#include <QMutexLocker>

#include "SimCatalog.h"
#include "ThermalModel.h"

namespace sim {

namespace {

QByteArray modelNumber(SimFluke15XX::Model model)
{
    switch (model) {
    case SimFluke15XX::Model::F1523:
        return "1523";
    case SimFluke15XX::Model::F1524:
        return "1524";
    case SimFluke15XX::Model::F1551:
        return "1551";
    case SimFluke15XX::Model::F1552:
        return "1552";
    }
    // This is reached only for a value outside the enum, and then the identification gets an empty
    // model field.
    return QByteArray();
}

bool isStick(SimFluke15XX::Model model)
{
    return model == SimFluke15XX::Model::F1551 || model == SimFluke15XX::Model::F1552;
}

} // namespace

// Two channels are created for the 1524 and one for the others, each starting at 25 ℃ with no text
// override, so channels() follows from the model alone.
SimFluke15XX::SimFluke15XX(Model model, ThermalModel *thermal)
    : kind(model)
    , thermalModel(thermal)
    , temperatures(model == Model::F1524 ? 2 : 1, 25.0)
    , readingTexts(model == Model::F1524 ? 2 : 1)
{
}

std::unique_ptr<Engine> SimFluke15XX::make(const CatalogOptions &options)
{
    // A missing "model" option means 1524. Any unrecognised text warns and also falls back to
    // 1524.
    const QString number = options.values.value(QStringLiteral("model"), QStringLiteral("1524"));
    Model model = Model::F1524;
    if (number == QLatin1String("1523"))
        model = Model::F1523;
    else if (number == QLatin1String("1551"))
        model = Model::F1551;
    else if (number == QLatin1String("1552"))
        model = Model::F1552;
    else if (number != QLatin1String("1524"))
        qWarning("model: 1523, 1524, 1551 or 1552; using 1524");
    auto engine = std::make_unique<SimFluke15XX>(model);
    const QString serialText = options.values.value(QStringLiteral("serial"));
    if (!serialText.isEmpty())
        engine->setSerialNumber(serialText.toLatin1());
    const double celsius
        = options.values.value(QStringLiteral("temperature"), QStringLiteral("25")).toDouble();
    for (int channel = 1; channel <= engine->channels(); ++channel)
        engine->setTemperature(channel, celsius);
    return engine;
}

SimFluke15XX::Model SimFluke15XX::model() const
{
    return kind;
}

int SimFluke15XX::channels() const
{
    return temperatures.size();
}

void SimFluke15XX::setSerialNumber(const QByteArray &text)
{
    QMutexLocker lock(&stateMutex);
    serial = text;
}

void SimFluke15XX::setThermalModel(ThermalModel *thermal)
{
    QMutexLocker lock(&stateMutex);
    thermalModel = thermal;
}

void SimFluke15XX::setTemperature(int channel, double celsius)
{
    QMutexLocker lock(&stateMutex);
    if (channel >= 1 && channel <= temperatures.size())
        temperatures[channel - 1] = celsius;
}

void SimFluke15XX::setReadingText(int channel, std::optional<QByteArray> text)
{
    QMutexLocker lock(&stateMutex);
    if (channel >= 1 && channel <= readingTexts.size())
        readingTexts[channel - 1] = std::move(text);
}

char SimFluke15XX::unit() const
{
    QMutexLocker lock(&stateMutex);
    return unitLetter;
}

bool SimFluke15XX::autoCalibration() const
{
    QMutexLocker lock(&stateMutex);
    return autoCal;
}

Reply SimFluke15XX::handle(const QByteArray &raw)
{
    // Comparing after trimming and uppercasing makes "read? 2\r" match "READ? 2".
    const QByteArray command = raw.trimmed().toUpper();
    if (command == "*IDN?") {
        QMutexLocker lock(&stateMutex);
        return QByteArray("FLUKE,") + modelNumber(kind) + ',' + serial + ",1.00";
    }
    if (command.startsWith("UNIT:TEMP ")) {
        // mid(10) skips "UNIT:TEMP ". A letter other than C or F is dropped silently and gets no
        // reply.
        const QByteArray letter = command.mid(10).trimmed();
        if (letter == "C" || letter == "F") {
            QMutexLocker lock(&stateMutex);
            unitLetter = letter.at(0);
        }
        return std::nullopt;
    }
    // The single-probe models stop here. They answer only the channel-less FETC?/READ? from
    // channel 1, so CAL:DEV:AUTO and "READ? <n>" go unanswered for them.
    if (isStick(kind)) {
        if (command == "FETC?" || command == "READ?")
            return reading(1);
        return std::nullopt;
    }
    if (command.startsWith("CAL:DEV:AUTO ")) {
        // mid(13) skips "CAL:DEV:AUTO ". An unknown state word leaves autoCal as it was.
        const QByteArray state = command.mid(13).trimmed();
        QMutexLocker lock(&stateMutex);
        if (state == "OFF" || state == "0")
            autoCal = false;
        else if (state == "ON" || state == "1")
            autoCal = true;
        return std::nullopt;
    }
    if (command.startsWith("READ? ")) {
        bool ok = false;
        // "READ? 2" gives channel 2. A non-numeric channel falls through to no reply, and an
        // out-of-range one gets none from reading().
        const int channel = command.mid(6).trimmed().toInt(&ok);
        if (ok)
            return reading(channel);
    }
    return std::nullopt;
}

Reply SimFluke15XX::reading(int channel)
{
    // The needed state is copied under the lock so that the thermal model can be queried after it
    // is released.
    ThermalModel *thermal = nullptr;
    double celsius = 0.0;
    char letter = 'C';
    {
        QMutexLocker lock(&stateMutex);
        if (channel < 1 || channel > temperatures.size())
            return std::nullopt;
        // A text override wins over both the model and the stored temperature, and it is sent
        // without unit conversion.
        if (readingTexts.at(channel - 1))
            return *readingTexts.at(channel - 1);
        thermal = thermalModel;
        celsius = temperatures.at(channel - 1);
        letter = unitLetter;
    }
    // Read outside the lock: the model takes its own.
    if (thermal)
        celsius = thermal->referenceTemperature();
    // For example, 25 ℃ with unit F becomes 77, sent as "77.0000" by the 1523/1524 and as "77.000"
    // by the single-probe models.
    const double shown = letter == 'F' ? celsius * 9.0 / 5.0 + 32.0 : celsius;
    return QByteArray::number(shown, 'f', isStick(kind) ? 3 : 4);
}

} // namespace sim
