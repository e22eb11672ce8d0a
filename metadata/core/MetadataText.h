#pragma once

// The metadata text file: an INI-style text of the groups Image, Camera, Record, Normalization and
// Export, one "key=value" line per key, written beside every saved capture.
//
// Read by our own small reader rather than by a settings class: values are free text (comments,
// camera names) and stay exactly the texts written, with no quoting, escapes, lists or "@" forms.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace METADATA {

// Group name -> (key -> value). Values read from a file are QStrings; the export setters store
// numbers, which are written in decimal.
using MetadataGroups = QMap<QString, QVariantMap>;

// The five groups, in the order they are written.
const QStringList& metadataGroupNames();

// Parses the text: UTF-8 (a byte-order mark at the start skipped), lines ending at LF with a CR
// before it dropped, each line trimmed; empty lines and lines starting with ";" skipped. "[name]"
// opens a group (the trimmed text up to the first "]"; without "]" the keys that follow are
// dropped); any other line is key=value split at its first "=", both trimmed; lines without "=" or
// with an empty key are skipped. Only the five groups are kept (names matched exactly); a group
// that appears again adds to its keys; the last of duplicate keys wins; groups without keys are
// not stored.
MetadataGroups parseMetadataText(const QByteArray& text);

// Writes the groups in the order of metadataGroupNames: "[Group]", then per key a tab and
// key=value (keys ascending), an empty line after each group; UTF-8; control characters in keys
// and values written as spaces. A key that would not read back as itself (empty, holding "=" or
// starting with "[" or ";" once so written and trimmed) is not written.
QByteArray formatMetadataText(const MetadataGroups& groups);

}  // namespace METADATA
