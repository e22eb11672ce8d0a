// The playback window's frames: reading a frame of a video, a still or a sequence, the display
// tables and the display adjustments, and showing a frame with its per-frame information.

#include "PlaybackMDI.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "CameraVideo.h"
#include "Logger.h"
#include "PlaybackMetaInfo.h"
#include "kx_image.h"
#include "kx_video_stream.h"
#include "kxPixmap.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Gives the pixmap the colour settings of the source before its data is loaded. The white-balance
// gains start at a neutral 1.0; apply_record_colour is where the recorded ones are put in.
void copyColourState(const PlaybackMDI::FrameSource& source, kxPixmap* pixmap)
{
    pixmap->gamma = source.gamma;
    pixmap->sensor_type = source.sensor_type;
    pixmap->white_balance = source.white_balance;
    pixmap->r_wb_gain = pixmap->g_wb_gain = pixmap->b_wb_gain = 1.0;
}

} // namespace

// Gathers by value what reading a frame needs, so findSequenceFile and readSourceFrame work from
// this one object and not from the window's members. Without metadata the range and the sensor
// type are 0.
PlaybackMDI::FrameSource PlaybackMDI::currentSource() const
{
    FrameSource s;
    s.file_name = file_name;
    s.video = avi_reader != nullptr;
    s.frame_count = frame_count;
    s.start_frame = pbMetaInfoPtr ? pbMetaInfoPtr->getStartFrame() : 0;
    s.end_frame = pbMetaInfoPtr ? pbMetaInfoPtr->getEndFrame() : 0;
    // A sequence whose metadata is absent or has no groups takes its range from first_frame and
    // last_frame instead.
    if (!s.video && frame_count > 1 && (!pbMetaInfoPtr || !pbMetaInfoPtr->metadata().hasGroups())) {
        s.start_frame = first_frame;
        s.end_frame = last_frame;
    }
    s.folder = folder;
    s.suffix = suffix;
    s.img_subfolders = img_subfolders;
    s.gamma = gamma;
    s.sensor_type = pbMetaInfoPtr ? pbMetaInfoPtr->getSensorType() : 0;
    s.white_balance = white_balance;
    return s;
}

