#pragma once

// The two dialogs the display page opens and the colour chooser, behind small interfaces and
// factory hooks: the curve dialog (CurveSettings) and the custom white-balance dialog (WhiteBalDlg)
// implement these and install their factories; tests install fakes. Without a factory no dialog is
// made: the curve path ends as a failed creation and a custom white balance changes nothing.
// GUI thread only.

#include "LutSplineRecord.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class KxDisplayLut;
class QGraphicsScene;
class QPixmap;
class QRect;
class QWidget;

class DisplayCurveDialog {
public:
    virtual ~DisplayCurveDialog() = default;
    // Runs the dialog modally: 1 accepted.
    virtual int exec() = 0;
    // The destination camera LUT slot, 1 to 5.
    virtual int GetDestinationLutId() const = 0;
    virtual LUT_SPLINE_RECORD GetDestinationLutRecord() const = 0;
    // The camera LUT block: 1120 bytes (one curve) or 3296 (three).
    virtual std::unique_ptr<QByteArray> GetCameraLutData() const = 0;
    // The display LUT built on acceptance; null when none.
    virtual std::shared_ptr<KxDisplayLut> GetAcceptedDisplayLut() const = 0;
};

class DisplayWhiteBalanceDialog {
public:
    virtual ~DisplayWhiteBalanceDialog() = default;
    virtual void set_scene(QGraphicsScene* scene) = 0;
    virtual void set_camera_ip(uint32_t ip_addr) = 0;
    virtual void set_geometry(const QRect& geometry) = 0;
    // Runs the dialog modally: 1 accepted.
    virtual int exec() = 0;
    // The colour temperature in kelvin measured by an accepted run.
    virtual int get_cct() const = 0;
};

namespace DISPLAY_DIALOGS {
// A new curve dialog for one gamma curve (mono or older camera) or three curves, with the
// snapshot's histograms and lutId preselected; empty on failure.
using CurveDialogFactory = std::function<std::unique_ptr<DisplayCurveDialog>(
    bool isMono, bool isVardo, QPixmap* snapshot, int lutId, QWidget* parent)>;
using WhiteBalanceDialogFactory = std::function<std::unique_ptr<DisplayWhiteBalanceDialog>(QWidget* parent)>;
// A colour chosen without alpha, starting at initial; an invalid colour when cancelled.
using ColorChooser = std::function<QColor(const QColor& initial, QWidget* parent, const QString& title)>;

// Installs a factory or chooser (an empty one removes it; the chooser then is QColorDialog).
void set_curve_dialog_factory(CurveDialogFactory factory);
void set_white_balance_dialog_factory(WhiteBalanceDialogFactory factory);
void set_color_chooser(ColorChooser chooser);
const CurveDialogFactory& curve_dialog_factory();
const WhiteBalanceDialogFactory& white_balance_dialog_factory();
QColor choose_color(const QColor& initial, QWidget* parent, const QString& title);
}  // namespace DISPLAY_DIALOGS
