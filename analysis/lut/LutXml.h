#pragma once

// The LUT XML vocabulary of LUT files and of the camera's LUT listing:
//   <lut_listing lut_count="N"><active_lut id="A"/>
//     <lut_info id="S"><description/><lut_data_type/><knots><knot>x:y</knot>...</knots>
//       [<green_knots><green_knot/>...</green_knots><blue_knots><blue_knot/>...</blue_knots>]
//   </lut_info>...</lut_listing>
// Readers take the first child element of a name, so sibling order does not matter. GUI-free.

#include "LutSplineRecord.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

class QIODevice;

namespace LUT_XML {

// The largest LUT document read: a listing of five slots is a few kilobytes, so this holds any
// camera's listing and any LUT file with room to spare (the camera's listing download has the
// same cap).
inline constexpr qint64 kMaxDocumentBytes = 1024 * 1024;
// The deepest element nesting read: the vocabulary needs four levels (lut_listing, lut_info,
// knots, knot), five when a wrapper holds lut_listing.
inline constexpr int kMaxDepth = 8;

// The curve's domain: a 10-bit input and an 8-bit output.
inline constexpr int kKnotMaxX = 1023;
inline constexpr int kKnotMaxY = 255;

// "x:y" as two decimal integers; a part that is not an integer (or is missing) counts as 0 and
// further parts are ignored.
QPoint parse_knot(const QString& text);

// Writes a LUT file of one record: lut_count 1, active_lut activeId, and the record's lut_info
// (green and blue lists only for type LUT_RGB) when record is given. Indented by 4.
void write_document(QIODevice* device, int activeId, const LUT_SPLINE_RECORD* record);

// A parsed element: its attributes, its own text and its child elements.
struct Element {
    QString name;
    QHash<QString, QString> attributes;
    QString text;
    QList<Element> children;

    Element() = default;
    Element(const Element&) = default;
    Element(Element&&) noexcept = default;
    Element& operator=(const Element&) = default;
    Element& operator=(Element&&) noexcept = default;
    // Takes the subtree apart level by level on the heap: no recursion, whatever the depth.
    ~Element();

    // The first child of that name; null when none.
    const Element* child(const QString& childName) const;
    QList<const Element*> children_named(const QString& childName) const;
};

// The document's root element; nothing (with the reader's error text) for text that is not
// well-formed XML, a document over kMaxDocumentBytes, or elements nested deeper than kMaxDepth.
// *logged gets the failure in words that stay English (the kind of error, its line and column),
// for the log: *error is Qt's own text, in the interface language.
std::optional<Element> parse(const QByteArray& data, QString* error, QString* logged = nullptr);

// The knots of the first `list` child of lut_info, one per `item` child in document order. A knot
// outside the curve's domain (x 0..kKnotMaxX, y 0..kKnotMaxY) is moved onto its edge and counted
// in *clamped (when given).
QVector<QPoint> read_knots(const Element& lutInfo, const QString& list, const QString& item, int* clamped = nullptr);

// An integer attribute or text: 0 when missing or not an integer.
int to_int(const QString& text, bool* ok = nullptr);

// The camera's listing: its records and the slot it reports active (0 when missing, 0 or not an
// integer). threeCurves reads green and blue and makes every record LUT_RGB; otherwise the
// records keep the listing's type (above 2: LUT_VARDO).
struct Listing {
    int active = 0;
    QList<LUT_SPLINE_RECORD> records;
    int clamped = 0; // knots moved onto the curve's domain (each also logged)
};
Listing read_listing(const Element& root, bool threeCurves);

}  // namespace LUT_XML
