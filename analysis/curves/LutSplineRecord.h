#pragma once

// One LUT as the camera's listing, LUT files and the settings keep it. Plain value type.

#include <QPoint>
#include <QString>
#include <QVector>

#include <cstdint>

// Entries of every camera LUT table.
constexpr int LUT_MAX_TABLE_COUNT = 1024;

// What a LUT holds (LUT_SPLINE_RECORD::lutDataType).
enum LUT_DATA_TYPE : uint8_t {
    LUT_VARDO = 0,  // one gamma curve of a Vardo camera; also the default for values out of range
    LUT_MONO = 1,  // one curve, monochrome sensor of a newer camera
    LUT_RGB = 2,  // three curves
};

struct LUT_SPLINE_RECORD {
    int id = 0;  // camera LUT slot 1..5; 0 = no slot
    QString description;
    QString filename;  // LUT file the record was last loaded from
    uint8_t lutDataType = LUT_VARDO;
    QVector<QPoint> knots;  // red-or-gamma curve
    QVector<QPoint> greenKnots;  // empty for one-curve LUTs
    QVector<QPoint> blueKnots;  // empty for one-curve LUTs

    // The three knot lists are equal, point by point (true for three empty lists).
    bool AllCurvesEqual() const { return knots == greenKnots && knots == blueKnots; }
};
