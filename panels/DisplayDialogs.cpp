/*
 * Keeps one process-wide set of replaceable dialog hooks, which the setters fill and the getters
 * and colour chooser read. Installing again replaces the former hook.
 */
#include "DisplayDialogs.h"

#include <QColorDialog>

namespace {

struct Hooks {
    DISPLAY_DIALOGS::CurveDialogFactory curve;
    DISPLAY_DIALOGS::WhiteBalanceDialogFactory white_balance;
    DISPLAY_DIALOGS::ColorChooser color;
};

// The local static is built on first use, so a hook can be installed even during static
// initialisation.
Hooks& hooks()
{
    static Hooks installed;
    return installed;
}

}  // namespace

namespace DISPLAY_DIALOGS {

void set_curve_dialog_factory(CurveDialogFactory factory)
{
    hooks().curve = std::move(factory);
}

void set_white_balance_dialog_factory(WhiteBalanceDialogFactory factory)
{
    hooks().white_balance = std::move(factory);
}

void set_color_chooser(ColorChooser chooser)
{
    hooks().color = std::move(chooser);
}

const CurveDialogFactory& curve_dialog_factory()
{
    return hooks().curve;
}

const WhiteBalanceDialogFactory& white_balance_dialog_factory()
{
    return hooks().white_balance;
}

QColor choose_color(const QColor& initial, QWidget* parent, const QString& title)
{
    // An empty chooser falls back to Qt's own colour dialog.
    if (hooks().color)
        return hooks().color(initial, parent, title);
    return QColorDialog::getColor(initial, parent, title);
}

}  // namespace DISPLAY_DIALOGS
