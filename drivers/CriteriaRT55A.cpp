/*
 * Drives the RT55A thermometer over a serial link that runs on its own thread, using register
 * frames whose check value comes low byte first. Open must succeed first: its probe reply sets
 * `address`, every later request is built for that address, and ReadData holds each reply to it.
 * Reads and the coefficient write go through WriteData, which empties the receive buffer; then one
 * sized reply frame is taken, and its length is checked against the expected digit count.
 */
#include "CriteriaRT55A.h"

#include <cmath>
#include <cstring>

#include "DriverTiming.h"
#include "LinkThread.h"
#include "LinkWait.h"
#include "RegisterExchange.h"
#include "RegisterFrame.h"
#include "ToolComm.h"

namespace {

using RegisterFrame::CrcOrder;

constexpr CrcOrder Order = CrcOrder::LowByteFirst;
constexpr int SerialRegister = 0x0011;
constexpr int SerialRegisters = 5;
constexpr int TemperatureRegister = 0x0019;
constexpr int TemperatureRegisters = 4;
constexpr int CoefficientRegister = 0x0099;
// Each 8-byte double takes four 2-byte registers: 6 doubles make 48 bytes, which is 24 registers.
constexpr int CoefficientRegisters = 24; // six doubles

const QString SerialLink = QStringLiteral("串口");

} // namespace

CriteriaRT55A::CriteriaRT55A()
{
    communicationList << QStringLiteral("串口") << QStringLiteral("网络");
    unitList << QStringLiteral("℃") << QStringLiteral("Ω") << QStringLiteral("kΩ")
             << QStringLiteral("MΩ");
    compensationList << QStringLiteral("内部补偿");
    curveList << QStringLiteral("ITS90");
    automaticRangeList << QStringLiteral("自动");
    thermistorRangeList << QStringLiteral("R(T)");
    LinkThread::start(this, comm, thread);
}

CriteriaRT55A::~CriteriaRT55A()
{
    LinkThread::stop(thread);
}

bool CriteriaRT55A::Open(QString port, int baud)
{
    if (comm->opened)
        return false;
    emit Open_signals(SerialLink, port, baud);
    if (!LinkWait::waitOpened(*comm))
        return false;
    // Every thermometer answers the probe from address 01, so its reply is not held to the
    // address kept from an earlier open: one at another address can be reopened.
    QString reply;
    // An empty expected address lets a reply from any slave end the wait.
    if (!WriteData(RegisterFrame::probeRequest(Order)) || !WaitReply(QString(), reply)) {
        emit Close_signals();
        return false;
    }
    const QString found = RegisterFrame::probedAddress(reply, ProbeReplyLength);
    // A reply that yields no address leaves the address from an earlier open in place.
    if (!found.isEmpty())
        address = found;
    return comm->opened;
}

bool CriteriaRT55A::Close()
{
    emit Close_signals();
    return LinkWait::waitClosed(*comm);
}

bool CriteriaRT55A::ReadData(QString &reply)
{
    return WaitReply(address, reply);
}

bool CriteriaRT55A::WaitReply(const QString &expectedAddress, QString &reply)
{
    RegisterFrame::WaitOptions options;
    options.rule = RegisterFrame::Rule::Sized;
    options.address = expectedAddress;
    options.order = Order;
    options.polls = DriverTiming::RegisterReplyPolls;
    return RegisterFrame::waitReply(RegisterFrame::bufferOf(*comm), options, reply)
        == RegisterFrame::WaitEnd::Reply;
}

bool CriteriaRT55A::WriteData(QString command)
{
    comm->ClearData();
    if (!comm->opened)
        return false;
    emit Write_signals(RegisterFrame::toBytes(command));
    return true;
}

bool CriteriaRT55A::ReadSerialNumber(QString &sn, QString &error)
{
    // Without an address there is no frame to send: an open whose probe got no usable answer.
    QString reply;
    if (address.isEmpty()
        || !WriteData(RegisterFrame::readRequest(address, SerialRegister, SerialRegisters, Order))
        || !ReadData(reply) || reply.size() != SerialReplyLength) {
        error = tr("读数据超时！");
        return false;
    }
    // The 30 digits are address, function and byte count (6), then 10 data bytes (20), then the
    // check value (4); the serial text comes from the 20 data digits.
    sn = RegisterFrame::textFromData(reply.mid(6, 20));
    return true;
}

