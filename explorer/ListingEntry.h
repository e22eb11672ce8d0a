#pragma once

// The listing of one folder of the camera's media as the explorer keeps it: the root rows, the
// file-entry record and the plain-name rule for names that come from the camera. GUI-free.

#include <QString>

class QTreeWidgetItem;

namespace CAM_EXPLORE {

// The root rows of the explorer's tree.
enum ROW { ROW_STILL = 0, ROW_STACK = 1, ROW_VIDEO = 2, ROW_CAPTURE = 3 };

// One file entry of a listing: the listing's texts and the tree item that shows it (owned by the
// tree).
struct FILE_INFO {
    QString name;
    QString time_stamp;
    QString size;
    QString width;
    QString height;
    QString frame_count;
    QString metafile_count;
    QString codec;
    QString fps;
    QString bit_mode;
    QString raw;
    QString start_frame;
    QString end_frame;
    QString comment;
    QString incomplete;
    QString start_cap;
    QString end_cap;
    QTreeWidgetItem* item = nullptr;
};

// A name from the camera is a plain name: not empty, not "." or "..", no '/', '\\' or NUL.
bool isPlainName(const QString& name);

} // namespace CAM_EXPLORE
