#pragma once

// The converter of a save's per-frame metadata into the XML metadata document: one capture section
// from the 648-byte capture record and one frame element per saved frame from the per-frame records
// (32-byte big-endian records of an older camera, 64-byte little-endian ones of a newer camera). It
// runs in a thread of its own and works only on its own copies.

#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>

#include "pm_metadata.h"

class QXmlStreamWriter;

class RawToXML : public QObject {
    Q_OBJECT

public:
    explicit RawToXML(QObject* parent = nullptr);
    ~RawToXML() override;

    // The per-frame file, the XML document, a copy of the capture record and the frame range; the
    // record's display gains become the default gains and its model text selects the record size.
    void set_conversion(const QString& pmPath, const QString& xmlPath, const pm_metadata_type& metadata,
                        uint32_t first, uint32_t last);
    // Replaces the three display gains (8.8 fixed point).
    void set_gains(uint32_t red, uint32_t green, uint32_t blue);

    // Years, day of year (from 0), hours, minutes and seconds of camera seconds (365-day years).
    static std::tm split_seconds(uint32_t seconds);
    // "%1.%2" with three fraction digits, e.g. 0x180 -> "1.500".
    static QString gain_text(uint32_t gain);

    bool is_older_generation() const { return vardo; }
    int words_per_record() const { return words; }

public slots:
    void start_convert();
    void cancel_convert();

signals:
    void finished();
    void error(QString err);

private:
    void save_capture_metadata();
    void save_image_metadata();
    void save_camera_metadata();
    void save_record_metadata();
    void save_normalization();
    void save_frame_metadata();
    void save_frame_entry(uint32_t number, const uint32_t* record);
    void text(const char* name, const QString& value);

    bool vardo = false;
    std::atomic<bool> cancelled{false};
    uint32_t first_frame = 0;
    uint32_t last_frame = 0;
    uint32_t red_gain = 0;
    uint32_t green_gain = 0;
    uint32_t blue_gain = 0;
    int words = 8;
    QString pm_path;
    QString xml_path;
    pm_metadata_type capture{};
    QXmlStreamWriter* xml = nullptr;
};
