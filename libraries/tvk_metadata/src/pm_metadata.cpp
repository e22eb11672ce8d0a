/*
 * Copies the packed record out of raw bytes and interprets fields whose stored form is not their
 * meaning. A caller gets a record from fromBytes first and then passes it, or single fields of it,
 * to the other functions. Text fields go through fieldText, on which the model check and the
 * sensor type text also build; bit modes go through one constant table in both directions.
 */
#include "pm_metadata.h"

#include <algorithm>
#include <cstring>

namespace TVK_METADATA {

std::optional<pm_metadata_type> fromBytes(std::span<const std::byte> bytes)
{
    return fromBytes(bytes.data(), bytes.size());
}

std::optional<pm_metadata_type> fromBytes(const void* data, std::size_t length)
{
    // Bytes beyond kRecordSize are ignored; the result is a copy and does not depend on the buffer
    // afterwards.
    if (data == nullptr || length < kRecordSize)
        return std::nullopt;
    pm_metadata_type record;
    std::memcpy(&record, data, kRecordSize);
    return record;
}

std::string fieldText(const char* field, std::size_t width)
{
    // The search is bounded by width, so a full field without a NUL does not run into the next
    // one.
    const auto* end = static_cast<const char*>(std::memchr(field, '\0', width));
    return std::string(field, end ? static_cast<std::size_t>(end - field) : width);
}

void setFieldText(char* field, std::size_t width, std::string_view text)
{
    const std::size_t n = std::min(width, text.size());
    std::memcpy(field, text.data(), n);
    // Clears what a longer earlier text left behind. Text that fills the field leaves no
    // terminator, so read it back with fieldText.
    std::memset(field + n, 0, width - n);
}

bool isOlderGeneration(const pm_metadata_type& record)
{
    // The match is case-sensitive and may lie anywhere in the model text.
    const std::string model = fieldText(record.model);
    return model.find("WD") != std::string::npos || model.find("JQ") != std::string::npos;
}

uint64_t placementBytes(const pm_metadata_type& record, uint32_t field)
{
    // Widened before the multiplication, as a 32-bit field times 16 can need 36 bits.
    return isOlderGeneration(record) ? uint64_t(field) * 16 : uint64_t(field);
}

// With 1000 slots, start 900 and trigger 100 the distance is 100 + 1000 - 900 = 200. frame_count
// matters only when the trigger slot lies below the start slot.
uint32_t triggerDistance(uint32_t start_frame, uint32_t trigger_frame, uint32_t frame_count)
{
    if (trigger_frame >= start_frame)
        return trigger_frame - start_frame;
    // Wrapped ring; computed in 64 bits so that hostile values cannot wrap around.
    const uint64_t d = uint64_t(trigger_frame) + frame_count - start_frame;
    return static_cast<uint32_t>(d);
}

uint32_t triggerDistance(const pm_metadata_type& record)
{
    return triggerDistance(record.start_frame, record.trigger_frame, record.frame_count);
}

namespace {

struct BitModeRow {
    uint8_t code;
    int bits;
    const char* text;
};

// Code 34 has a row although its text is "unknown": its depth is 10, whereas a code without a row
// counts as 12 bits.
constexpr BitModeRow kBitModes[] = {
    {0, 8, "low 8"},   {1, 8, "middle 8"}, {2, 8, "upper 8"}, {3, 10, "full 10"},
    {16, 8, "7:0"},    {17, 8, "8:1"},     {18, 8, "9:2"},    {19, 8, "10:3"},
    {20, 8, "11:4"},   {32, 10, "9:0"},    {33, 10, "10:1"},  {34, 10, "unknown"},
    {35, 10, "11:2"},  {48, 12, "11:0"},
};

const BitModeRow* findBitMode(uint8_t code)
{
    for (const auto& row : kBitModes)
        if (row.code == code)
            return &row;
    return nullptr;
}

} // namespace

int bitModeBits(uint8_t bit_mode)
{
    const auto* row = findBitMode(bit_mode);
    return row ? row->bits : 12;
}

std::string bitModeText(uint8_t bit_mode)
{
    const auto* row = findBitMode(bit_mode);
    return row ? row->text : "unknown";
}

std::optional<uint8_t> bitModeFromText(std::string_view text)
{
    // Must precede the loop: "unknown" would match the row of code 34, yet it is also the text of
    // every code without a row.
    if (text == "unknown")
        return std::nullopt;
    for (const auto& row : kBitModes)
        if (text == row.text)
            return row.code;
    return std::nullopt;
}

uint32_t effectiveLutType(const pm_metadata_type& record)
{
    return std::min(record.lut_type, kMaxLutType);
}

std::string sensorTypeText(const pm_metadata_type& record)
{
    char chars[4];
    // Copies the bytes as they lie in memory, without a terminator; fieldText then ends at the
    // first NUL or after four characters.
    std::memcpy(chars, &record.sensor_type, 4);
    return fieldText(chars, 4);
}

uint16_t sensorGainValue(uint16_t stored)
{
    if (stored == 44)
        return 300;
    if (stored == 144)
        return 400;
    return stored;
}

} // namespace TVK_METADATA
