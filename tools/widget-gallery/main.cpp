// The widget gallery: shows every reusable widget in its states, with the progress dialog in both
// of its shapes and the reconnect count-down beside the main window; with --strips, the camera window's strips; with --review,
// the review strip; with --time-date, the camera's date dialog with and without a time server.

#include "GalleryWindow.h"
#include "ReviewGallery.h"
#include "StripGallery.h"
#include "CountdownDialog.h"
#include "TimeDateDLG.h"
#include "kxProgressDialog.h"

#include <QApplication>
#include <QStyle>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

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
