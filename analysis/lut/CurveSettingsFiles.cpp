// LUT files: Save writes the destination slot's record, Load reads a file's LUT into it.
#include "CurveSettings.h"

#include "CurveSettingsForm.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "LutXml.h"
#include "SourceText.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace CURVE_SETTINGS_HOOKS {
QString ask_open_file_name(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
QString ask_save_file_name(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
void show_file_notice(QWidget* parent, const QString& title, const QString& text);
} // namespace CURVE_SETTINGS_HOOKS

// Asks for a file name, remembers it and points lutFile at it without opening it, so do_save and
// read_xml_file can each open it in their own mode. False means that the operator cancelled or
// that the dialog went away meanwhile; *path is then untouched, and the caller must return at once
// without using a member.
bool CurveSettings::choose_file(bool save, QString* path)
{
    QSettings settings;
    const QString last = settings.value(QStringLiteral("gammaLut/last_filename")).toString();
    // Without a file used before, the dialogs start in the desktop folder with an empty name: a
    // folder given without its closing separator would be offered as the file's name.
    const QString start = last.isEmpty()
        ? QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)) + QDir::separator()
        : QDir::toNativeSeparators(last);
    const QString filter = tr("LUT File (*.xml)");
    // The dialog (with its camera window) may go while the file dialog is open.
    NestedLoopGuard guard(this);
    const QString chosen = save
        ? CURVE_SETTINGS_HOOKS::ask_save_file_name(this, tr("Select a Directory and Filename to save the LUT File"),
              start, filter)
        : CURVE_SETTINGS_HOOKS::ask_open_file_name(this, tr("Select A LUT"), start, filter);
    // Only locals are tested here, because this may be dangling after the nested event loop. The
    // lines below use lutFile and must stay behind this check.
    if (chosen.isEmpty() || guard.gone())
        return false;
    // Stored before the file is opened, so the next file dialog starts from this name even when
    // the load or save that follows fails.
    settings.setValue(QStringLiteral("gammaLut/last_filename"), chosen);
    // A QFile must be closed before it gets another name, and lutFile also serves the camera's
    // listing, so it may still be open for that.
    lutFile.close();
    lutFile.setFileName(chosen);
    *path = chosen;
    return true;
}

// Works on the name lutFile has at the time of the call, so the caller sets it first. The file is
// read in one go and closed before the parser works on the bytes in memory. On failure *reason,
// when given, receives a sentence; on success it is left alone.
std::optional<LUT_XML::Element> CurveSettings::read_xml_file(
    const char* function, XmlSource source, QString* reason)
{
    // The failures keep the listing's texts; a LUT file's lines say that they are about one.
    const bool lut_file = source == XmlSource::LutFile;
    const QByteArray where = lut_file ? QByteArray(function) + " LUT file:" : QByteArray(function);
    const QString path = lutFile.fileName();
    // An empty name counts as a failed open, and open() is then not even tried.
    if (path.isEmpty() || !lutFile.open(QIODevice::ReadOnly)) {
        KX_LOG_ERROR() << where.constData()
                       << QStringLiteral("Error opening returned XML directory listing %1 code:%2 (%3)")
                              .arg(path)
                              .arg(lutFile.error())
                              .arg(KX_LOG::errorName(lutFile.error()));
        if (reason)
            *reason = tr("The file %1 cannot be opened: %2").arg(QDir::toNativeSeparators(path), lutFile.errorString());
        return std::nullopt;
    }
    // One byte past the cap tells a document that is too long from one that just fits.
    const QByteArray data = lutFile.read(LUT_XML::kMaxDocumentBytes + 1);
    const bool readFailed = lutFile.error() != QFileDevice::NoError;
    lutFile.close();
    // Both failures return before the parser runs, so it only gets documents that were read
    // without error and fit the cap.
    if (readFailed || data.size() > LUT_XML::kMaxDocumentBytes) {
        const QString logged = readFailed
            ? KX_LOG::errorName(lutFile.error())
            : QStringLiteral("longer than %1 bytes").arg(LUT_XML::kMaxDocumentBytes);
        KX_LOG_ERROR() << where.constData()
                       << (lut_file ? QStringLiteral("Error reading the LUT file %1 (%2)")
                                    : QStringLiteral("Error reading returned XML directory listing %1 (%2)"))
                              .arg(path, logged);
        if (reason)
            *reason = readFailed ? tr("The file %1 cannot be read: %2")
                                       .arg(QDir::toNativeSeparators(path), lutFile.errorString())
                                 : tr("The file %1 is larger than a LUT file can be (%2 bytes).")
                                       .arg(QDir::toNativeSeparators(path))
                                       .arg(LUT_XML::kMaxDocumentBytes);
        return std::nullopt;
    }
    QString error;
    QString logged;
    std::optional<LUT_XML::Element> root = LUT_XML::parse(data, &error, &logged);
    if (!root) {
        KX_LOG_ERROR()
            << where.constData()
            << QStringLiteral("Error parsing returned XML directory listing %1 (%2)").arg(path, logged);
        if (reason)
            *reason = tr("The file %1 is not a LUT file: %2").arg(QDir::toNativeSeparators(path), error);
    }
    // A failed parse left root empty, so this one return serves both outcomes.
    return root;
}

