// The small-size look given to input and frame widgets when they are first polished.

#include "NativeLookingApp.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

// The widgets are never shown, so the test calls apply_small_size() itself on a fresh widget for
// each row. A label that already has the mini or normal size must keep it and not gain the small
// one.
TEST(NativeLookingApp, SmallSizeForTheListedKindsOnly)
{
    struct Row {
        const char* name;
        std::function<QWidget*()> make;
        Qt::WidgetAttribute preset;  // Qt::WA_WState_Created stands for none
        bool small_after;
        bool preset_kept;
    };
    const Row rows[] = {
        {"label", [] { return new QLabel; }, Qt::WA_WState_Created, true, false},
        {"check box", [] { return new QCheckBox; }, Qt::WA_WState_Created, true, false},
        {"item view", [] { return new QTreeView; }, Qt::WA_WState_Created, true, false},
        {"scroll area is a frame", [] { return new QScrollArea; }, Qt::WA_WState_Created, true, false},
        {"push button untouched", [] { return new QPushButton; }, Qt::WA_WState_Created, false, false},
        {"slider untouched", [] { return new QSlider; }, Qt::WA_WState_Created, false, false},
        {"label keeps mini size", [] { return new QLabel; }, Qt::WA_MacMiniSize, false, true},
        {"label keeps normal size", [] { return new QLabel; }, Qt::WA_MacNormalSize, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row owns its widget for one pass, so no attribute carries over to the next row.
        std::unique_ptr<QWidget> widget(row.make());
        if (row.preset != Qt::WA_WState_Created)
            widget->setAttribute(row.preset);
        NativeLookingApp::apply_small_size(widget.get());
        EXPECT_EQ(widget->testAttribute(Qt::WA_MacSmallSize), row.small_after);
        if (row.preset_kept) {
            EXPECT_TRUE(widget->testAttribute(row.preset));
        }
    }
}

}  // namespace