// Returns the path of a sequence frame, or an empty string when there is none. The computed path
// is tried first because it costs a single lookup; the folder walk is the slow fallback.
QString PlaybackMDI::findSequenceFile(const FrameSource& source, uint32_t frame, uint32_t clip_start)
{
    const QString name = PLAYBACK::sequenceFileName(source.folder, frame, source.suffix, source.img_subfolders, clip_start);
    if (QFileInfo::exists(name))
        return name;
    if (!source.img_subfolders)
        return {};
    // The clip start may have moved since the frames were stored: look in every subfolder.
    const QString wanted = QStringLiteral("%1.%2").arg(frame, 7, 10, QLatin1Char('0')).arg(source.suffix);
    // The name is the frame number padded to seven digits, so frame 42 with suffix jpg is looked
    // up as 0000042.jpg. The first match in any subfolder is taken; symbolic links are skipped.
    QDirIterator it(source.folder, {wanted}, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    if (it.hasNext())
        return it.next();
    return {};
}

// Reads one frame in one of three ways: from the video stream, from a single still, or from the
// files of a sequence. The reader matters for video alone and may be null otherwise; a null reader
// for a video ends in the logged error. The argument who is the caller's signature for the log.
bool PlaybackMDI::readSourceFrame(const FrameSource& source, TVK_VIDEO::KxVideoStream* reader, uint32_t frame,
    kxPixmap* pixmap, uint32_t clip_start, const char* who)
{
    copyColourState(source, pixmap);
    if (source.video) {
        // The stream counts from 0 while frames carry clip numbers: frame 1200 of a clip starting
        // at 1000 is index 200.
        const uint32_t index = frame - source.start_frame;
        std::unique_ptr<TVK_VIDEO::KxImage> image = reader ? reader->LoadVideoFrame(index) : nullptr;
        if (!image || !image->GetImageData()) {
            KX_LOG_ERROR() << who << "Unable to read video frame: " << index;
            return false;
        }
        if (pixmap->loadFromData(image->GetImageData(), image->GetImageDataSize()))
            return true;
        KX_LOG_ERROR() << who << "Unable to load the image for frame: " << index;
        return false;
    }
    // A still has one picture, so the frame number is not looked at.
    if (source.frame_count == 1) {
        if (pixmap->load(source.file_name))
            return true;
        KX_LOG_ERROR() << who << "Unable to load the image: " << source.file_name;
        return false;
    }
    // A missing frame shows the next one that exists, cyclically.
    uint32_t n = frame;
    // The number of attempts is bounded by the frame count, so a folder with no readable file ends
    // the loop. A file that exists but does not load is logged and passed over like a missing one.
    for (uint32_t attempt = 0; attempt < source.frame_count; ++attempt) {
        const QString name = findSequenceFile(source, n, clip_start);
        if (!name.isEmpty()) {
            // The colour fields are set again for each attempt, so a retry after a failed load
            // starts from the same state.
            copyColourState(source, pixmap);
            if (pixmap->load(name))
                return true;
            KX_LOG_ERROR() << who << "Unable to load the image: " << name;
        }
        // After the last frame the search goes on at the first. For a range of 10 to 14 with 13
        // and 14 missing, a request for 13 tries 13, 14 and then 10.
        n = (n >= source.end_frame || n == 0xFFFFFFFF) ? source.start_frame : n + 1;
    }
    KX_LOG_ERROR() << who << "Unable to find the next image from frame: " << frame;
    return false;
}

// Entry point for reading a frame for display. It returns false both on failure and when the frame
// is already loaded and force is not set, so callers that want the same frame again must force it,
// as refreshFrame does.
bool PlaybackMDI::loadFrame(uint32_t frame, kxPixmap* pixmap, bool force)
{
    constexpr auto kSignature = "virtual bool PlaybackMDI::loadFrame(uint32_t, kxPixmap*, bool)";
    if (!pixmap) {
        KX_LOG_DEBUG() << kSignature << "pixmap_ptr is nullptr!";
        return false;
    }
    if (frame == loaded_frame && !force)
        return false;
    // The number is recorded before the read, so a frame that failed to load counts as the loaded
    // one too; refreshFrame will then try that frame again.
    loaded_frame = frame;
    updateGainInfo();
    // Sequences take the route through findImageFile, which insists on metadata; videos and stills
    // are read directly.
    if (!avi_reader && frame_count > 1)
        return findImageFile(frame, pixmap);
    return readSourceFrame(currentSource(), avi_reader.get(), frame, pixmap, review_controls->get_clip_start(),
        kSignature);
}

// Reads a frame of a sequence. It refuses to work without the controls or the metadata, since the
// clip start and the balance values come from them.
bool PlaybackMDI::findImageFile(uint32_t frame, kxPixmap* pixmap)
{
    constexpr auto kSignature = "bool PlaybackMDI::findImageFile(uint32_t, kxPixmap*)";
    if (!pixmap) {
        KX_LOG_FATAL() << kSignature << "Invalid parameters.";
        return false;
    }
    if (!review_controls) {
        KX_LOG_FATAL() << kSignature << "What? No review_controls?!";
        return false;
    }
    if (!pbMetaInfoPtr) {
        KX_LOG_FATAL() << kSignature << "What? No metadata?!";
        return false;
    }
    if (frame_count == 0)
        return false;
    const auto& m = pbMetaInfoPtr->metadata();
    // The recorded balance is a fixed-point number with 4096 standing for 1.0, so 6144 becomes a
    // gain of 1.5.
    r_wb_gain = m.getRedBalance() / 4096.0;
    g_wb_gain = m.getGreenBalance() / 4096.0;
    b_wb_gain = m.getBlueBalance() / 4096.0;
    buildLuts(kSignature);
    return readSourceFrame(currentSource(), nullptr, frame, pixmap, review_controls->get_clip_start(), kSignature);
}

// Walks the sequence cyclically as readSourceFrame does, but loads into a plain QImage without
// colour settings. It leaves loaded_frame alone, so the frame on display is not affected.
bool PlaybackMDI::loadPackedFrame(uint32_t frame, QImage& image)
{
    constexpr auto kSignature = "virtual bool PlaybackMDI::loadPackedFrame(uint32_t, QImage&)";
    if (!review_controls) {
        KX_LOG_FATAL() << kSignature << "What? No review_controls?!";
        return false;
    }
    if (!pbMetaInfoPtr) {
        KX_LOG_FATAL() << kSignature << "What? No metadata?!";
        return false;
    }
    const FrameSource source = currentSource();
    uint32_t n = frame;
    for (uint32_t attempt = 0; attempt < source.frame_count; ++attempt) {
        const QString name = findSequenceFile(source, n, review_controls->get_clip_start());
        if (!name.isEmpty()) {
            if (image.load(name) && !image.isNull())
                return true;
            KX_LOG_ERROR() << kSignature << "Unable to load the image: " << name;
        }
        n = n >= source.end_frame ? source.start_frame : n + 1;
    }
    return false;
}

// Takes the white-balance gains from the metadata and rebuilds the display tables. loadFrame calls
// it before each read, and apply_record_colour before it fills in the pixmap.
void PlaybackMDI::updateGainInfo()
{
    if (!pbMetaInfoPtr) {
        KX_LOG_DEBUG() << "virtual void PlaybackMDI::updateGainInfo()" << "Null metadata?!";
        return;
    }
    const auto& m = pbMetaInfoPtr->metadata();
    // A unity matrix overrides the white-balance setting with 3, the same value
    // apply_record_colour uses when there is no colour matrix.
    if (m.isUnityMatrix())
        white_balance = 3;
    r_wb_gain = m.getRedBalance() / 4096.0;
    g_wb_gain = m.getGreenBalance() / 4096.0;
    b_wb_gain = m.getBlueBalance() / 4096.0;
    buildLuts("virtual void PlaybackMDI::updateGainInfo()");
}

// Collects the display adjustments and refills the three lookup tables in place. The setters below
// call it after changing a member, so the tables keep in step with the settings. It does not
// redraw; that takes refreshFrame. The white-balance gains are not among its inputs.
void PlaybackMDI::buildLuts(const char* caller)
{
    Q_UNUSED(caller);
    PLAYBACK::LutSettings s;
    s.brightness = brightness;
    s.contrast = contrast;
    s.gamma = gamma;
    s.display_curve = display_curve;
    s.gain[0] = r_gain;
    s.gain[1] = g_gain;
    s.gain[2] = b_gain;
    s.curve[0] = r_curve;
    s.curve[1] = g_curve;
    s.curve[2] = b_curve;
    s.colorize = colorize_enabled;
    PLAYBACK::buildLuts(s, r_lut.data(), g_lut.data(), b_lut.data());
}

// Reads the loaded frame again and shows it with the current tables. The read is forced because
// loadFrame would otherwise turn down a frame that is already loaded.
void PlaybackMDI::refreshFrame()
{
    QPixmapCache::clear();
    kxPixmap pixmap;
    // the display tables go with the read (a colour JPEG frame takes them as it is decoded);
    // automatic white balance needs the frame as read first
    if (!auto_wb_pending)
        pixmap.set_display_tables(r_lut.data(), g_lut.data(), b_lut.data());
    if (!loadFrame(loaded_frame, &pixmap, true)) {
        KX_LOG_ERROR() << "virtual void PlaybackMDI::refreshFrame()" << "Unable to load the frame:" << loaded_frame;
        return;
    }
    if (pixmap.isNull())
        return;
    // The gains are measured on the untouched frame, then the tables are rebuilt before they are
    // applied. The flag is cleared here, after a successful read, so a failed read leaves the
    // request for the next frame.
    if (auto_wb_pending) {
        pixmap.auto_wb(&r_wb_gain, &g_wb_gain, &b_wb_gain);
        KX_LOG_TRACE() << "r_wb_gain:" << r_wb_gain << "g_wb_gain:" << g_wb_gain << "b_wb_gain:" << b_wb_gain;
        buildLuts("virtual void PlaybackMDI::refreshFrame()");
        auto_wb_pending = false;
    }
    // Tables already applied during decoding must not be applied a second time, as that would
    // double the adjustment.
    if (!pixmap.display_tables_applied())
        pixmap.apply_lookup(r_lut.data(), g_lut.data(), b_lut.data());
    video_player->show_pixmap(pixmap);
    if (pbMetaInfoPtr && pbMetaInfoPtr->hasPfmd())
        showFrameInfo(pbMetaInfoPtr->recordOfFrame(loaded_frame));
}

// Shows the frame the controls now point at. It follows the same steps as refreshFrame, but
// without forcing the read or clearing the pixmap cache.
void PlaybackMDI::videoCurrentFrameChanged()
{
    const uint32_t frame = review_controls->get_current_frame();
    // loadFrame would also refuse the unchanged frame, but with a false result that would be
    // logged as an error below.
    if (frame == loaded_frame)
        return;
    kxPixmap pixmap;
    if (!auto_wb_pending)
        pixmap.set_display_tables(r_lut.data(), g_lut.data(), b_lut.data());
    if (!loadFrame(frame, &pixmap, false)) {
        KX_LOG_ERROR() << "void PlaybackMDI::videoCurrentFrameChanged()" << "Unable to load the frame:" << frame;
        return;
    }
    if (pixmap.isNull())
        return;
    if (auto_wb_pending) {
        pixmap.auto_wb(&r_wb_gain, &g_wb_gain, &b_wb_gain);
        KX_LOG_TRACE() << "r_wb_gain:" << r_wb_gain << "g_wb_gain:" << g_wb_gain << "b_wb_gain:" << b_wb_gain;
        buildLuts("void PlaybackMDI::videoCurrentFrameChanged()");
        auto_wb_pending = false;
    }
    if (!pixmap.display_tables_applied())
        pixmap.apply_lookup(r_lut.data(), g_lut.data(), b_lut.data());
    video_player->show_pixmap(pixmap);
    if (pbMetaInfoPtr && pbMetaInfoPtr->hasPfmd())
        showFrameInfo(pbMetaInfoPtr->recordOfFrame(frame));
}

// Updates the camera strip, the frame metadata and the overlays for one record. The argument is a
// record index, so callers convert a frame number with recordOfFrame first.
void PlaybackMDI::showFrameInfo(uint32_t index)
{
    if (!pbMetaInfoPtr)
        return;
    // The returned array is owned here and freed at the end of the function. A missing record
    // leaves the strip as it was, while the metadata and overlays are still updated.
    const std::unique_ptr<QByteArray> record(pbMetaInfoPtr->getRawPFMD(index, pbMetaInfoPtr->recordsBigEndian()));
    if (record)
        camera_info->set_pfmd(record.get());
    const uint32_t frame = pbMetaInfoPtr->frameOfRecord(index);
    pbMetaInfoPtr->showFrameMetadata(int(frame));
    video_player->update_overlays(frame, camera_info, &pbMetaInfoPtr->metadata());
}

OverlayStatusStrip* PlaybackMDI::overlay_status_strip() const
{
    return camera_info;
}

METADATA::PlaybackMetadata* PlaybackMDI::overlay_metadata() const
{
    return pbMetaInfoPtr ? &pbMetaInfoPtr->metadata() : nullptr;
}

// On false the three outputs are left untouched. The pointers are dereferenced without a test, so
// all of them must be valid.
bool PlaybackMDI::overlay_clip_values(int* current, int* start, int* end) const
{
    if (!review_controls)
        return false;
    review_controls->get_clip_values(*current, *start, *end);
    return true;
}

// Passes the current record on, or null without metadata, which apply_record_colour logs and
// rejects.
bool PlaybackMDI::init_ccm_ctldata(kxPixmap* pixmap, bool& fpn)
{
    return apply_record_colour(pbMetaInfoPtr ? pbMetaInfoPtr->getPmMetadata() : nullptr, pixmap, fpn,
        "virtual bool PlaybackMDI::init_ccm_ctldata(kxPixmap*, bool&)");
}

// Fills the pixmap with gamma, sensor type, white balance, gains and colour matrix. A missing
// matrix is not a failure: the identity is used and the result is still true.
bool PlaybackMDI::apply_record_colour(const pm_metadata_type* record, kxPixmap* pixmap, bool& fpn, const char* caller)
{
    if (!record || !pbMetaInfoPtr) {
        KX_LOG_ERROR() << caller << "The pm_metadata managed by pmMetaDataInfo is invalid!";
        return false;
    }
    // The flag is bit 2 of byte 323, so a byte of 0x04 gives true and 0x03 gives false. It is set
    // before the pixmap is tested, so the caller gets it even when the pixmap is null.
    fpn = (reinterpret_cast<const uint8_t*>(record)[323] >> 2) & 1u;
    if (!pixmap) {
        KX_LOG_ERROR() << caller << "The frame's pixmap_ptr was null!";
        return false;
    }
    pixmap->gamma = gamma;
    // This has to come before the matrix is fetched, because the fallback below replaces the white
    // balance and gains that it sets.
    updateGainInfo();
    // Each row has four columns, and the identity sits in the last three; the first column is 0.
    double m[3][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    if (!pbMetaInfoPtr->getColorMatrix(m)) {
        // The whole matrix is written again, so nothing a failed call may have left in it reaches
        // the pixmap.
        const double identity[3][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        std::memcpy(m, identity, sizeof(m));
        white_balance = 3;
        r_wb_gain = g_wb_gain = b_wb_gain = 1.0;
    }
    pixmap->sensor_type = pbMetaInfoPtr->getSensorType();
    pixmap->white_balance = white_balance;
    pixmap->r_wb_gain = r_wb_gain;
    pixmap->g_wb_gain = g_wb_gain;
    pixmap->b_wb_gain = b_wb_gain;
    pixmap->set_ccm(m);
    return true;
}

// ---- display adjustments ------------------------------------------------------------------------

void PlaybackMDI::setBrightness(uint32_t v)
{
    brightness = v;
    // Brightness and a loaded curve exclude each other. Dropping the curve must also restore
    // gamma, which set8bitGammaLut had put to 0.0; without a curve the gamma in use is kept.
    if (!display_curve.isEmpty()) {
        display_curve.clear();
        gamma = 1.0;
    }
    buildLuts("void PlaybackMDI::setBrightness(uint32_t)");
}

// Follows the same rule as setBrightness: a loaded curve is dropped and gamma returns to 1.0.
void PlaybackMDI::setContrast(uint32_t v)
{
    contrast = v;
    if (!display_curve.isEmpty()) {
        display_curve.clear();
        gamma = 1.0;
    }
    buildLuts("void PlaybackMDI::setContrast(uint32_t)");
}

// The value is in hundredths, so 220 means a gamma of 2.2. A loaded curve is dropped, since the
// number now takes its place.
void PlaybackMDI::setGamma(uint32_t v)
{
    gamma = v / 100.0;
    display_curve.clear();
    buildLuts("void PlaybackMDI::setGamma(uint32_t)");
}

// Replaces the gamma value by a curve of exactly 256 entries. Any other size is refused and leaves
// the present settings unchanged.
bool PlaybackMDI::set8bitGammaLut(QVector<double>& curve)
{
    if (curve.size() != 256) {
        KX_LOG_WARN() << "bool PlaybackMDI::set8bitGammaLut(QVector<double>&)" << "The Gamma LUT vector was too short!";
        return false;
    }
    display_curve = curve;
    // A gamma of 0.0 goes with a loaded curve; the setters that drop the curve give gamma a new
    // value.
    gamma = 0.0;
    buildLuts("bool PlaybackMDI::set8bitGammaLut(QVector<double>&)");
    return true;
}

namespace {

// Thins a curve of 1024 entries to 256 by taking entries 0, 4, 8 and so on up to 1020. The values
// are not rescaled, and the size must be checked by the caller.
QVector<double> everyFourth(const QVector<double>& curve)
{
    QVector<double> out;
    out.reserve(256);
    for (int i = 0; i < 1024; i += 4)
        out.append(curve[i]);
    return out;
}

} // namespace

bool PlaybackMDI::set10BitGammaLut(QVector<double>& curve)
{
    if (curve.size() != 1024) {
        KX_LOG_WARN() << "bool PlaybackMDI::set10BitGammaLut(QVector<double>&)"
                      << "The gamma 10-bit LUT vector was an incorrect size!";
        return false;
    }
    QVector<double> reduced = everyFourth(curve);
    return set8bitGammaLut(reduced);
}

// The value is in 1/256 steps, so 256 is a gain of 1.0 and 384 is 1.5. The gain is also kept in
// r_gain_old for colorize, and the saved curve is dropped so that switching colorize off cannot
// bring it back.
void PlaybackMDI::setRed(uint32_t v)
{
    KX_LOG_DEBUG() << "r_gain_old" << r_gain_old << "r_gain" << r_gain;
    r_gain = r_gain_old = v / 256.0;
    r_curve.clear();
    saved_r_curve.clear();
    KX_LOG_DEBUG() << "r_gain" << r_gain;
    buildLuts("void PlaybackMDI::setRed(uint32_t)");
}

// Green and blue keep no old gain or saved curve, because colorize alters the red channel alone.
void PlaybackMDI::setGreen(uint32_t v)
{
    g_gain = v / 256.0;
    g_curve.clear();
    KX_LOG_DEBUG() << "g_gain" << g_gain;
    buildLuts("void PlaybackMDI::setGreen(uint32_t)");
}

void PlaybackMDI::setBlue(uint32_t v)
{
    b_gain = v / 256.0;
    b_curve.clear();
    KX_LOG_DEBUG() << "b_gain" << b_gain;
    buildLuts("void PlaybackMDI::setBlue(uint32_t)");
}

// Replaces the three gains by curves. All sizes are tested before anything is changed, so the
// channels switch together or not at all.
bool PlaybackMDI::set8bitRgbLuts(QVector<double>& r, QVector<double>& g, QVector<double>& b)
{
    KX_LOG_DEBUG() << "r_gain_old" << r_gain_old << "r_gain" << r_gain;
    if (r.size() != 256 || g.size() != 256 || b.size() != 256) {
        KX_LOG_WARN() << "bool PlaybackMDI::set8bitRgbLuts(QVector<double>&, QVector<double>&, QVector<double>&)"
                      << "One or more of the RGB LUT vectors was too short!";
        return false;
    }
    // Loading curves twice in a row finds the gain already at 0.0 here; the test keeps that from
    // overwriting the last real gain.
    if (r_gain != 0.0)
        r_gain_old = r_gain;
    // A gain of 0.0 marks a channel that is driven by its curve, which is how get8bitRgbLuts tells
    // the two apart.
    r_gain = g_gain = b_gain = 0.0;
    r_curve = saved_r_curve = r;
    g_curve = g;
    b_curve = b;
    buildLuts("bool PlaybackMDI::set8bitRgbLuts(QVector<double>&, QVector<double>&, QVector<double>&)");
    return true;
}

bool PlaybackMDI::set10BitRgbLuts(QVector<double>& r, QVector<double>& g, QVector<double>& b)
{
    KX_LOG_DEBUG() << "r_gain_old" << r_gain_old << "r_gain" << r_gain;
    if (r.size() != 1024 || g.size() != 1024 || b.size() != 1024) {
        KX_LOG_WARN() << "bool PlaybackMDI::set10BitRgbLuts(QVector<double>&, QVector<double>&, QVector<double>&)"
                      << "One or more of the 10-bit LUT vectors was an incorrect size!";
        return false;
    }
    // The sizes were checked above, as everyFourth reads 1024 entries unconditionally. The thinned
    // copies then pass the 256-entry test of set8bitRgbLuts.
    QVector<double> r8 = everyFourth(r);
    QVector<double> g8 = everyFourth(g);
    QVector<double> b8 = everyFourth(b);
    return set8bitRgbLuts(r8, g8, b8);
}

// Switches colorize and swaps the red channel between gain and curve. With a curve loaded and an
// old gain of 1.5, switching on sets the gain to 1.5 and clears the curve; switching off puts the
// gain back to 0.0 and restores the saved curve.
void PlaybackMDI::colorize(bool on)
{
    KX_LOG_DEBUG() << "r_gain_old" << r_gain_old << "r_gain" << r_gain;
    if (on == colorize_enabled)
        return;
    colorize_enabled = on;
    if (r_gain == 0.0)
        r_gain = r_gain_old;
    r_curve.clear();
    if (!on && !saved_r_curve.isEmpty()) {
        r_gain = 0.0;
        r_curve = saved_r_curve;
    }
    buildLuts("void PlaybackMDI::colorize(bool)");
}

// Returns the loaded curve, or one computed from gamma. With gamma 2.0, entry 64 becomes about
// 127.75; a gamma of 0.0 without a curve gives a straight line, which avoids dividing by zero.
QVector<double> PlaybackMDI::get8bitGammaLut() const
{
    if (display_curve.size() == 256)
        return display_curve;
    QVector<double> curve(256);
    for (int i = 0; i < 256; ++i)
        curve[i] = gamma > 0.0 ? std::pow(i / 255.0, 1.0 / gamma) * 255.0 : double(i);
    return curve;
}

void PlaybackMDI::get8bitRgbLuts(QVector<double>& r, QVector<double>& g, QVector<double>& b) const
{
    // A channel's curve while it replaces the gain, else the gain as a straight line.
    auto channel = [](double gain, const QVector<double>& curve) {
        if (gain == 0.0 && curve.size() == 256)
            return curve;
        // The line is capped at 255: with a gain of 1.5, entry 100 gives 150 and entry 200 gives
        // 255 instead of 300. A gain of 0.0 without a usable curve counts as 1.0, so the channel
        // does not go black.
        QVector<double> line(256);
        for (int i = 0; i < 256; ++i)
            line[i] = std::min(255.0, i * (gain == 0.0 ? 1.0 : gain));
        return line;
    };
    r = channel(r_gain, r_curve);
    g = channel(g_gain, g_curve);
    b = channel(b_gain, b_curve);
}

// The tables need no rebuild here, since buildLuts does not use these gains.
void PlaybackMDI::resetAutoWbGains()
{
    r_wb_gain = g_wb_gain = b_wb_gain = 1.0;
}
