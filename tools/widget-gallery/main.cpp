// The widget gallery: shows every reusable widget in its states, with the progress dialog in both
// of its shapes and the reconnect count-down beside the main window; with --strips, the camera window's strips; with --review,
// the review strip; with --histograms, the histogram plot, dock and white-balance dialog; with --camera-dialogs, the Wi-Fi and calibration dialogs; with --media, the camera
// media dialogs; with --time-date, the camera's date dialog with and without a time server; with --long-record,
// the long-record underflow question, recovery, discard and "Saving" dialogs.

#include "CameraDialogsGallery.h"
#include "GalleryWindow.h"
#include "HistogramGallery.h"
#include "ReviewGallery.h"
#include "StripGallery.h"
#include "CountdownDialog.h"
#include "ExportDlg.h"
#include "FormatDlg.h"
#include "kxLoadCaptureDlg.h"
#include "TimeDateDLG.h"
#include "KxZZLRUnderflowDlg.h"
#include "kxProgressDialog.h"

#include <QApplication>
#include <QStyle>
#include <QTimer>

#include "CurveSettings.h"
#include "CurveSettingsForm.h"
#include "kxSplineWidget.h"

#include <mutex>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    // --curves vardo|mono|rgb: the LUT curve dialog on a picture, its first curve bent once ready.
    if (const qsizetype at = QApplication::arguments().indexOf(QStringLiteral("--curves")); at >= 0) {
        const QString mode = QApplication::arguments().value(at + 1, QStringLiteral("rgb"));
        QImage image(1280, 720, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 255 / 1279, y * 255 / 719, ((x / 80 + y / 80) % 2) ? 200 : 40));
        QPixmap picture = QPixmap::fromImage(image);
        std::unique_ptr<CurveSettings> dialog = CurveSettings::CreateCurveDialog(
            mode == QLatin1StringView("mono"), mode == QLatin1StringView("vardo"), &picture, 2, nullptr);
        CurveSettings* shown = dialog.get();
        QObject::connect(shown, &CurveSettings::CurvesAreReadyForEditing, shown, [shown] {
            const auto curve = shown->spline(0);
            {
                std::lock_guard guard(curve->lock);
                curve->knots.clear();
                curve->insert_knot(0, 0);
                curve->insert_knot(300, 170);
                curve->insert_knot(1023, 255);
            }
            shown->form()->kx_spline->set_spline(curve);
        });
        dialog->move(0, 0);
        return dialog->exec();
    }

    // --strips: the camera window's status and action strips in several states.
    if (QApplication::arguments().contains(QStringLiteral("--strips"))) {
        StripGallery strips;
        strips.resize(1000, 760);
        strips.move(0, 0);
        strips.show();
        return app.exec();
    }

    // --review: the review strip in several states.
    if (QApplication::arguments().contains(QStringLiteral("--review"))) {
        ReviewGallery review;
        review.resize(1000, 980);
        review.move(0, 0);
        review.show();
        return app.exec();
    }

    // --histograms: the histogram plot in its modes, the histogram dock and the white-balance dialog.
    if (QApplication::arguments().contains(QStringLiteral("--histograms"))) {
        HistogramGallery histograms;
        histograms.resize(1400, 900);
        histograms.move(0, 0);
        histograms.show();
        return app.exec();
    }

    // --camera-dialogs: the camera window's Wi-Fi and calibration dialogs.
    if (QApplication::arguments().contains(QStringLiteral("--camera-dialogs"))) {
        CameraDialogsGallery dialogs;
        dialogs.resize(1300, 900);
        dialogs.move(0, 0);
        dialogs.show();
        return app.exec();
    }

    // --media: the format dialog for an internal SSD, Export Video with a source and history, and
    // the load-capture dialog after a camera load error.
    if (QApplication::arguments().contains(QStringLiteral("--media"))) {
        FormatDlg format(nullptr);
        format.set_vardo(false);
        format.media_type = FormatDlg::MEDIA_SSD;
        format.sanitize = true;
        format.format_type = FormatDlg::FORMAT_EXT;
        format.volume_name = QStringLiteral("Field Disk");
        format.prepare();
        format.move(0, 0);
        format.show();

        ExportDlg export_dialog(nullptr);
        export_dialog.set_total_frames(2000);
        export_dialog.set_record_rate(1000);
        export_dialog.set_source(QStringLiteral("/home/operator/captures/bench/0000100.jpg"));
        export_dialog.set_frame_range(100, 2099);
        export_dialog.set_clip(400, 1399);
        export_dialog.fill_args(ExportDlg::default_args(), false);
        export_dialog.move(format.frameGeometry().right() + 20, 0);
        export_dialog.show();

        auto load = kxLoadCaptureDlg::failedPreview(QStringLiteral("Camera 10.77.0.11"),
            QStringLiteral("/media/ssd/captures/bench-test-0042.cap"));
        load->move(0, format.frameGeometry().bottom() + 20);
        load->showDialog();
        return app.exec();
    }

    // --time-date: the camera's "Time And Date" dialog with a time server, and with the clock.
    if (QApplication::arguments().contains(QStringLiteral("--time-date"))) {
        TimeDateDLG with_server;
        with_server.set_time_zone(QStringLiteral("America/New_York"));
        with_server.set_ntp_server(QStringLiteral("ntp.example.net"));
        with_server.move(0, 0);
        with_server.show();
        TimeDateDLG with_clock;
        with_clock.set_time_zone(QStringLiteral("Europe/Berlin"));
        with_clock.set_ntp_server(QString());
        with_clock.set_camera_time(1781006400);
        with_clock.move(520, 0);
        with_clock.show();
        return app.exec();
    }

    // --long-record: the long-record underflow question, the recovery dialog while the camera
    // writes the buffers, the discard's dialog and the "Saving" dialog after de-arm and keep.
    if (QApplication::arguments().contains(QStringLiteral("--long-record"))) {
        KxZZLRUnderflowDlg question(3, QStringLiteral("SSD"), nullptr);
        question.move(0, 0);
        question.show();
        auto recovery = kxProgressDialog::CreateProgressDlg(QStringLiteral("Pyrel LR Saving"), QString(),
            kxProgressDialog::BUTTON_CANCEL, QStringLiteral("int main(int, char**)"));
        recovery->setStatusText(QStringLiteral("Completing partial recording, there are 2 capture buffers to process."));
        recovery->setProgressRange(0, 300);
        recovery->setProgressValue(140);
        recovery->showProgressBar(true);
        recovery->move(0, 260);
        recovery->showDialog();
        auto discarded = kxProgressDialog::CreateProgressDlg(QStringLiteral("Pyrel LR Discarded Partial Recording"),
            QStringLiteral("Camera Cam 1 been asked to delete any partial recordings."),
            kxProgressDialog::BUTTON_CANCEL, QStringLiteral("int main(int, char**)"));
        discarded->setCancelText(QStringLiteral("Ok"));
        discarded->showProgressBar(false);
        discarded->move(520, 260);
        discarded->showDialog();
        auto saving = kxProgressDialog::CreateProgressDlg(QStringLiteral("Pyrel LR Saving"),
            QStringLiteral("Completing partial recording, there is 1 capture buffer to process."),
            kxProgressDialog::BUTTON_CANCEL, QStringLiteral("int main(int, char**)"));
        saving->setProgressRange(0, 4);
        saving->setProgressValue(3);
        saving->setStatusIcon(QStyle::SP_MessageBoxInformation);
        saving->showStatusIcon(true);
        saving->move(520, 0);
        saving->showDialog();
        return app.exec();
    }

    GalleryWindow gallery;
    gallery.resize(940, 980);
    gallery.move(0, 0);
    gallery.show();

    auto progress = kxProgressDialog::CreateProgressDlg(QStringLiteral("Truncating recording"),
        QStringLiteral("Please wait while the camera frees its memory..."), kxProgressDialog::BUTTON_CANCEL,
        QStringLiteral("int main(int, char**)"), nullptr);
    progress->setProgressRange(0, 200);
    progress->setProgressValue(130);
    progress->move(950, 10);
    progress->showDialog();

    auto transfer = kxProgressDialog::CreateXferDlg(KX_PROGRESS::XFER_SAVING,
        QStringLiteral("Camera 10.77.0.11"), QStringLiteral("int main(int, char**)"), nullptr);
    transfer->setXferSrc(QStringLiteral("Camera memory, capture 0000042"));
    transfer->setXferDest(
        QStringLiteral("/home/operator/captures/2026-12-13/bench-test-of-the-new-lens/frames"));
    transfer->setXferTypeText(QStringLiteral("TIFF"));
    transfer->setStatusText(QStringLiteral("Saving frame 512 of 2000"));
    transfer->setProgressRange(0, 2000);
    transfer->setProgressValue(512);
    transfer->move(950, 260);
    transfer->showDialog();

    auto question = kxProgressDialog::CreateProgressDlg(QStringLiteral("Unsaved recording"),
        QStringLiteral("The camera holds a recording that was not saved. Save it first?"),
        kxProgressDialog::BUTTON_YES | kxProgressDialog::BUTTON_NO | kxProgressDialog::BUTTON_CANCEL,
        QStringLiteral("int main(int, char**)"), nullptr);
    question->showProgressBar(false);
    question->setStatusIcon(QStyle::SP_MessageBoxQuestion);
    question->showStatusIcon(true);
    question->move(950, 600);
    question->showDialog();

    // The reconnect count-down after a lost stream, two seconds in, held there for looking at it.
    CountdownDialog countdown(10,
        QStringLiteral("Error: The remote host closed the connection (10.77.0.12)\n\nPlease check your network "
                       "connection and ensure a WiFi antenna is connected to the camera if connecting to a wireless "
                       "network.\n\nAutomatically reconnecting in: "),
        nullptr);
    countdown.updateCountdown();
    countdown.updateCountdown();
    if (auto* timer = countdown.findChild<QTimer*>())
        timer->stop();
    countdown.move(950, 780);
    countdown.show();

    return app.exec();
}
