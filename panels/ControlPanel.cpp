/*
 * Builds a dock whose splitter alternates header frames and pages, and passes the active camera
 * window on to the pages. A page is found through its place: its header is the splitter child just
 * before it, so the two must stay adjacent. Header clicks read the button's arrow to choose
 * between expanding and collapsing, and a checked lock keeps a page open. Changing camera
 * disconnects the pages first, then stores the new camera, then connects and refreshes them, once
 * its sensor is available.
 */
#include "ControlPanel.h"

#include "CameraMDI.h"
#include "Logger.h"
#include "PanelDisplay.h"
#include "PanelCapture.h"
#include "PanelHost.h"
#include "PanelRecControls.h"
#include "PanelLens.h"
#include "PanelRecSettings.h"
#include "SVPanelWidget.h"
#include "TouchScrollArea.h"
#include "ui_control_panel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>
#include <QToolButton>

// The order matters: pages go into the splitter first, then the splitter moves into the scroll
// area, and the handles are disabled last because each inserted page brings a handle of its own.
ControlPanel::ControlPanel(QWidget* parent)
    : QDockWidget(parent)
    , ui(std::make_unique<Ui::control_panel>())
{
    // Registers the resources before setupUi, so that the form can find them while it is being
    // built.
    Q_INIT_RESOURCE(panels);
    ui->setupUi(this);
    PanelHost* host = PanelHost::instance();
    const QList<QToolButton*> headers { ui->storage_activate, ui->recsettings_activate, ui->reccontrols_activate,
        ui->display_activate, ui->lens_activate };
    if (host && host->touch_enabled()) {
        for (QToolButton* button : headers)
            button->setStyleSheet(QStringLiteral("QToolButton {font-size: 16pt;}"));
    }

    for (int i = 0; i < ui->splitter->count(); ++i)
        ui->splitter->setCollapsible(i, false);
    for (QToolButton* lock : { ui->ss_lock, ui->rs_lock, ui->rc_lock, ui->ds_lock, ui->lc_lock })
        lock->hide();

    // The pages in the order of their headers; the pages of the other control panels join here as
    // they are built (until then their headers stay hidden).
    const QList<QFrame*> frames { ui->ss_frame, ui->rs_frame, ui->rc_frame, ui->ds_frame, ui->lc_frame };
    int width = 0;
    // The page numbers index the frames list, so its order must match the PAGE_ constants.
    for (int index = 0; index < PAGE_COUNT; ++index) {
        QWidget* page = nullptr;
        if (index == PAGE_CAPTURE)
            page = new PanelCapture(this);
        if (index == PAGE_RECORD_SETTINGS)
            page = new PanelRecSettings(this);
        if (index == PAGE_RECORD_CONTROLS)
            page = new PanelRecControls(this);
        if (index == PAGE_DISPLAY)
            page = new PanelDisplay(this);
        if (index == PAGE_LENS)
            page = new PanelLens(this);
        if (!page) {
            // The list index stays the page number.
            pages.append(Page { -1, nullptr });
            frames.at(index)->hide();
            continue;
        }
        // The header's index is looked up anew on each turn because every inserted page shifts the
        // later children. If the headers start at 0 to 4, the first page goes to 1, which moves
        // the second header to 2 and puts its page at 3.
        addPanel(page, ui->splitter->indexOf(frames.at(index)) + 1, width);
    }
    width_ = width;
    resize(width_, height());

    // The spacer takes the spare height, so the headers and pages are not stretched to fill the
    // dock.
    ui->splitter->setStretchFactor(ui->splitter->indexOf(ui->spacer), 1);

    scroll_area = new TouchScrollArea();
    scroll_area->setWidget(ui->splitter);
    scroll_area->setWidgetResizable(true);
    scroll_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(scroll_area);

    // Users cannot drag the boundaries between children; the pages' own expanding and collapsing
    // sets the heights.
    for (int i = 0; i < ui->splitter->count(); ++i) {
        if (QSplitterHandle* handle = ui->splitter->handle(i))
            handle->setEnabled(false);
    }

    for (QToolButton* button : headers)
        connect(button, &QToolButton::clicked, this, [this, button] { panelButtonClicked(button); });
    if (host) {
        if (QAction* close_all = host->action(QStringLiteral("action_close_all_panels")))
            connect(close_all, &QAction::triggered, this, &ControlPanel::closeAllPanelsTriggered);
    }
}

