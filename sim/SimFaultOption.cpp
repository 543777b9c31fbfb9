/*
 * Turns the text of one --fault option into a FaultOption and later puts it into effect on a
 * simulated instrument. parse splits the text at commas: the first piece names the kind and its
 * value, and every later piece must be after= or times=. A reply fault becomes one FaultRule added
 * to the instrument's fault injector, while refuse-open and stall switch a setting on the
 * instrument itself. apply acts at once or, with after=Ns, from a single-shot timer, so delayed
 * faults need a running event loop.
 */
#include "SimFaultOption.h"

#include <QCoreApplication>
#include <QTimer>

#include "SimInstrument.h"

namespace sim {

namespace {

// Parses `text` as a decimal integer of at least `minimum`; `value` is written even when the check
// fails, so callers use it only on true.
bool number(const QString &text, int &value, int minimum)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= minimum;
}

} // namespace

bool FaultOption::parse(const QString &text, FaultOption &option, QString &error)
{
    // Resets the output first, so nothing carries over from an earlier parse, and a kind that sets
    // no fault keeps an empty one.
    option = FaultOption();
    const QStringList parts = text.split(QLatin1Char(','));
    // split always yields at least one piece, so first() has something to return; empty text gives
    // an empty kind, which ends in "no fault named".
    const QString head = parts.first().trimmed();
    const int equals = head.indexOf(QLatin1Char('='));
    const QString kind = equals < 0 ? head : head.left(equals);
    const QString value = equals < 0 ? QString() : head.mid(equals + 1);
    // Checks that a value is present exactly when the kind wants one, e.g. "silent=3" fails with
    // "silent takes no value"; branches that go on to check a number overwrite this message with
    // their own.
    const auto needs = [&](bool given) {
        if (given == !value.isEmpty())
            return true;
        error = given ? QStringLiteral("%1 takes a value (%1=...)").arg(kind)
                      : QStringLiteral("%1 takes no value").arg(kind);
        return false;
    };
    int n = 0;
    if (kind == QLatin1String("silent")) {
        if (!needs(false))
            return false;
        option.fault = Fault::silent();
    } else if (kind == QLatin1String("slow")) {
        if (!needs(true) || !number(value, n, 0)) {
            error = QStringLiteral("slow takes milliseconds (slow=MS)");
            return false;
        }
        option.fault = Fault::slow(n);
    } else if (kind == QLatin1String("split")) {
        if (!needs(true) || !number(value, n, 1)) {
            error = QStringLiteral("split takes a byte offset of 1 or more (split=OFFSET)");
            return false;
        }
        option.fault = Fault::split({ n }, 50);
    } else if (kind == QLatin1String("garbage")) {
        if (!needs(true))
            return false;
        option.fault = Fault::trailing(value.toUtf8());
    } else if (kind == QLatin1String("noise")) {
        if (!needs(true))
            return false;
        // The text goes out as a whole line, so CR LF is appended: "noise=ERR" sends "ERR\r\n" in
        // place of the reply.
        option.fault = Fault::garbled(value.toUtf8() + "\r\n");
    } else if (kind == QLatin1String("ahead")) {
        // MS:HEX, the bytes as hexadecimal digits.
        const int colon = value.indexOf(QLatin1Char(':'));
        const QByteArray hex = value.mid(colon + 1).toLatin1();
        const QByteArray bytes = QByteArray::fromHex(hex);
        // fromHex skips characters that are not hexadecimal digits, so the bytes are converted
        // back and compared case-insensitively with the digits given, and any stray character
        // fails. "ahead=200:0a0D" gives 200 ms and the bytes 0x0A 0x0D; with no colon, colon is -1
        // and the colon < 0 test refuses it.
        if (!needs(true) || colon < 0 || !number(value.left(colon), n, 0) || bytes.isEmpty()
            || bytes.toHex().toUpper() != hex.toUpper()) {
            error = QStringLiteral("ahead takes milliseconds and hexadecimal bytes (ahead=MS:HEX)");
            return false;
        }
        option.fault = Fault::noiseAhead(bytes, n);
    } else if (kind == QLatin1String("inside")) {
        // OFFSET:HEX, the bytes as hexadecimal digits.
        const int colon = value.indexOf(QLatin1Char(':'));
        const QByteArray hex = value.mid(colon + 1).toLatin1();
        const QByteArray bytes = QByteArray::fromHex(hex);
        if (!needs(true) || colon < 0 || !number(value.left(colon), n, 0) || bytes.isEmpty()
            || bytes.toHex().toUpper() != hex.toUpper()) {
            error = QStringLiteral(
                "inside takes a byte offset and hexadecimal bytes (inside=OFFSET:HEX)");
            return false;
        }
        option.fault = Fault::noiseInside(bytes, n);
    } else if (kind == QLatin1String("twice")) {
        if (!needs(false))
            return false;
        option.fault = Fault::twoInOne();
    } else if (kind == QLatin1String("bad-crc")) {
        if (!needs(false))
            return false;
        option.fault = Fault::badCrc();
    } else if (kind == QLatin1String("wrong-address")) {
        if (!needs(true) || !number(value, n, 0) || n > 255) {
            error = QStringLiteral("wrong-address takes an address from 0 to 255");
            return false;
        }
        option.fault = Fault::fromAddress(n);
    } else if (kind == QLatin1String("wrong-count")) {
        // toInt is used directly rather than number() because negative counts are allowed:
        // wrong-count=-2 removes two values, and only 0 is refused.
        bool ok = false;
        n = value.toInt(&ok);
        if (!needs(true) || !ok || n == 0) {
            error = QStringLiteral("wrong-count takes a number other than 0 (wrong-count=-1)");
            return false;
        }
        option.fault = Fault::wrongCount(n);
    } else if (kind == QLatin1String("drop")) {
        if (!needs(true) || !number(value, n, 0)) {
            error = QStringLiteral("drop takes the bytes to send before the drop (drop=BYTES)");
            return false;
        }
        option.fault = Fault::drop(n);
    } else if (kind == QLatin1String("refuse-open")) {
        if (!needs(false))
            return false;
        option.kind = Kind::RefuseOpen;
    } else if (kind == QLatin1String("stall")) {
        if (!needs(false))
            return false;
        option.kind = Kind::Stall;
    } else {
        error = QStringLiteral("no fault named %1").arg(kind);
        return false;
    }

    for (int i = 1; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        if (part.startsWith(QLatin1String("after="))) {
            QString when = part.mid(6);
            // A trailing s switches after= from commands to seconds: "after=30s" sets afterSeconds
            // to 30, "after=5" sets afterCommands to 5.
            const bool seconds = when.endsWith(QLatin1Char('s'));
            if (seconds)
                when.chop(1);
            if (!number(when, n, 0)) {
                error = QStringLiteral("after takes a count of commands or seconds (after=5, "
                                       "after=30s)");
                return false;
            }
            if (seconds)
                option.afterSeconds = n;
            else
                option.afterCommands = n;
        } else if (part.startsWith(QLatin1String("times="))) {
            const QString count = part.mid(6);
            if (count == QLatin1String("all")) {
                // -1 means every matching command, which is also the default when times= is
                // absent.
                option.times = -1;
            } else if (!number(count, n, 1)) {
                error = QStringLiteral("times takes a count of 1 or more, or all");
                return false;
            } else {
                option.times = n;
            }
        } else {
            error = QStringLiteral("unknown part %1 (after=..., times=...)").arg(part);
            return false;
        }
    }
    // Only reply faults count commands, so after=N on refuse-open or stall is refused; after=Ns
    // and after=0 are accepted for them.
    if (option.kind != Kind::Reply && option.afterCommands > 0) {
        error = QStringLiteral("%1 starts after seconds, not after commands").arg(kind);
        return false;
    }
    return true;
}

