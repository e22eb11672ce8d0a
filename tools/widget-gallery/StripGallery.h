#pragma once

#include <QWidget>

// The camera window's status strip and action strip in several camera states, for looking at
// them (the gallery's --strips page).
class StripGallery : public QWidget {
    Q_OBJECT

public:
    explicit StripGallery(QWidget* parent = nullptr);
};