// Defined here because the header only forward-declares the form class, and unique_ptr needs the
// complete type to delete it.
ControlPanel::~ControlPanel() = default;

// Appends to the page list, so the order of calls decides the page numbers. The width is raised to
// the widest page so far, from which the constructor sizes the dock. A null page changes nothing
// and returns false.
bool ControlPanel::addPanel(QWidget* page, int index, int& width)
{
    if (!page) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "p_pane is nullptr!";
        return false;
    }
    pages.append(Page { index, page });
    ui->splitter->insertWidget(index, page);
    ui->splitter->setCollapsible(ui->splitter->indexOf(page), false);
    width = std::max(width, page->width());
    return true;
}

// Null both for a number out of range and for a page that was not created.
QWidget* ControlPanel::getPanel(int index) const
{
    if (index < 0 || index >= pages.size())
        return nullptr;
    return pages.at(index).page;
}

// An index out of range returns before anything is closed. Locked pages stay open beside the new
// one, since closeAllPanels passes over them.
void ControlPanel::openPanel(int index)
{
    if (index < 0 || index >= pages.size())
        return;
    closeAllPanels();
    if (auto* page = qobject_cast<SVPanelWidget*>(pages.at(index).page))
        page->expand_panel();
}

// The splitter also holds pages and the spacer, so a header is recognised by an object name ending
// in "_frame"; renaming a header in the form would break the lookup. Negative indexes, as come
// from a page that is not in the splitter, give null.
QFrame* ControlPanel::header_frame_at(int splitter_index) const
{
    if (splitter_index < 0 || splitter_index >= ui->splitter->count())
        return nullptr;
    auto* frame = qobject_cast<QFrame*>(ui->splitter->widget(splitter_index));
    if (!frame || !frame->objectName().endsWith(QLatin1StringView("_frame")))
        return nullptr;
    return frame;
}

// The lock is told from the activate button only by being checkable, so a header needs exactly one
// direct child button of each kind for this and button_of to work.
QToolButton* ControlPanel::lock_of(QFrame* header) const
{
    if (!header)
        return nullptr;
    for (QToolButton* button : header->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->isCheckable())
            return button;
    }
    return nullptr;
}

QToolButton* ControlPanel::button_of(QFrame* header) const
{
    if (!header)
        return nullptr;
    for (QToolButton* button : header->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (!button->isCheckable())
            return button;
    }
    return nullptr;
}

int ControlPanel::splitter_index_of(QWidget* page) const
{
    return ui->splitter->indexOf(page);
}

QToolButton* ControlPanel::header_button(int index) const
{
    const QList<QToolButton*> buttons { ui->storage_activate, ui->recsettings_activate, ui->reccontrols_activate,
        ui->display_activate, ui->lens_activate };
    return index >= 0 && index < buttons.size() ? buttons.at(index) : nullptr;
}

QToolButton* ControlPanel::lock_button(int index) const
{
    const QList<QToolButton*> locks { ui->ss_lock, ui->rs_lock, ui->rc_lock, ui->ds_lock, ui->lc_lock };
    return index >= 0 && index < locks.size() ? locks.at(index) : nullptr;
}

// Collapses the unlocked pages and hides their locks. Positions are asked of the splitter each
// time, not taken from the stored index.
void ControlPanel::closeAllPanels()
{
    for (const Page& entry : std::as_const(pages)) {
        if (!entry.page)
            continue;
        const int header_index = splitter_index_of(entry.page) - 1;
        if (header_index < 0) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Invalid frame index!";
            return;
        }
        QToolButton* lock = lock_of(header_frame_at(header_index));
        if (lock && !lock->isChecked()) {
            if (auto* page = qobject_cast<SVPanelWidget*>(entry.page))
                page->collapse_panel();
            lock->hide();
        }
    }
}

void ControlPanel::closeAllPanelsTriggered()
{
    closeAllPanels();
}

// Hides every other visible, unlocked page when source changes size. Pages also count as invisible
// while the dock itself is hidden, so nothing is closed then.
void ControlPanel::childResized(QWidget* source)
{
    for (const Page& entry : std::as_const(pages)) {
        auto* page = qobject_cast<SVPanelWidget*>(entry.page);
        if (!page || page == source || !page->isVisible())
            continue;
        const int header_index = splitter_index_of(page) - 1;
        if (header_index < 0) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Invalid frame index!";
            return;
        }
        QToolButton* lock = lock_of(header_frame_at(header_index));
        if (lock && !lock->isChecked()) {
            page->toggle_visibility(false);
            lock->hide();
        }
    }
}

