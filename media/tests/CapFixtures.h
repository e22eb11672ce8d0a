/*
 * Turns a table of capture parameters into files by giving the whole table to the Python oracle in
 * a single batch run. The first call of dir() starts that run, and capPath() goes through dir(),
 * so asking for a path is enough to have the run behind it. fixture() returns the parameters to
 * compare with and starts nothing.
 */
#pragma once

// CAP files written once per test process by raw_oracle.py, with what was written beside them.

#include "MediaImages.h"
#include "kxRawFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cap_fixtures {

struct Fixture {
    std::string name, gen;
    uint32_t width, height, mode, count, skip, start;
    bool fpn;
    uint64_t data_offset;
    uint32_t sensor = 0x4D4F4E4F;
};

// An older 8-bit slot of 64 by 4 is 256 bytes of samples and a 32-byte record, the 288 in the span
// offsets. With data_offset 384 below the boundary, frame 0 ends 96 bytes before it and frame 1
// crosses it.
inline const std::vector<Fixture> kFixtures {
    { "new8", "new", 7, 3, 2, 4, 0, 0, true, 0 },
    { "new10", "new", 5, 3, 32, 4, 1000, 0, true, 0 },
    { "new12", "new", 641, 2, 48, 3, 0, 0, true, 0 },
    { "old8", "old", 6, 3, 18, 4, 0, 2, true, 0 },
    { "old10", "old", 641, 2, 3, 3, 0, 1, true, 0 },
    { "old12", "old", 7, 3, 48, 3, 0, 0, false, 0 },
    { "ring", "new", 1, 1, 2, 100, 0, 90, false, 0 },
    { "skip6", "new", 4, 1, 2, 6, 1000, 0, false, 0 },
    // The gain table would reach data_offset: none is read.
    { "nogain", "new", 8, 2, 2, 2, 0, 0, true, 1088 },
    // Older captures around the span boundary (written sparse): frame 1 starts 96 bytes before it,
    // and one that fills the root file exactly.
    { "span.x", "old", 64, 4, 2, 3, 0, 0, false, kxRawFile::SPAN_BOUNDARY - 96 - 288 },
    { "exact", "old", 64, 4, 2, 2, 0, 0, false, kxRawFile::SPAN_BOUNDARY - 2 * 288 },
    // Colour frames (DNG) of both bit depths.
    { "colour12", "new", 642, 24, 48, 2, 0, 0, true, 0, 0x414C3543 },
    { "colour8", "new", 641, 24, 2, 2, 0, 0, true, 0, 0x414C3543 },
};

inline std::string dir()
{
    // The static initialiser runs once, so a failed run is reported in the test that called first
    // and is not tried again.
    static const std::string path = [] {
        const std::string d = media_test::scratchDir() + "/cap";
        QDir().mkpath(QString::fromStdString(d));
        std::string commands;
        // The fixed 7 sits where the save test passes its seed.
        for (const Fixture& f : kFixtures)
            commands += "cap " + d + "/" + f.name + ".cap " + f.gen + " " + std::to_string(f.width) + " "
                + std::to_string(f.height) + " " + std::to_string(f.mode) + " " + std::to_string(f.count) + " "
                + std::to_string(f.skip) + " " + std::to_string(f.start) + " 7 " + (f.fpn ? "1" : "0") + " "
                + std::to_string(f.data_offset) + " " + std::to_string(f.sensor) + "\n";
        const std::string list = d + "/batch.txt";
        QFile file(QString::fromStdString(list));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(commands.data(), qsizetype(commands.size()));
        // Closing flushes the list, which the oracle opens by name.
        file.close();
        std::string text;
        EXPECT_EQ(media_test::runProgram({ "/usr/bin/python3", SELVANE_RAW_ORACLE, "batch", list }, &text), 0) << text;
        return d;
    }();
    return path;
}

inline QString capPath(const std::string& name) { return QString::fromStdString(dir() + "/" + name + ".cap"); }

inline QByteArray slurp(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline const Fixture& fixture(const std::string& name)
{
    return *std::find_if(kFixtures.begin(), kFixtures.end(), [&](const Fixture& f) { return f.name == name; });
}

} // namespace cap_fixtures
