// The information overlay in the application settings: one group "Overlay.<index>" per overlay,
// below the view's group "Overlays".
#include "kxOverlay.h"

#include <QAction>
#include <QPixmap>
#include <QSettings>
#include <QVariant>

namespace {

// Writes one overlay's look, place and chosen items to its numbered settings group and reads them
// back. Both directions share the group name and the key names, so a key changed on one side must
// change on the other. Colours are split into an opaque RGB value and a separate alpha. Loading
// fills the fields first and only then moves the overlay, drops its old texts and asks for an
// update.
QString group_name(int index)
{
    return QStringLiteral("Overlay.%1").arg(index);
}

// A colour as 0xAARRGGBB with the alpha forced to 255; the alpha is stored on its own.
uint opaque_rgb(const QColor& color)
{
    return color.rgb() | 0xFF000000u;
}

QColor read_color(QSettings* settings, const QString& key, const QString& alpha_key)
{
    // A missing colour key reads as 0 and a missing alpha as 255, so an absent colour becomes
    // opaque black.
    QColor color = QColor::fromRgb(settings->value(key).toUInt() | 0xFF000000u);
    color.setAlpha(settings->value(alpha_key, 255).toInt());
    return color;
}

} // namespace

void kxOverlay::save_settings(QSettings* settings, int index) const
{
    settings->beginGroup(group_name(index));
    settings->setValue(QStringLiteral("pinned"), pinned);
    settings->setValue(QStringLiteral("pin_to_top_border"), pin_to_top_border);
    settings->setValue(QStringLiteral("location"), location);
    settings->setValue(QStringLiteral("height"), height);
    settings->setValue(QStringLiteral("width"), width);
    settings->setValue(QStringLiteral("drawing_height"), drawing_height);
    settings->setValue(QStringLiteral("drawing_width"), drawing_width);
    settings->setValue(QStringLiteral("overlay_color"), opaque_rgb(background_color));
    settings->setValue(QStringLiteral("overlay_color_alpha"), background_color.alpha());
    settings->setValue(QStringLiteral("text_color"), opaque_rgb(text_color));
    settings->setValue(QStringLiteral("text_color_alpha"), text_color.alpha());
    settings->setValue(QStringLiteral("item_font"), item_font.toString());
    // Only whether there is an outline is stored; load_settings rebuilds the pen itself.
    settings->setValue(QStringLiteral("outline_pen"), outline_pen.style() != Qt::NoPen);
    // The ids go out as a list of variants in their chosen order, which is also the order in which
    // update_items builds the texts.
    QVariantList ids;
    for (int id : item_ids)
        ids.append(id);
    settings->setValue(QStringLiteral("overlay_item"), ids);
    settings->setValue(QStringLiteral("user_ftime_text"), user_ftime_text);
    settings->setValue(QStringLiteral("user_text"), user_text);
    settings->setValue(QStringLiteral("overlay_back_image"), back_image);
    settings->endGroup();
}

void kxOverlay::load_settings(QSettings* settings, int index)
{
    settings->beginGroup(group_name(index));
    pinned = settings->value(QStringLiteral("pinned"), false).toBool();
    pin_to_top_border = settings->value(QStringLiteral("pin_to_top_border"), true).toBool();
    location = settings->value(QStringLiteral("location")).toPointF();
    height = settings->value(QStringLiteral("height")).toDouble();
    width = settings->value(QStringLiteral("width")).toDouble();
    drawing_height = settings->value(QStringLiteral("drawing_height")).toDouble();
    drawing_width = settings->value(QStringLiteral("drawing_width")).toDouble();
    background_color = read_color(settings, QStringLiteral("overlay_color"), QStringLiteral("overlay_color_alpha"));
    text_color = read_color(settings, QStringLiteral("text_color"), QStringLiteral("text_color_alpha"));
    const QString font = settings->value(QStringLiteral("item_font")).toString();
    // Parsed into a separate font, so a missing or unreadable entry leaves item_font as it was.
    QFont chosen;
    if (!font.isEmpty() && chosen.fromString(font))
        item_font = chosen;
    // Width 0 makes a cosmetic pen, drawn one pixel wide at any zoom.
    outline_pen = settings->value(QStringLiteral("outline_pen"), false).toBool() ? QPen(QBrush(Qt::black), 0) : QPen(Qt::NoPen);
    // Keeps the menu's tick in step with the loaded pen. The actions must exist before settings
    // are loaded, since the result is used without a null check.
    action("action_item_outline")->setChecked(outline_pen.style() != Qt::NoPen);
    for (const QVariant& id : settings->value(QStringLiteral("overlay_item")).toList())
        item_ids.append(id.toInt());
    user_ftime_text = settings->value(QStringLiteral("user_ftime_text")).toString();
    // Falls back to the reference frame, which must therefore be set before loading: with
    // reference_frame 12 the text becomes "12", and item 16 then uses it as its offset from the
    // trigger.
    if (user_ftime_text.isEmpty())
        user_ftime_text = QString::number(reference_frame);
    user_text = settings->value(QStringLiteral("user_text")).toString();
    const QVariant picture = settings->value(QStringLiteral("overlay_back_image"));
    if (picture.typeId() == QMetaType::QPixmap)
        back_image = picture.value<QPixmap>();
    else
        back_image = picture.isValid() ? picture.value<QPixmap>() : QPixmap();
    settings->endGroup();
    setPos(location);
    // The existing texts were made with the old font, colour and items. Dropping them makes the
    // next update_items rebuild them, and as this call also emits need_update, it has to follow
    // the loading of the fields.
    clear_items();
    // Removing the picture is offered only when one was loaded.
    action("action_delete_image")->setEnabled(!back_image.isNull());
}