// Disabling the header frame also disables the buttons inside it, so the page can be neither
// opened nor locked by hand.
void ControlPanel::panelButtonEnable(QWidget* page, bool enable)
{
    QFrame* header = header_frame_at(splitter_index_of(page) - 1);
    if (!header) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Frame isn't the selected child!";
        return;
    }
    header->setEnabled(enable);
}

// The arrow is more than decoration: panelButtonClicked takes a down arrow to mean that the page
// is open, so it must be kept in step with the page's state.
void ControlPanel::setPanelArrow(QWidget* page, Qt::ArrowType arrow)
{
    if (QToolButton* button = button_of(header_frame_at(splitter_index_of(page) - 1)))
        button->setArrowType(arrow);
}

void ControlPanel::disconnectPanels()
{
    for (const Page& entry : std::as_const(pages)) {
        if (auto* page = qobject_cast<SVPanelWidget*>(entry.page))
            page->camera_disconnect();
    }
    camera = nullptr;
}

// A window that holds no camera gives a null next, which unbinds the pages from a bound camera.
// Activating the same camera again skips the disconnect but still refreshes the pages.
void ControlPanel::newActiveCamera(QMdiSubWindow* window)
{
    if (window) {
        CameraMDI* next = qobject_cast<CameraMDI*>(window->widget());
        // Also after the former window was deleted (the pointer is null then, the pages still bound).
        if (camera != next)
            disconnectPanels();
        // Must follow disconnectPanels, which clears the camera pointer and would otherwise wipe
        // out the new one.
        camera = next;
        if (camera) {
            update_title();
            updatePanels();
            return;
        }
    } else {
        disconnectPanels();
    }
    update_title();
}

void ControlPanel::update_title()
{
    if (camera)
        setWindowTitle(tr("Control Panel - ") + camera->get_window_title());
    else
        setWindowTitle(tr("Control Panel - No Camera"));
}

void ControlPanel::updatePanels()
{
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera pointer.";
        return;
    }
    if (!camera->get_sensor()) {
        // Tries again every 250 ms until the sensor exists. Each run reads the camera pointer
        // afresh, so after a switch it serves the new camera, and it ends when there is none.
        QTimer::singleShot(250, this, &ControlPanel::updatePanels);
        return;
    }
    for (const Page& entry : std::as_const(pages)) {
        auto* page = qobject_cast<SVPanelWidget*>(entry.page);
        if (!page || !camera->get_camera_info() || camera->get_camera_info()->offline)
            continue;
        // The page is bound to the address before it is refreshed. Pages are passed over while the
        // camera has no info or is offline.
        page->camera_connect(camera->get_ip_addr());
        page->update_panel();
    }
}

// Finds the page as the splitter child right after the clicked button's parent frame. A click on
// an open, locked page does nothing; opening a page here closes no other one by itself.
void ControlPanel::panelButtonClicked(QWidget* source_button)
{
    auto* button = qobject_cast<QToolButton*>(source_button);
    if (!button) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "p_button is nullptr!";
        return;
    }
    auto* header = qobject_cast<QFrame*>(button->parentWidget());
    const int header_index = header ? ui->splitter->indexOf(header) : -1;
    auto* page = header_index >= 0 && header_index + 1 < ui->splitter->count()
        ? qobject_cast<SVPanelWidget*>(ui->splitter->widget(header_index + 1))
        : nullptr;
    if (!page) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "p_panel is null";
        return;
    }
    QToolButton* lock = lock_of(header);
    if (!lock) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Lock button isn't the selected child!";
        return;
    }
    if (button->arrowType() == Qt::DownArrow) {
        if (lock->isChecked())
            return;
        page->collapse_panel();
        lock->hide();
    } else {
        page->expand_panel();
        lock->show();
    }
}

void ControlPanel::doDock()
{
    setFloating(false);
}

void ControlPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The form's title names no camera.
        update_title();
    }
    QDockWidget::changeEvent(event);
}

// Offers docking only while floating. When docked, the event returns still accepted, so it does
// not go on to the parent widget.
void ControlPanel::contextMenuEvent(QContextMenuEvent* event)
{
    if (!isFloating())
        return;
    QMenu menu(this);
    menu.addAction(tr("Dock"), this, &ControlPanel::doDock);
    menu.exec(event->globalPos());
}

#include "moc_ControlPanel.cpp"
