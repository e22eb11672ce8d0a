#pragma once

// Shared pieces of the save-output tests: a crafted capture record, per-frame records, a scratch
// folder, running a Python checker.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "pm_metadata.h"

namespace save_test {

// The crafted record: ROI 8,16 1280x1024 at bit mode 48, 1000 fps, ring of 4096 frames with the
// first at 1000 and the trigger at 5 (trigger frame 3101), trigger time 90061 s + 1,500,000 ns,
// gains 0x100/0x180/0x105. An older-generation model text ("WD2000") when older is set.
pm_metadata_type craftedRecord(bool older);
QByteArray recordBytes(const pm_metadata_type& record);

// The record of the packed-stream fixture cases: the crafted record with the case's geometry, a ring
// of 4096 frames with the first at 0 and the trigger at 500, trigger time 1000.25 s (a save from
// frame 400 at 100 frames/s starts at 999.25 s).
pm_metadata_type packedStreamRecord(bool older, uint16_t width, uint16_t height, uint8_t bitMode, uint32_t fps);

// count per-frame records of the generation's layout (64 bytes little-endian, or 32 bytes
// big-endian for older cameras); the first frame's word 1 is 0x83100005.
QByteArray perFrameRecords(bool older, int count);

// Runs /usr/bin/python3 script args; the output (stdout and stderr) on failure, empty on success.
QString runPython(const QString& script, const QStringList& args);

QByteArray readAll(const QString& path);

// xmllint --noout path: empty when the document is well-formed, else what xmllint said.
QString xmllint(const QString& path);

}  // namespace save_test
