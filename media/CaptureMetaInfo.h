#pragma once

// One capture record and the name of its source (a CAP file's path, or "kxRawDrive"), brought up
// to the current record layout when it is created so that every later reader can trust every
// field. Shared by the playback windows through QSharedPointer.

#include "pm_metadata.h"

#include <QSharedPointer>
#include <QString>

#include <memory>

class kxRawDrive;
class kxRawFile;

class CaptureMetaInfo {
public:
    virtual ~CaptureMetaInfo();

    static QSharedPointer<CaptureMetaInfo> CreateCaptureMetaInfo(QSharedPointer<kxRawFile> file);
    static QSharedPointer<CaptureMetaInfo> CreateCaptureMetaInfo(QSharedPointer<kxRawDrive> drive);

    // Brings the held record up to the current layout, by its software_version.
    void cleanupMetadataVersion();
    // Whether the reader's open root file is this record's source (case-sensitive).
    bool isSameFile(QSharedPointer<kxRawFile> file) const;

    const QString& sourceName() const { return source; }
    const pm_metadata_type* record() const { return pm_metadata_ptr.get(); }

private:
    explicit CaptureMetaInfo(QString name);
    static QSharedPointer<CaptureMetaInfo> create(kxRawDrive& reader, const QString& name);

    QString source;
    std::unique_ptr<pm_metadata_type> pm_metadata_ptr;
};
