#pragma once

// The control-panel dock on the left of the main window: the five control pages of the camera shown
// in the active window, one under another, each below a header bar. Opening one page closes every
// other page that is not locked open. The dock follows the main window's active window and binds
// its pages to that camera (never to two cameras at once).
//
// Pages: 0 capture settings, 1 record settings, 2 record controls, 3 display settings, 4 lens
// control. A page that does not exist yet is null (getPanel) and its header is hidden.

#include <QDockWidget>
#include <QList>
#include <QPointer>

#include <cstdint>
#include <memory>

#include "CameraMDI.h"
class QFrame;
class QMdiSubWindow;
class QSplitter;
class QToolButton;
class TouchScrollArea;

namespace Ui {
class control_panel;
}

class ControlPanel : public QDockWidget {
    Q_OBJECT

public:
    static constexpr int PAGE_CAPTURE = 0;
    static constexpr int PAGE_RECORD_SETTINGS = 1;
    static constexpr int PAGE_RECORD_CONTROLS = 2;
    static constexpr int PAGE_DISPLAY = 3;
    static constexpr int PAGE_LENS = 4;
    static constexpr int PAGE_COUNT = 5;

    explicit ControlPanel(QWidget* parent);
    ~ControlPanel() override;

    bool addPanel(QWidget* page, int index, int& width);
    QWidget* getPanel(int index) const;
    void openPanel(int index);
    void closeAllPanels();
    void childResized(QWidget* page);
    void panelButtonEnable(QWidget* page, bool enable);
    void disconnectPanels();
    void setPanelArrow(QWidget* page, Qt::ArrowType arrow);

    // The camera window the pages are bound to; null when none.
    CameraMDI* current_camera() const { return camera; }
    int dock_width() const { return width_; }
    // The header button and lock button of a page (by page number); null when unknown.
    QToolButton* header_button(int index) const;
    QToolButton* lock_button(int index) const;

public slots:
    void updatePanels();
    void closeAllPanelsTriggered();
    void doDock();
    void newActiveCamera(QMdiSubWindow* window);
    void panelButtonClicked(QWidget* source_button);

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Page {
        int splitter_index;
        QWidget* page;
    };
    // The header frame at a splitter index; null when that child is no header frame.
    QFrame* header_frame_at(int splitter_index) const;
    QToolButton* lock_of(QFrame* header) const;
    QToolButton* button_of(QFrame* header) const;
    int splitter_index_of(QWidget* page) const;
    // "Control Panel - <the bound camera>", or "... - No Camera", in the current language.
    void update_title();

    std::unique_ptr<Ui::control_panel> ui;
    QList<Page> pages;
    TouchScrollArea* scroll_area = nullptr;
    QPointer<CameraMDI> camera;
    int width_ = 0;
};
