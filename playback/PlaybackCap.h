#pragma once

// The playback window of a CAP file: a single capture, or, when the file's folder holds a
// long-record frame map ("metamap.txt"), the whole long recording of that folder played as one
// sequence of absolute frames, switching CAP files as playback crosses captures. Frames are decoded
// from the raw data with the fixed-pattern-noise correction and the display LUT recorded with each
// capture.
//
// The window and its readers live on the GUI thread. A range save runs on the pool for long work with
// readers of its own (its own CAP reader, or its own frame map for a long recording) and copies of
// the capture record and display tables taken at its start; only the GUI thread changes what the
// window shows.
//
// A single file's metadata is written to a private temporary folder (mode 0700, files 0600) that
// goes with the window.

#include "KxMetaMap.h"
#include "PlaybackMDI.h"

#include <QSharedPointer>

#include <memory>

class CaptureMetaInfo;
class KxDisplayLut;
class QTemporaryDir;
class kxRawFile;

class PlaybackCap : public PlaybackMDI {
    Q_OBJECT

public:
    static constexpr uint32_t UNSET_UINT32 = 0xFFFFFFFFu;

    explicit PlaybackCap(QWidget* parent = nullptr);
    ~PlaybackCap() override;

    const QByteArray& getRawImageBuffer() const override;
    bool loadFrame(uint32_t frame, kxPixmap* pixmap, bool force) override;
    bool setFile(const QString& path) override;
    bool getRawMarkers(uint32_t first, uint32_t count, bool do_swap) override;
    bool init_ccm_ctldata(kxPixmap* pixmap, bool& fpn) override;
    // The display LUT of the shown capture (null when its record names none): the display page
    // shows its slot, the curve dialog starts from it, and an accepted curve is copied into it.
    std::shared_ptr<KxDisplayLut> getDisplayLut() const override { return display_lut; }

    bool refresh_pm_metadata();
    // Makes capRawFile the reader of the capture holding the playback frame (switching the
    // window's capture, record, LUT, per-frame file and title on a change) and gives the frame's
    // number for that reader.
    bool prepare_to_frameload(uint32_t frame_num, uint32_t& cap_frame);
    bool init_metadata();
    bool save_pm_metadata(const QString& path);
    bool save_raw_metadata(const QString& path);

    // Folds the video-trigger bits of a newer camera's flags word F (bit 20 event, bit 21 state)
    // into event word W: state into bit 31, an event or a state edge into bit 23. At frame 0 a set
    // state marks *previous too (no change). True when the state was set or fell.
    static bool merge_event_flags(uint32_t index, uint32_t& word, uint32_t* previous, uint32_t flags,
        uint32_t previous_flags);

    // Where frame_num lies for a reader: with a map, its capture's reader and the frame in it
    // (relative frame plus the file's skip count); without one, the single reader and the
    // frame itself. False (with a line) when no capture holds it or its record counts no frames.
    static bool locateFrame(KX_METAMAP::KxMetaMap* map, const QSharedPointer<kxRawFile>& single, uint32_t frame_num,
        QSharedPointer<kxRawFile>& reader, uint32_t& cap_id, uint32_t& cap_frame);

    // ---- state, for the shell and tests
    uint32_t activeCapId() const { return capActiveId; }
    QSharedPointer<KX_METAMAP::KxMetaMap> frameMap() const { return metaMap; }
    QSharedPointer<kxRawFile> rawFile() const { return capRawFile; }
    QSharedPointer<CaptureMetaInfo> captureMeta() const { return capture_meta; }
    std::shared_ptr<KxDisplayLut> displayLut() const { return display_lut; }
    // The private folder of the metadata files written for a single CAP file (empty without one).
    QString temporaryFolder() const;
    const QVector<double>& displayCurve() const { return display_curve; }
    const QVector<double>& redCurve() const { return r_curve; }
    const QVector<double>& greenCurve() const { return g_curve; }
    const QVector<double>& blueCurve() const { return b_curve; }

public slots:
    void doImageSave() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Completion of setFile once a reader and metadata are in place.
    bool finishOpening(const QString& path);
    void releaseSources();
    // The window title of the current capture.
    void retitle();

    uint32_t capActiveId = UNSET_UINT32;
    QSharedPointer<kxRawFile> capRawFile;
    QSharedPointer<KX_METAMAP::KxMetaMap> metaMap;
    QSharedPointer<CaptureMetaInfo> capture_meta;
    std::shared_ptr<KxDisplayLut> display_lut;
    std::unique_ptr<QTemporaryDir> temp_dir;
    // The records of the event scan's current chunk (kept from chunk to chunk).
    QByteArray scan_chunk;
    // The event scan's open ".pm", kept from chunk to chunk while the chunks lie in its capture.
    KX_METAMAP::KxMetaMap::RecordCursor scan_cursor;
};