bool CriteriaRT55A::SetProbe(QString range, QString wire, double B, double C, double D, double R0,
    double A, double A4, double B4)
{
    Q_UNUSED(range)
    Q_UNUSED(wire)
    Q_UNUSED(R0)
    if (address.isEmpty())
        return false;
    // The coefficients are packed in the thermometer's register order A, B, C, D, A4, B4, not the
    // parameter order; each double is 16 digits, 96 in all.
    const QString data = DoubleToHex(A) + DoubleToHex(B) + DoubleToHex(C) + DoubleToHex(D)
        + DoubleToHex(A4) + DoubleToHex(B4);
    const QString request = RegisterFrame::writeManyRequest(
        address, CoefficientRegister, CoefficientRegisters, data, Order);
    // The expected reply is 106 digits: 6 of header, the 96 echoed data digits and 4 of check
    // value; only its length is checked.
    RegisterFrame::Exchange link;
    link.send = [this](const QString &frame) { return WriteData(frame); };
    link.receive = [this](QString &reply) { return ReadData(reply); };
    // The thermometer acknowledges by echoing the 48 data bytes.
    return RegisterFrame::exchange(link, request, Attempts, CoefficientReplyLength,
        RegisterFrame::Accept::LengthOnly, nullptr, WriteTry);
}

bool CriteriaRT55A::ReadTemp(double &t, QString &error)
{
    if (!address.isEmpty()) {
        const QString request
            = RegisterFrame::readRequest(address, TemperatureRegister, TemperatureRegisters, Order);
        // A failed write is one of the tries too: the link may come back.
        for (int attempt = 0; attempt < Attempts; ++attempt) {
            DriverTiming::attempt(ReadTry);
            QString reply;
            // A failed write, a missing reply or a reply that is not 26 digits long (6 of header,
            // 16 of value, 4 of check) moves on to the next of the 3 tries.
            if (!WriteData(request) || !ReadData(reply) || reply.size() != TemperatureReplyLength)
                continue;
            const double value = HexToDouble(reply.mid(6, 16));
            // A thermometer without a usable probe has no temperature to give.
            if (!std::isfinite(value))
                break;
            // Ten decimals are as many as the thermometer resolves.
            t = QString::number(value, 'f', 10).toDouble();
            return true;
        }
    }
    // Reached with no address, after three failed tries, or on a non-finite value; all of these
    // give the timeout text.
    error = tr("读数据超时！");
    return false;
}

QStringList CriteriaRT55A::GetUnitList(QString kind)
{
    // Resistance drops the first entry, ℃, which leaves Ω, kΩ and MΩ.
    if (kind == QStringLiteral("电阻"))
        return unitList.mid(1);
    return unitList;
}

QStringList CriteriaRT55A::GetTypeList()
{
    return QStringList() << QStringLiteral("铂电阻") << QStringLiteral("热敏电阻")
                         << QStringLiteral("电阻");
}

QStringList CriteriaRT55A::GetRangeList(QString kind)
{
    // Thermistors get R(T); every other kind gets only the automatic range.
    if (kind == QStringLiteral("热敏电阻"))
        return thermistorRangeList;
    return automaticRangeList;
}

QString CriteriaRT55A::Address() const
{
    return address;
}

QString CriteriaRT55A::DoubleToHex(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const QString text = RegisterFrame::hex16(bits);
    QString swapped;
    // Reverses the order of the eight digit pairs: 3f f0 00 00 00 00 00 00 comes out as 00 00 00
    // 00 00 00 f0 3f.
    for (int at = 14; at >= 0; at -= 2)
        swapped += text.mid(at, 2);
    return swapped;
}

double CriteriaRT55A::HexToDouble(QString text)
{
    text.remove(QLatin1Char(' '));
    // Only the first 16 digits left after blanks are removed are read, so a 20-digit text loses
    // its last four.
    if (text.size() < 16)
        return 0.0;
    QString swapped;
    for (int at = 14; at >= 0; at -= 2)
        swapped += text.mid(at, 2);
    bool ok = false;
    quint64 bits = swapped.toULongLong(&ok, 16);
    // Text that is not a hexadecimal number gives bits 0, which reads as 0.0.
    if (!ok)
        bits = 0;
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
