/*
 * Loads per-frame XML into two parallel arrays, the frames and their time keys, and answers
 * lookups by number or time with an index into them. Loading works on local arrays and replaces
 * the members only after the whole document has parsed, so a refused file leaves the earlier
 * contents in place. It then records whether the numbers are consecutive, merely increasing or
 * neither, and whether the times are in order. The lookups choose their search by these findings,
 * so arrays and findings must change together.
 */
#include "PerFrameXml.h"

#include "Logger.h"
#include "RegularFile.h"
#include "SourceText.h"
#include "metadata_values.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace METADATA {

namespace {

constexpr auto kSignature = "void PlaybackMetaInfo::setXmlMetadataFile(const QString&)";

uint64_t timeKey(uint32_t seconds, uint32_t microseconds)
{
    // Seconds sit above 20 bits of microseconds, so comparing keys compares times: 2 s and 5 us
    // give 2,097,157. The cap keeps large microseconds from running into the seconds.
    return uint64_t(seconds) << 20 | std::min(microseconds, 0xFFFFFu);
}

uint32_t unsignedOrZero(const QString& text)
{
    // Text that is empty, negative, not a number or too large for 32 bits gives 0.
    bool ok = false;
    const uint32_t v = text.toUInt(&ok, 10);
    return ok ? v : 0;
}

int32_t signedOrZero(const QString& text)
{
    bool ok = false;
    const int32_t v = text.toInt(&ok, 10);
    return ok ? v : 0;
}

uint32_t hexOrZero(QString text)
{
    text = text.trimmed();
    // The prefix is optional and its case does not matter: "0X1f" and "1f" both give 31.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    bool ok = false;
    const uint32_t v = text.toUInt(&ok, 16);
    return ok ? v : 0;
}

// Reads one "frame" element (the reader stands on its start) into f.
void readFrame(QXmlStreamReader& xml, XmlFrame& f, uint64_t& time, bool& badTimeSeen, uint32_t& badTimes)
{
    // The first element of each known name counts; a repeated one is skipped and cannot overwrite
    // it.
    bool seen[6] = {};
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        int which = -1;
        if (name == u"number")
            which = 0;
        else if (name == u"time")
            which = 1;
        else if (name == u"irig")
            which = 2;
        else if (name == u"sync_mode")
            which = 3;
        else if (name == u"time_state")
            which = 4;
        else if (name == u"markers")
            which = 5;
        if (which < 0 || seen[which]) {
            // The element has to be consumed here, or the next readNextStartElement would go down
            // into its children instead of on to its sibling.
            xml.skipCurrentElement();
            continue;
        }
        seen[which] = true;
        // Text inside nested elements is joined in rather than raising a parse error.
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        switch (which) {
        case 0:
            f.number = unsignedOrZero(text);
            break;
        case 1: {
            const QByteArray utf8 = text.trimmed().toUtf8();
            const auto ts = TVK_METADATA::timeStampFromText(std::string_view(utf8.constData(), size_t(utf8.size())));
            if (ts) {
                time = timeKey(static_cast<uint32_t>(ts->seconds), ts->microseconds);
                f.time_valid = true;
            } else {
                // The time key stays at the 0 the caller put there. A frame with no time element
                // also keeps 0 but is not counted as bad.
                ++badTimes;
                badTimeSeen = true;
            }
            break;
        }
        case 2:
            f.irig = signedOrZero(text);
            break;
        case 3: {
            const int32_t v = signedOrZero(text);
            // Values other than 0, 1 and 2 become 3, so 7 and -1 both store 3. Text that is not a
            // number has already become 0.
            f.sync_mode = static_cast<int8_t>((v >= 0 && v <= 2) ? v : 3);
            break;
        }
        case 4: {
            const int32_t v = signedOrZero(text);
            // Limited to -1 through 4: -5 stores -1 and 9 stores 4.
            f.time_state = static_cast<int8_t>(v < 0 ? -1 : std::min(v, 4));
            break;
        }
        case 5:
            f.markers = hexOrZero(text);
            break;
        }
    }
}

}  // namespace