// The order is: choose and truncate the file, store the curves in the record list, copy the
// destination's record, write the copy. Cancelling or a failed open returns before any record has
// changed.
void CurveSettings::do_save()
{
    QString path;
    if (!choose_file(true, &path))
        return;
    if (!lutFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("Unable to open the XML file %1, err=%2")
                              .arg(path, KX_LOG::errorName(lutFile.error()));
        return;
    }
    // A new file takes the default mode, so the user's umask applies.
    StoreCurvesToRecord(currentLutId);
    const int destination = GetDestinationLutId();
    std::optional<LUT_SPLINE_RECORD> record;
    {
        // The record is copied under the lock and written after its release, so slow disk output
        // does not keep others from the list.
        QMutexLocker lock(&lutRecordsMutex);
        for (LUT_SPLINE_RECORD& r : lutRecords)
            if (r.id == destination) {
                // The type is set on the list's own entry before the copy is taken, so the list
                // and the file agree. isVardo wins when isMono is set too.
                r.lutDataType = isVardo ? LUT_VARDO : isMono ? LUT_MONO : LUT_RGB;
                record = r;
                break;
            }
    }
    // A destination without a record reaches the writer as a null pointer, together with its slot
    // number.
    LUT_XML::write_document(&lutFile, destination, record ? &*record : nullptr);
    lutFile.close();
    if (lutFile.error() != QFileDevice::NoError)
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("Error writing XML file %1, err=%2")
                              .arg(path, KX_LOG::errorName(lutFile.error()));
}

// Reading the file and finding its LUT element come first, so a file that fails either leaves the
// curves as they were. Only then is the destination's record filled, and the slot is applied from
// it.
void CurveSettings::do_load()
{
    QString path;
    if (!choose_file(false, &path))
        return;
    GetDestinationLutRecordPtr();  // the destination has a record from here on
    const QString title = tr("Load LUT File");
    QString reason;
    const std::optional<LUT_XML::Element> root = read_xml_file(Q_FUNC_INFO, XmlSource::LutFile, &reason);
    if (!root) {
        CURVE_SETTINGS_HOOKS::show_file_notice(this, title, reason);
        return;
    }
    // The listing element may be the root itself or a child of it. The pointers taken from here on
    // lead into root, which therefore has to outlive them.
    const LUT_XML::Element* top
        = root->name == QLatin1StringView("lut_listing") ? &*root : root->child(QStringLiteral("lut_listing"));
    const LUT_XML::Element* info = top ? top->child(QStringLiteral("lut_info")) : nullptr;
    if (!info) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No lut_info entry!?";
        CURVE_SETTINGS_HOOKS::show_file_notice(this, title,
            tr("The file %1 holds no LUT (no lut_info element); no curve was changed.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    const int destination = GetDestinationLutId();
    // Counted under the lock but reported after it: a message box inside the locked block would
    // keep the record list locked for as long as the operator leaves it open.
    int clamped = 0;
    {
        QMutexLocker lock(&lutRecordsMutex);
        for (LUT_SPLINE_RECORD& r : lutRecords) {
            if (r.id != destination)
                continue;
            const LUT_XML::Element* d = info->child(QStringLiteral("description"));
            // A file without a description clears the old text, so the slot does not keep the
            // words of the LUT it held before.
            r.description = d ? d->text : QString();
            r.filename = path;
            const LUT_XML::Element* t = info->child(QStringLiteral("lut_data_type"));
            bool isInt = false;
            const int type = LUT_XML::to_int(t ? t->text : QString(), &isInt);
            // Only the low byte decides, so 256 + LUT_RGB still counts as RGB. A type that is not
            // a number makes this false, and the file is then taken as holding a single curve.
            const bool rgbFile = isInt && (type & 0xFF) == LUT_RGB;
            r.lutDataType = curve_count() == 1 ? LUT_VARDO : LUT_RGB;
            r.knots = LUT_XML::read_knots(*info, QStringLiteral("knots"), QStringLiteral("knot"), &clamped);
            // Cleared in every case, so a dialog with one curve leaves no green or blue knots of
            // an earlier LUT in the record.
            r.greenKnots.clear();
            r.blueKnots.clear();
            if (curve_count() == 3) {
                if (rgbFile) {
                    r.greenKnots = LUT_XML::read_knots(
                        *info, QStringLiteral("green_knots"), QStringLiteral("green_knot"), &clamped);
                    r.blueKnots = LUT_XML::read_knots(
                        *info, QStringLiteral("blue_knots"), QStringLiteral("blue_knot"), &clamped);
                } else {
                    // A single curve loaded into a three-curve dialog drives all channels alike: a
                    // knot at input 512, output 128 ends up in red, green and blue.
                    r.greenKnots = r.knots;
                    r.blueKnots = r.knots;
                }
            }
            break;
        }
    }
    // Called with lutRecordsMutex released, so the code it runs can take that lock; a QMutex
    // cannot be locked twice by the same thread.
    SetupDestinationLut(destination, true);
    // Comes last because the box runs an event loop, and no member is used after it. By then the
    // moved knots are in place: one at input 1100 sits at 1023.
    if (clamped > 0)
        CURVE_SETTINGS_HOOKS::show_file_notice(this, title,
            tr("%n knot(s) of %1 lay outside the curve's range (input 0 to 1023, output 0 to 255) and were moved onto "
               "its edge.",
                nullptr, clamped)
                .arg(QDir::toNativeSeparators(path)));
}
