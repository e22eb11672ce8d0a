#pragma once

// A stand-in for the main window in the dock tests: hands out a hub, records the rows the dock asks
// to open and pretends camera windows are open for chosen addresses.

#include "CameraDock.h"
#include "CameraDockHost.h"
#include "KX_comm.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <map>
#include <vector>

class FakeDockHost : public CameraDockHost {
public:
    FakeDockHost() { install(this); }
    ~FakeDockHost() override { install(nullptr); }
    FakeDockHost(const FakeDockHost&) = delete;
    FakeDockHost& operator=(const FakeDockHost&) = delete;

    KX_comm* comm() const override { return hub; }
    void reset_comm() override { ++resets; }
    void show_status_message(const QString& text, int) override { status = text; }
    QMdiSubWindow* find_camera_window(uint32_t ip_addr) const override
    {
        const auto it = windows.find(ip_addr);
        return it == windows.end() ? nullptr : it->second.data();
    }
    QString camera_window_name(QMdiSubWindow* window) const override
    {
        return window ? window->windowTitle() : QString();
    }
    void connect_to_camera(int row_index) override { opened_rows.push_back(row_index); }
    bool is_local_mode() const override { return false; }
    QWidget* message_parent() const override { return nullptr; }
    void bind(CameraDock& dock) override { bound = &dock; }

    // Pretends a camera window shows ip (the sub-window lives in a hidden MDI area).
    void open_window(uint32_t ip)
    {
        auto* window = area.addSubWindow(new QWidget);
        window->setWindowTitle(QStringLiteral("Camera window"));
        windows[ip] = window;
    }

    KX_comm* hub = nullptr;
    int resets = 0;
    QString status;
    std::vector<int> opened_rows;
    CameraDock* bound = nullptr;
    std::map<uint32_t, QPointer<QMdiSubWindow>> windows;
    QMdiArea area;
};