void FaultOption::apply(Instrument &instrument) const
{
    Instrument *target = &instrument;
    // The option is copied into the lambda so a delayed start does not depend on this object still
    // existing; the instrument, held only by pointer, must outlive the timer.
    const FaultOption option = *this;
    const auto start = [target, option]() {
        switch (option.kind) {
        case Kind::RefuseOpen:
            target->setRefuseOpen(true);
            break;
        case Kind::Stall:
            target->setReadFactor(0.0);
            break;
        case Kind::Reply:
            // after=N becomes the rule's skip count and times= its remaining count, e.g.
            // "silent,after=20,times=1" lets 20 commands through and silences only the 21st.
            target->faults().add(
                FaultRule::any().then(option.fault).skip(option.afterCommands).times(option.times));
            break;
        }
    };
    // afterSeconds stays -1 unless after=Ns was given; zero or less starts the fault immediately.
    if (afterSeconds <= 0) {
        start();
        return;
    }
    QTimer::singleShot(afterSeconds * 1000, QCoreApplication::instance(), start);
}

QStringList FaultOption::helpLines()
{
    return {
        QStringLiteral("Faults (--fault KIND[=VALUE][,after=N|after=Ns][,times=N|all]):"),
        QStringLiteral("  silent            no reply"),
        QStringLiteral("  slow=MS           the reply MS milliseconds later"),
        QStringLiteral("  split=OFFSET      the reply cut in two at OFFSET, 50 ms apart"),
        QStringLiteral("  garbage=TEXT      TEXT sent right after the reply"),
        QStringLiteral("  noise=TEXT        the line TEXT (CR LF) instead of the reply"),
        QStringLiteral(
            "  ahead=MS:HEX      the bytes HEX on the line MS ms after the command, ahead of"),
        QStringLiteral("                    its reply"),
        QStringLiteral(
            "  inside=OFFSET:HEX the bytes HEX inside the reply, after its first OFFSET bytes"),
        QStringLiteral("  twice             the reply twice in one chunk"),
        QStringLiteral("  bad-crc           a wrong check value (register instruments)"),
        QStringLiteral("  wrong-address=N   the reply from address N (register instruments)"),
        QStringLiteral("  wrong-count=N     N values more, or fewer when negative"),
        QStringLiteral("  drop=BYTES        BYTES of the reply, then the link drops"),
        QStringLiteral("  refuse-open       opening the port or connecting is refused"),
        QStringLiteral("  stall             the serial line's far end stops reading"),
        QStringLiteral("  after=N           let N commands through first"),
        QStringLiteral("  after=Ns          start N seconds after the simulator"),
        QStringLiteral("  times=N|all       how many commands get the fault (default all)"),
        QStringLiteral("Example: --fault silent,after=20 --fault drop=5,after=60s,times=1"),
    };
}

} // namespace sim
