/*
 * Lets a spin box step through a list of strings: the value is an index into the list, and
 * textFromValue and valueFromText translate between the two. Typed text is judged by validate, and
 * fixup completes an unfinished one to a full entry.
 */
#include "kxStringSpinBox.h"

#include "Logger.h"

#include <QLineEdit>

kxStringSpinBox::kxStringSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(0, 0);
    connect(this, &QSpinBox::valueChanged, this, &kxStringSpinBox::value_changed);
}

void kxStringSpinBox::setStrings(const QStringList& new_strings)
{
    strings = new_strings;
    if (strings.isEmpty()) {
        setRange(0, 0);
    } else {
        setRange(0, static_cast<int>(strings.size()) - 1);
        setValue(0);
    }
    // The text of an unchanged value may have changed with the list.
    lineEdit()->setText(textFromValue(value()));
}

QString kxStringSpinBox::textFromValue(int value) const
{
    if (strings.isEmpty())
        return QString();
    if (value >= 0 && value < strings.size())
        return strings.at(value);
    KX_LOG_WARN() << "virtual QString kxStringSpinBox::textFromValue(int) const"
                  << "Sanity check failed!";
    return QString();
}

int kxStringSpinBox::valueFromText(const QString& text) const
{
    // Gives -1 for text that is not in the list, which lies below any range set here.
    return static_cast<int>(strings.indexOf(text));
}

QValidator::State kxStringSpinBox::validate(QString& text, int& pos) const
{
    Q_UNUSED(pos);
    if (strings.contains(text, Qt::CaseSensitive))
        return QValidator::Acceptable;
    if (text.isEmpty())
        return QValidator::Intermediate;
    for (const QString& s : strings) {
        // Text that begins an entry, in upper or lower case, may be typed on.
        if (s.startsWith(text, Qt::CaseInsensitive))
            return QValidator::Intermediate;
    }
    return QValidator::Invalid;
}

void kxStringSpinBox::fixup(QString& text) const
{
    text = text.simplified();
    if (text.isEmpty())
        return;
    for (const QString& s : strings) {
        // The first match in list order wins: with Auto and Autumn, "aut" becomes Auto.
        if (s.startsWith(text, Qt::CaseInsensitive)) {
            text = s;
            return;
        }
    }
}

#include "moc_kxStringSpinBox.cpp"
