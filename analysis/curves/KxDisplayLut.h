#pragma once

// One display look-up table: up to three curves (red-or-gamma, green, blue), each sampled into a
// table of LUT_MAX_TABLE_COUNT entries, with the record that names the camera LUT slot it belongs
// to. Always held by std::shared_ptr and shared between its users (playback window, display panel,
// curve dialog). Holds no widgets, so any one thread can build one.

#include "LutSplineRecord.h"
#include "aaSpline.h"
#include "pm_metadata.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>

namespace DISPLAY_LUT {
enum CURVE_ID { RED_OR_GAMMA = 0, GREEN = 1, BLUE = 2 };
}

class KxDisplayLut {
public:
    ~KxDisplayLut();
    KxDisplayLut(const KxDisplayLut&) = delete;
    KxDisplayLut& operator=(const KxDisplayLut&) = delete;

    // The LUT the curve dialog accepted, with the tables it computed. Empty on any failure.
    static std::shared_ptr<KxDisplayLut> CreateDisplayLut(const LUT_SPLINE_RECORD& lutSplineRecToUse,
        QVector<double>& cameraLutRedOrGammaToUse, QVector<double>& cameraLutGreenToUse,
        QVector<double>& cameraLutBlueToUse);
    // The LUT stored with a capture: the slot number and the 96 knot values of its capture record
    // (16 (x, y) pairs per curve, red-or-gamma, green, blue). Empty on any failure.
    static std::shared_ptr<KxDisplayLut> CreateDisplayLut(
        bool isMono, bool isVardo, uint32_t lutId, QVector<unsigned short>& lutKnots);
    // The same from the capture record itself (its lut_type and lut_points).
    static std::shared_ptr<KxDisplayLut> CreateDisplayLut(bool isMono, bool isVardo, const pm_metadata_type& record);

    // Makes this LUT equal to the source, keeping this object's identity so that every holder sees
    // the change. On failure the object is left partly updated.
    bool CopyDisplayLut(std::shared_ptr<KxDisplayLut> displayLutSource);

    // (Re)creates the curve description of one curve from knots, or the default curve when knots is
    // null. (The name stays from the days the curve came with a hidden editor.)
    bool CreateSplineWidget(DISPLAY_LUT::CURVE_ID id, QVector<QPoint>* knots);

    // Sample a curve into its table.
    bool BuildRedOrGammaCameraLut();
    bool BuildGreenCameraLut();
    bool BuildBlueCameraLut();

    int GetLutId() const;
    const QString& GetLutDescription() const;
    QVector<double>* GetRedOrGammaCameraLut(bool& built);
    QVector<double>* GetGreenCameraLut(bool& built);
    QVector<double>* GetBlueCameraLut(bool& built);
    bool isUsingColor() const { return usingColor; }
    bool GetLutSplineRecord(LUT_SPLINE_RECORD& out) const;
    // The shared description of a curve; empty when the curve was never created.
    std::shared_ptr<aaAaa::aaSpline> GetSpline(DISPLAY_LUT::CURVE_ID id) const;

private:
    KxDisplayLut() = default;

    // The description, table and built flag of one curve.
    struct CurveParts {
        std::shared_ptr<aaAaa::aaSpline>& spline;
        QVector<double>& table;
        bool& built;
    };
    CurveParts parts(DISPLAY_LUT::CURVE_ID id);
    bool BuildCameraLut(DISPLAY_LUT::CURVE_ID id, const char* signature);

    std::shared_ptr<aaAaa::aaSpline> aaSplineRedOrGamma;
    std::shared_ptr<aaAaa::aaSpline> aaSplineGreen;
    std::shared_ptr<aaAaa::aaSpline> aaSplineBlue;
    QVector<double> cameraLutRedOrGamma;
    QVector<double> cameraLutGreen;
    QVector<double> cameraLutBlue;
    bool redOrGammaBuilt = false;
    bool greenBuilt = false;
    bool blueBuilt = false;
    std::unique_ptr<LUT_SPLINE_RECORD> lutSplineRec;
    bool usingColor = false;
};
