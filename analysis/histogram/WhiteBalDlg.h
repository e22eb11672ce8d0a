#pragma once

// The modal dialog "Set Custom White Balance": the camera's live image (the camera window's own
// scene) with a movable region; about every 250 ms it has the camera count the region's histogram
// and average colour (the camera histogram protocol: region, 0xC238, one list read, 0xC240 in
// pieces) and converts the average colour (0xC210, D50) to a correlated colour temperature.
//
// OK (and Enter) is only possible while the last complete reading gave a temperature. A read that
// times out, is refused or is answered short, or a piece that brings nothing, ends the cycle with a
// warning; the next one follows 250 ms later, as long as the dialog exists. A list read the hub does
// not send (the camera offline for a while) is asked again 250 ms later, so the readings resume
// once the camera is back. GUI thread only.

#include "DisplayDialogs.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <optional>

class KX_comm;
class QCheckBox;
class QDialogButtonBox;
class QGraphicsScene;
class QGraphicsView;
class QSplitter;
class QTimer;
class kxHistogram;
class kxRectItem;

class WhiteBalDlg : public QDialog, public DisplayWhiteBalanceDialog {
    Q_OBJECT

public:
    explicit WhiteBalDlg(QWidget* parent = nullptr);
    ~WhiteBalDlg() override;

    void set_scene(QGraphicsScene* scene) override;
    void set_camera_ip(uint32_t ip) override { camera_ip = ip; }
    void set_geometry(const QRect& rect) override { setGeometry(rect); }
    int get_cct() const override { return color_temp; }
    int get_color_temp() const { return color_temp; }
    // The region the next cycle measures (the item's rectangle in scene pixels); null without one.
    QRect get_roi() const;
    kxRectItem* region_item() const;
    kxHistogram* histogram() const { return roi_histo; }

public slots:
    int exec() override;
    void finish_init();
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void show_histo();
    void time_to_update();
    void update_histo();
    void update_image(int pos, int index);
    void read_failed(uint32_t ip_addr, uint32_t reg_addr, bool read_op);
    // A write of the hub ended: the count's, whatever its answer, starts the pause before the list read.
    void count_written(uint32_t ip_addr, uint32_t reg_addr, quint16 request, quint32 status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void histo_read_start();
    void histo_read_update();
    void cycle_failed(const char* signature);
    void fit_image();
    void set_reading(int kelvin);
    static KX_comm* hub();
    // The region's item while the scene that owns it exists (the camera window can close, and
    // its scene delete the item, while the dialog is open).
    kxRectItem* live_roi_item() const;

    QSplitter* splitter = nullptr;
    QGraphicsView* image_view = nullptr;
    kxHistogram* roi_histo = nullptr;
    QCheckBox* cb_show_histogam = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    uint32_t camera_ip = 0;
    QList<uint32_t> histo_data;
    uint32_t histo_length = 0;
    uint32_t histo_received = 0;
    uint32_t histo_requested = 0;
    kxRectItem* roi_item = nullptr;
    QPointer<QGraphicsScene> roi_scene;
    QTimer* update_timer = nullptr;
    // the camera's count asked for and not yet acknowledged: the list is read after it
    std::optional<uint16_t> count_request;
    int color_temp = 0;
    QPointer<KX_comm> connected_hub;
};
