#pragma once

// Shared by the playback window tests: a private settings store, the fixture recordings written
// once per run by tools/media-image/make_playback.py, a main window per test, and helpers for
// modal dialogs and message boxes.

#include "CameraReview.h"
#include "CameraVideo.h"
#include "MainWindow.h"
#include "PlaybackMDI.h"
#include "SelectItemDlg.h"
#include "SelectItemDlgForm.h"
#include "kxOverlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace playback_test {

// The fixture folder, written once per run.
inline QString& fixture_root()
{
    static QString root;
    return root;
}

class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(settings_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
        QCoreApplication::setOrganizationName(QStringLiteral("Tervik"));
        QCoreApplication::setApplicationName(QStringLiteral("Selvane"));
        ASSERT_TRUE(files_.isValid());
        const QString shared = qEnvironmentVariable("SELVANE_PLAYBACK_FIXTURES");
        if (!shared.isEmpty()) {
            fixture_root() = shared;
            return;
        }
        fixture_root() = files_.path() + QStringLiteral("/rec");
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(SELVANE_MAKE_PLAYBACK), fixture_root(), QStringLiteral(SELVANE_AVI_WRITER)});
        ASSERT_TRUE(p.waitForFinished(180000)) << "make_playback.py did not finish";
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

private:
    QTemporaryDir settings_;
    QTemporaryDir files_;
};

inline QString fixture(const char* name)
{
    return fixture_root() + QLatin1Char('/') + QString::fromLatin1(name);
}

// A main window of the test's own; the settings start empty.
struct Window {
    Window()
    {
        QSettings().clear();
        window = new MainWindow(nullptr);
        window->resize(1000, 700);
        // The camera list finds no network adapter here and says so in a modal box a few seconds
        // after start: that box is closed as soon as it shows.
        no_adapter.setInterval(50);
        QObject::connect(&no_adapter, &QTimer::timeout, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->windowTitle() == QLatin1String("Find Cameras"))
                box->reject();
        });
        no_adapter.start();
    }
    ~Window()
    {
        if (window) {
            for (QMessageBox* box : window->findChildren<QMessageBox*>())
                delete box;
            delete window.data();
        }
    }
    MainWindow* operator->() const { return window.data(); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    QList<PlaybackMDI*> playbacks() const
    {
        QList<PlaybackMDI*> list;
        for (QMdiSubWindow* sub : window->mdi_area()->subWindowList(QMdiArea::CreationOrder))
            if (auto* p = qobject_cast<PlaybackMDI*>(sub->widget()))
                list << p;
        return list;
    }
    PlaybackMDI* last() const { return playbacks().isEmpty() ? nullptr : playbacks().last(); }
    // The texts of the message boxes the main window shows, which are closed.
    QStringList take_boxes() const
    {
        QCoreApplication::processEvents();
        QStringList texts;
        for (QMessageBox* box : window->findChildren<QMessageBox*>()) {
            texts << box->text();
            delete box;
        }
        return texts;
    }
    QPointer<MainWindow> window;
    QTimer no_adapter;
};

// Gives w the keyboard focus as the operator's click would.
inline void focus(QWidget* w)
{
    QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(w, &event);
}

// Runs handle on the next modal widget that opens (within 20 s) from the event loop.
inline void on_next_modal(std::function<void(QWidget*)> handle)
{
    auto* timer = new QTimer;
    auto deadline = std::make_shared<QDeadlineTimer>(20000);
    QObject::connect(timer, &QTimer::timeout, [timer, handle, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && !deadline->hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (modal)
            handle(modal);
    });
    timer->start(10);
}

// The frame number in the bit row of a shown or saved fixture frame (rows 0-15, 8 pixels a bit).
inline int frame_number(const QImage& image)
{
    if (image.width() < 128 || image.height() < 64)
        return -1;
    int n = 0;
    for (int k = 0; k < 16; ++k)
        n = (n << 1) | (qGray(image.pixel(8 * k + 4, 8)) > 127 ? 1 : 0);
    return n;
}

inline int grey_level(const QImage& image)
{
    return qGray(image.pixel(64, 40));
}

inline int fixture_grey(int n)
{
    return 16 + (n * 7) % 224;
}

inline int shown_frame(PlaybackMDI* w)
{
    QPixmap pixmap;
    w->videoPlayer()->get_pixmap(pixmap);
    return frame_number(pixmap.toImage());
}

template <typename F>
bool wait_for(F condition, int ms = 30000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Adds an information overlay with the named items to the window's view through "Add Overlay",
// answering the item chooser; the new overlay, or null.
inline kxOverlay* add_overlay(PlaybackMDI* w, const QStringList& names)
{
    auto& hooks = kxOverlay::dialog_hooks();
    const auto saved = hooks.chooser;
    hooks.chooser = [names](SelectItemDlg& dialog) {
        Ui::SelectItemDlg& ui = dialog.form();
        ui.avail_items_list->clearSelection();
        for (const QString& name : names)
            for (QListWidgetItem* item : ui.avail_items_list->findItems(name, Qt::MatchExactly))
                item->setSelected(true);
        dialog.do_add();
        dialog.accept();
        return int(QDialog::Accepted);
    };
    const qsizetype before = w->videoPlayer()->get_overlays().size();
    w->videoPlayer()->action_overlay->trigger();
    hooks.chooser = saved;
    QCoreApplication::processEvents();
    const QList<kxOverlay*>& overlays = w->videoPlayer()->get_overlays();
    return overlays.size() > before ? overlays.last() : nullptr;
}

} // namespace playback_test
