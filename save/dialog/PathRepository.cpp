/*
 * Keeps the folder history as one array in QSettings and nothing in memory: each load or save
 * reads the array into a list, changes one entry and writes the list back. The address is the key,
 * and the access time decides which entry a full list gives up. That time comes from a replaceable
 * clock and carries no date, so "least recent" is judged by the time of day alone. Folders are
 * normalised on saving, not on loading, so loadPath returns the stored text as it is.
 */
#include "PathRepository.h"

#include "Logger.h"

#include <QDir>
#include <QList>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

namespace SAVE_DLG {

namespace {

    struct Entry {
        uint32_t ip = 0;
        QString path;
        QTime access_time; // invalid when the stored text is not a time
    };

    // A function-local static is built at its first use, so set_clock works however early it is
    // called. An empty function stands for the system clock.
    std::function<QTime()>& clock_function()
    {
        static std::function<QTime()> clock;
        return clock;
    }

    QTime now()
    {
        const auto& clock = clock_function();
        return clock ? clock() : QTime::currentTime();
    }

    QTime time_of(const QVariant& value)
    {
        // A settings value may come back as a real QTime or as text. Text that does not parse
        // gives an invalid QTime, which least_recent treats as the oldest.
        if (value.typeId() == QMetaType::QTime)
            return value.toTime();
        return QTime::fromString(value.toString(), Qt::ISODateWithMs);
    }

    QList<Entry> read_list(QSettings& settings)
    {
        QList<Entry> entries;
        settings.beginGroup(QStringLiteral("PathInfo"));
        // Gives 0 when the array does not exist, so a first run yields an empty list.
        const int size = settings.beginReadArray(QStringLiteral("download_list"));
        for (int i = 0; i < size; ++i) {
            settings.setArrayIndex(i);
            entries.append(Entry { settings.value(QStringLiteral("ip_addr")).toUInt(),
                settings.value(QStringLiteral("path")).toString(),
                time_of(settings.value(QStringLiteral("access_time"))) });
        }
        // Array and group are closed in the reverse order of their opening; otherwise later keys
        // would land under the wrong prefix.
        settings.endArray();
        settings.endGroup();
        return entries;
    }

    // The array is rewritten whole; times of day as "hh:mm:ss.zzz" text.
    void write_list(QSettings& settings, const QList<Entry>& entries)
    {
        settings.beginGroup(QStringLiteral("PathInfo"));
        // Without the removal, elements of a longer old array would stay in the settings behind
        // the new ones.
        settings.remove(QStringLiteral("download_list"));
        settings.beginWriteArray(QStringLiteral("download_list"), static_cast<int>(entries.size()));
        for (int i = 0; i < entries.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("ip_addr"), entries[i].ip);
            settings.setValue(QStringLiteral("path"), entries[i].path);
            // An invalid time is stored as empty text and so reads back as invalid.
            settings.setValue(QStringLiteral("access_time"),
                entries[i].access_time.isValid() ? entries[i].access_time.toString(Qt::ISODateWithMs) : QString());
        }
        settings.endArray();
        settings.endGroup();
    }

    // The last entry of the address, or -1.
    qsizetype find_last(const QList<Entry>& entries, uint32_t ip)
    {
        for (qsizetype i = entries.size() - 1; i >= 0; --i)
            if (entries[i].ip == ip)
                return i;
        return -1;
    }

    // The entry a full history gives up: the smallest time earlier than t (an unreadable time is
    // earlier than any), the first of equals; entry 0 when none is earlier.
    qsizetype least_recent(const QList<Entry>& entries, const QTime& t)
    {
        // With t = 10:00 and times 09:00, 08:00, 11:00 the pick moves from 0 to 1, and 11:00 is
        // skipped as not earlier than t. Once an invalid time is picked nothing replaces it.
        qsizetype picked = -1;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QTime& time = entries[i].access_time;
            const bool earlier = !time.isValid() || time < t;
            if (!earlier)
                continue;
            if (picked < 0)
                picked = i;
            else {
                const QTime& best = entries[picked].access_time;
                if (best.isValid() && (!time.isValid() || time < best))
                    picked = i;
            }
        }
        // Index 0 needs a list that is not empty; savePath asks only when the list is full.
        return picked < 0 ? 0 : picked;
    }

} // namespace

void PathRepository::set_clock(std::function<QTime()> clock)
{
    clock_function() = std::move(clock);
}

QString PathRepository::normalise(const QString& path)
{
    // Converts backslashes only where they are the native separator, hence the explicit
    // replacement after it.
    QString folder = QDir::fromNativeSeparators(path);
    // Separators of either platform end as "/": a folder typed on one may be used on another.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty path ends up as "/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder;
}

const QString PathRepository::loadPath(uint32_t ip)
{
    QSettings settings;
    QList<Entry> entries = read_list(settings);
    QString result;
    const qsizetype match = find_last(entries, ip);
    // Only a known address causes a write; an unknown one leaves the settings untouched.
    if (match >= 0) {
        result = entries[match].path;
        entries[match].access_time = now();
        write_list(settings, entries);
    }
    // Also covers a known address whose stored path is empty. The result stays empty when the
    // platform names no video folder.
    if (result.isEmpty()) {
        result = QStandardPaths::standardLocations(QStandardPaths::MoviesLocation).value(0);
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Picking the standard path:" << result;
    }
    return result;
}

void PathRepository::savePath(uint32_t ip, const QString& path)
{
    const QString folder = normalise(path);
    QSettings settings;
    QList<Entry> entries = read_list(settings);
    // One reading of the clock serves both the comparison and the new entry.
    const QTime t = now();
    const qsizetype match = find_last(entries, ip);
    if (match >= 0) {
        entries[match].path = folder;
        entries[match].access_time = t;
    } else if (entries.size() < capacity) {
        entries.append(Entry { ip, folder, t });
    } else {
        // The new entry takes the place of the old one, so the list never grows past capacity
        // here.
        entries[least_recent(entries, t)] = Entry { ip, folder, t };
    }
    write_list(settings, entries);
}

} // namespace SAVE_DLG
