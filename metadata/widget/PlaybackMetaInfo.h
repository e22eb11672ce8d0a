#pragma once

// The metadata widget of a playback window: the capture's metadata text in a read-only view and
// the line of the current frame under it; shown in the main window's metadata dock. It holds the
// capture's metadata (METADATA::PlaybackMetadata) and forwards to it.
//
// The ten virtual operations may be overridden (the long-record variant does); the model's own
// operations call each other through them.

#include "PlaybackMetadata.h"

#include <QWidget>

#include <memory>

namespace Ui {
class PlaybackMetaInfo;
}

class PlaybackMetaInfo : public QWidget {
    Q_OBJECT

public:
    explicit PlaybackMetaInfo(QWidget* parent = nullptr);
    ~PlaybackMetaInfo() override;

    // ---- the ten virtual operations, in slot order
    virtual uint32_t getStartFrame();
    virtual uint32_t getEndFrame();
    virtual uint32_t getTriggerFrame();
    virtual uint32_t getFrameCount();
    virtual uint8_t* getRawEventFlags(int pfmd_len, bool bigEndian);
    virtual QByteArray* getRawPFMD(uint32_t frame_num, bool bigEndian);
    virtual uint32_t getPfmdTime(uint32_t frame, uint32_t& usec, int pfmd_len);
    virtual bool getPfmdTimeStr(uint32_t frame, QString& text, int pfmd_len);
    virtual uint32_t findFrame(uint32_t time_sec, uint32_t time_usec, int pfmd_len);
    virtual void setMetadataFile(const QString& path);

    // The per-frame record of an absolute frame and back: record = frame - getStartFrame() (a
    // file saved from frame 100 holds frame 100 in record 0). Every lookup by frame goes through
    // them; without metadata groups the start frame is 0 and record and frame agree.
    virtual uint32_t recordOfFrame(uint32_t frame) { return frame - getStartFrame(); }
    virtual uint32_t frameOfRecord(uint32_t record) { return record + getStartFrame(); }

    // Puts the frame's per-frame line into "eb_meta_frame" (cursor at its start).
    void showFrameMetadata(int frame);

    // The model, for everything else (getters, export values, per-frame files, record recovery).
    METADATA::PlaybackMetadata& metadata() { return *model; }
    const METADATA::PlaybackMetadata& metadata() const { return *model; }

    // The most used members of the model, under their usual names.
    bool saveMetadataFile(const QString& path) { return model->saveMetadataFile(path); }
    void setXmlMetadataFile(const QString& path) { model->setXmlMetadataFile(path); }
    void setRawMetadataFile(const QString& path, int pfmd_len) { model->setRawMetadataFile(path, pfmd_len); }
    bool buildRawData(const QString& path, int pfmd_len) { return model->buildRawData(path, pfmd_len); }
    const QByteArray* getRawBuffer() { return model->getRawBuffer(); }
    uint32_t findFrameByTime(const QString& text) { return model->findFrameByTime(text); }
    void recoverPmMetadata() { model->recoverPmMetadata(); }
    const pm_metadata_type* getPmMetadata() const { return model->getPmMetadata(); }
    QVariant getGroupValue(const QString& group, const QString& key) const { return model->getGroupValue(group, key); }
    void setGroupValue(const QString& group, const QString& key, const QVariant& value)
    {
        model->setGroupValue(group, key, value);
    }
    bool hasExport() const { return model->hasExport(); }
    void clearExport() { model->clearExport(); }
    void setExportCodec(KX_SAVER::STREAM_TYPE type) { model->setExportCodec(type); }
    void setUseExportValues(bool on) { model->setUseExportValues(on); }
    bool hasPfmd() const { return model->hasPfmd(); }
    uint32_t getPfmdLength() const { return model->getPfmdLength(); }
    bool isVardo() const { return model->isVardo(); }
    bool recordsBigEndian() const { return model->recordsBigEndian(); }
    bool isColor() const { return model->isColor(); }
    uint32_t getSensorType() const { return model->getSensorType(); }
    uint32_t getBinning() const { return model->getBinning(); }
    QString getBitModeText() const { return model->getBitModeText(); }
    uint8_t getConvertedBitMode() const { return model->getConvertedBitMode(); }
    bool getColorMatrix(double m[3][4]) const { return model->getColorMatrix(m); }
    bool isUnityMatrix() const { return model->isUnityMatrix(); }
    uint32_t stringToSBS(const QString& text, uint32_t& usec) const { return model->stringToSBS(text, usec); }
    const QString& getRawMetadataFileName() const { return model->getRawMetadataFileName(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    class Bridge;
    std::unique_ptr<Ui::PlaybackMetaInfo> ui;
    std::unique_ptr<METADATA::PlaybackMetadata> model;  // a Bridge
};
