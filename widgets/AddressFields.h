#pragma once

// The common part of the address editors (IPCtrl, MacCtrl): a row of borderless, centred,
// fixed-pitch octet fields with separator labels, behaving like one text box. A complete octet moves
// on to the next field; Backspace and the arrow keys move between fields. A subclass gives the
// layout (Format), decides when an octet is complete and may take extra keys first. GUI thread only.

#include <QFrame>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;

class AddressFields : public QFrame {
    Q_OBJECT

public:
    QLineEdit* field(int index) const { return fields.at(static_cast<size_t>(index)); }

    // Wide enough for every field's widest octet in the fields' font, whatever that font is.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void signalTextChanged(QLineEdit* pEdit);

public slots:
    // Moves on to the next field when the edited octet is complete.
    void slotTextChanged(QLineEdit* pEdit);

protected:
    struct Format {
        int field_count;
        QString separator;     // label text between two fields
        QString pattern;       // validator of one octet
        int maximum_width_px;  // usual widest, raised when a whole address needs more
        int octet_chars;       // characters of the widest octet
    };

    AddressFields(const Format& format, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Whether the octet being typed into a field is whole, so that the focus moves on.
    virtual bool isComplete(const QLineEdit* field) const = 0;
    // A key pressed in field index, seen before the common handling; true when it is fully handled.
    virtual bool handleKey(int index, int key) = 0;

    int fieldCount() const { return static_cast<int>(fields.size()); }
    // Focus into a field with the cursor at 0 and its whole text selected.
    static void enterSelected(QLineEdit* field);
    // Focus into a field with the cursor at the end of its text.
    static void enterAtEnd(QLineEdit* field);

private:
    int indexOf(const QObject* watched) const;
    // The width that shows every field's widest octet and every separator unclipped.
    int contentsWidth() const;
    // The maximum width: the format's, or the contents' width when that is more.
    void fitMaximumWidth();

    std::vector<QLineEdit*> fields;
    std::vector<QLabel*> separators;
    int usual_maximum_width_px = 0;
    int octet_chars = 0;
};