bool PerFrameXml::load(const QString& path)
{
    RegularFile probe;
    if (!probe.open(path)) {
        // A missing file returns false without a log line; other failures to open it are logged.
        if (!probe.isMissing())
            KX_LOG_WARN() << kSignature << "Refused" << path << ":" << probe.error();
        return false;
    }
    // Read through the descriptor that was checked, so that the file cannot be swapped meanwhile.
    QFile file;
    if (!file.open(probe.takeDescriptor(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        KX_LOG_WARN() << kSignature << "Refused" << path << ":" << KX_LOG::errorName(file.error());
        return false;
    }

    std::vector<XmlFrame> frames;
    std::vector<uint64_t> times;
    QXmlStreamReader xml(&file);
    bool badTimeSeen = false;
    uint32_t badTimes = 0;
    bool tooMany = false;
    // Root "TervikMetadata"; in it the first "frames" element; in that the "frame" elements.
    if (xml.readNextStartElement() && xml.name() == u"TervikMetadata") {
        bool framesDone = false;
        while (!tooMany && xml.readNextStartElement()) {
            if (framesDone || xml.name() != u"frames") {
                xml.skipCurrentElement();
                continue;
            }
            framesDone = true;
            while (xml.readNextStartElement()) {
                if (xml.name() != u"frame") {
                    xml.skipCurrentElement();
                    continue;
                }
                // Tested before a frame is added, so a document with exactly kMaxFrames frames is
                // accepted.
                if (frames.size() >= kMaxFrames) {
                    tooMany = true;
                    break;
                }
                // Both arrays grow together, even for a frame with no usable children, so one
                // index serves both. The references are used only during this call, because the
                // next growth may move the elements.
                readFrame(xml, frames.emplace_back(), times.emplace_back(0), badTimeSeen, badTimes);
            }
        }
    }
    // Read to the end so that errors anywhere in the document are found.
    while (!tooMany && !xml.atEnd())
        xml.readNext();
    if (tooMany) {
        KX_LOG_WARN() << kSignature << "Refused" << path << ": more than the limit of" << kMaxFrames << "frames";
        return false;
    }
    // An empty or cut-off document ends up here as well. A well-formed one with another root
    // passes and loads as zero frames.
    if (xml.hasError()) {
        KX_LOG_ERROR() << kSignature
                       << QStringLiteral(
                              "Error parsing per frame metadata xml file %3 line:%4 column:%5 (%6)")
                              .arg(path)
                              .arg(xml.lineNumber())
                              .arg(xml.columnNumber())
                              .arg(KX_LOG::errorName(xml));
        return false;
    }
    if (badTimeSeen)
        KX_LOG_WARN() << kSignature << path << ":" << badTimes << "frame times do not parse; they read as 0";

    frames.shrink_to_fit();
    times.shrink_to_fit();
    frames_ = std::move(frames);
    times_ = std::move(times);
    times_sorted_ = true;
    bool numbersIncrease = true;
    // Dense means that frame i has the number first_number_ + i, so 5, 6, 7 qualifies and 5, 7
    // does not. An empty list is not dense.
    dense_ = !frames_.empty();
    first_number_ = dense_ ? frames_.front().number : 0;
    for (std::size_t i = 0; i < frames_.size(); ++i)
        if (frames_[i].number != first_number_ + i || first_number_ + i < first_number_)
            dense_ = false;
    // Equal neighbouring times still count as sorted, but equal neighbouring numbers do not count
    // as increasing.
    for (std::size_t i = 1; i < frames_.size(); ++i) {
        if (times_[i] < times_[i - 1])
            times_sorted_ = false;
        if (frames_[i].number <= frames_[i - 1].number)
            numbersIncrease = false;
    }
    // Holds the time at every kStride-th index as a small first search level. It stays empty when
    // the times are out of order, because findByTime then scans.
    coarse_.clear();
    if (times_sorted_)
        for (std::size_t i = 0; i < times_.size(); i += kStride)
            coarse_.push_back(times_[i]);
    coarse_.shrink_to_fit();
    // An empty by_number_ tells findByNumber that frames_ itself can be searched, so an order from
    // an earlier load must not remain.
    by_number_.clear();
    by_number_.shrink_to_fit();
    if (!numbersIncrease) {
        by_number_.resize(frames_.size());
        for (uint32_t i = 0; i < by_number_.size(); ++i)
            by_number_[i] = i;
        // Stability keeps equal numbers in document order, so a lookup finds the first of them.
        // Numbers 7, 3, 3 give the order 1, 2, 0, and 3 is found at index 1.
        std::stable_sort(by_number_.begin(), by_number_.end(),
                         [this](uint32_t a, uint32_t b) { return frames_[a].number < frames_[b].number; });
    }
    return true;
}

std::size_t PerFrameXml::findByNumber(uint32_t number) const
{
    if (dense_) {
        // The subtraction wraps when number is below first_number_, which is why the next line
        // tests for that first. With a first number of 5, number 7 gives index 2.
        const uint64_t at = uint64_t(number) - first_number_;
        return (number >= first_number_ && at < frames_.size()) ? std::size_t(at) : npos;
    }
    if (by_number_.empty()) {
        const auto it = std::lower_bound(frames_.begin(), frames_.end(), number,
                                         [](const XmlFrame& f, uint32_t n) { return f.number < n; });
        return (it != frames_.end() && it->number == number) ? std::size_t(it - frames_.begin()) : npos;
    }
    const auto it = std::lower_bound(by_number_.begin(), by_number_.end(), number,
                                     [this](uint32_t i, uint32_t n) { return frames_[i].number < n; });
    return (it != by_number_.end() && frames_[*it].number == number) ? std::size_t(*it) : npos;
}

// Returns the first frame at or after the target, not only an exact match, and npos when every
// time is earlier.
std::size_t PerFrameXml::findByTime(uint32_t seconds, uint32_t microseconds) const
{
    // Microseconds past 0xFFFFF cannot be stored; such a target lies after every time of its second.
    const uint64_t key = microseconds > 0xFFFFF ? (uint64_t(seconds) + 1) << 20 : timeKey(seconds, microseconds);
    if (times_sorted_) {
        // The first block that starts at or after the key; the answer lies before its start.
        const std::size_t block = std::size_t(std::lower_bound(coarse_.begin(), coarse_.end(), key) - coarse_.begin());
        // The block before the found one starts below the key, so the answer lies after that
        // start. With a stride of 4 and keys 0, 10, ... 90, key 45 finds block 2 and searches
        // indexes 4 to 7, giving 5.
        const std::size_t lo = block == 0 ? 0 : (block - 1) * kStride;
        const std::size_t hi = std::min(times_.size(), block * kStride);
        const auto it = std::lower_bound(times_.begin() + std::ptrdiff_t(lo), times_.begin() + std::ptrdiff_t(hi), key);
        // If the whole range is below the key, the search ends at hi, the start of the next block,
        // which is the answer: key 75 in that example gives index 8. Past the last block hi is
        // times_.size(), which becomes npos.
        const std::size_t at = std::size_t(it - times_.begin());
        return at < times_.size() ? at : npos;
    }
    // With times out of order, the first match in document order is returned, which need not be
    // the earliest time.
    for (std::size_t i = 0; i < times_.size(); ++i)
        if (times_[i] >= key)
            return i;
    return npos;
}

std::size_t PerFrameXml::heapBytes() const
{
    // Capacity is counted rather than size, because reserved but unused space occupies memory too.
    return frames_.capacity() * sizeof(XmlFrame) + times_.capacity() * sizeof(uint64_t)
        + coarse_.capacity() * sizeof(uint64_t) + by_number_.capacity() * sizeof(uint32_t);
}

}  // namespace METADATA
