#include "Criteria.h"

#include <QLocale>

#include <cmath>

#include "Collection.h"
#include "Field.h"

namespace {

// SCPI instruments report an overloaded or open input as +9.9E+37 (and 9.91E+37 for "not a
// number"); no thermometer reads anything near it.
constexpr double OverloadMagnitude = 9.9e37;

} // namespace

Criteria::Criteria()
    : QObject(nullptr)
{
}

Criteria::Criteria(Collection *device)
    : QObject(nullptr)
    , mode(DeviceReference)
    , collection(device)
{
}

Criteria::Criteria(Field *source)
    : QObject(nullptr)
    , mode(SourceReference)
    , field(source)
{
}

Criteria::~Criteria() = default;

bool Criteria::Open(QString port, int baud)
{
    Q_UNUSED(port)
    Q_UNUSED(baud)
    if (mode == DeviceReference && collection)
        collection->SetReference();
    return true;
}

bool Criteria::Close()
{
    return true;
}

bool Criteria::ReadData(QString &reply)
{
    Q_UNUSED(reply)
    return false;
}

bool Criteria::WriteData(QString command)
{
    Q_UNUSED(command)
    return false;
}

bool Criteria::ReadSerialNumber(QString &sn, QString &error)
{
    switch (mode) {
    case DeviceReference:
        if (!collection) {
            error = tr("未定义设备！");
            return false;
        }
        return collection->ReadSerialNumber(sn);
    case SourceReference:
        if (!field) {
            error = tr("未定义设备！");
            return false;
        }
        return field->ReadSerialNumber(sn, error);
    default:
        return false;
    }
}

bool Criteria::SetProbe(QString range, QString wire, double B, double C, double D, double R0,
    double A, double A4, double B4)
{
    switch (mode) {
    case DeviceReference:
        if (!collection)
            return false;
        // The unit takes them in channel order: A first.
        return collection->SetReferenceChannel(range, wire, CoefficientText(A), CoefficientText(B),
            CoefficientText(C), CoefficientText(D), CoefficientText(R0), CoefficientText(A4),
            CoefficientText(B4));
    case SourceReference:
        // The source's reference input keeps its own probe settings.
        return field != nullptr;
    default:
        return false;
    }
}

bool Criteria::ReadTemp(double &t, QString &error)
{
    switch (mode) {
    case DeviceReference: {
        if (!collection) {
            error = tr("未定义设备！");
            return false;
        }
        // The unit hands out the reference value of its last scan; it empties it when a new scan
        // starts, so a scan that failed leaves nothing behind to be taken for a temperature.
        QString text;
        if (!collection->GetReference(text))
            return false;
        return TakeReading(text, t, error);
    }
    case SourceReference:
        if (!field) {
            error = tr("未定义设备！");
            return false;
        }
        return field->ReadTemp(t, error);
    default:
        return false;
    }
}

QString Criteria::CoefficientText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

Criteria::Reading Criteria::ParseReading(const QString &text, double &t)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Reading::Empty;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) >= OverloadMagnitude)
        return Reading::NotANumber;
    t = value;
    return Reading::Number;
}

bool Criteria::TakeReading(const QString &text, double &t, QString &error)
{
    switch (ParseReading(text, t)) {
    case Reading::Number:
        return true;
    case Reading::Empty:
        error = tr("读数据超时！");
        return false;
    case Reading::NotANumber:
        break;
    }
    error = tr("探头异常！");
    return false;
}
