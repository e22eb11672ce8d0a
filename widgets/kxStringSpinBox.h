#pragma once

// A spin box whose values 0..n-1 show the strings of a list (signal names in the review controls).

#include <QSpinBox>
#include <QStringList>

class kxStringSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit kxStringSpinBox(QWidget* parent = nullptr);

    void setStrings(const QStringList& new_strings);
    const QStringList& getStrings() const { return strings; }

    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

signals:
    void value_changed();

private:
    QStringList strings;
};
