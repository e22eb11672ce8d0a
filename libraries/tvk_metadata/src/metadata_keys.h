/*
 * Holds string constants only, split into two namespaces because the metadata text and the JSON
 * map are separate formats. The strings are what ends up in saved files, so changing one makes
 * existing files unreadable under that key, while renaming a constant affects the code alone.
 * Being inline constexpr, they can be included from several source files without clashing
 * definitions. They are plain pointers: compare them by content, not with ==.
 */
#pragma once
// The vocabulary of the metadata text (INI-style groups written beside every saved capture) and of
// "metamap.txt", the JSON map of a long-record folder. Writers and readers share these names.

namespace TVK_METADATA::Keys {

// Groups, in the order the text made from a capture record lists them ("Export" is added by playback).
inline constexpr const char* Image = "Image";
inline constexpr const char* Camera = "Camera";
inline constexpr const char* Record = "Record";
inline constexpr const char* Normalization = "Normalization";
inline constexpr const char* Export = "Export";

// Keys used inside the groups, in alphabetical order and spelled exactly like their constants. The
// list does not tell which group a key belongs to; that is up to the code that writes or reads it.
inline constexpr const char* bit_mode = "bit_mode";
inline constexpr const char* blue_balance = "blue_balance";
inline constexpr const char* blue_gain = "blue_gain";
inline constexpr const char* blue_matrix = "blue_matrix";
inline constexpr const char* blue_offset = "blue_offset";
inline constexpr const char* brightness = "brightness";
inline constexpr const char* camera_name = "camera_name";
inline constexpr const char* codec = "codec";
inline constexpr const char* comment = "comment";
inline constexpr const char* contrast = "contrast";
inline constexpr const char* end_frame = "end_frame";
inline constexpr const char* fps = "fps";
inline constexpr const char* fpga_rev = "fpga_rev";
inline constexpr const char* frame_count = "frame_count";
inline constexpr const char* gamma = "gamma";
inline constexpr const char* green_balance = "green_balance";
inline constexpr const char* green_gain = "green_gain";
inline constexpr const char* green_matrix = "green_matrix";
inline constexpr const char* green_offset = "green_offset";
inline constexpr const char* height = "height";
inline constexpr const char* mac_address = "mac_address";
inline constexpr const char* make = "make";
inline constexpr const char* model = "model";
inline constexpr const char* multi_slope = "multi_slope";
inline constexpr const char* raw = "raw";
inline constexpr const char* red_balance = "red_balance";
inline constexpr const char* red_gain = "red_gain";
inline constexpr const char* red_matrix = "red_matrix";
inline constexpr const char* red_offset = "red_offset";
inline constexpr const char* roi_x = "roi_x";
inline constexpr const char* roi_y = "roi_y";
inline constexpr const char* sensor_gain = "sensor_gain";
inline constexpr const char* sensor_options = "sensor_options";
inline constexpr const char* sensor_type = "sensor_type";
inline constexpr const char* shutter_speed = "shutter_speed";
inline constexpr const char* software_version = "software_version";
inline constexpr const char* start_frame = "start_frame";
inline constexpr const char* sync_in = "sync_in";
inline constexpr const char* sync_out = "sync_out";
inline constexpr const char* time_stamp = "time_stamp";
inline constexpr const char* trigger_frame = "trigger_frame";
inline constexpr const char* trigger_setting = "trigger_setting";
inline constexpr const char* width = "width";

} // namespace TVK_METADATA::Keys

namespace TVK_METADATA::MetaMap {

// The name of the map file itself; the constants after it are keys within the JSON.
inline constexpr const char* file_name = "metamap.txt";
inline constexpr const char* psize = "psize";
inline constexpr const char* recmode = "recmode";
inline constexpr const char* imem = "imem";
inline constexpr const char* basic = "basic";
inline constexpr const char* roc = "roc";
inline constexpr const char* broc = "broc";
inline constexpr const char* start_cap = "start_cap";
inline constexpr const char* end_cap = "end_cap";
inline constexpr const char* blen = "blen";
inline constexpr const char* trigger_cap = "trigger_cap";
// Differs from tframe below by a single letter, yet they are separate keys; a mix-up compiles
// without complaint.
inline constexpr const char* tframes = "tframes";
// Best written with its namespace: where using-directives for both this namespace and std are in
// force, a bare map would be ambiguous with std::map.
inline constexpr const char* map = "map";
inline constexpr const char* eframe = "eframe";
inline constexpr const char* sframe = "sframe";
inline constexpr const char* tframe = "tframe";
// Short, general words like this one are easily hidden by a local variable or parameter, another
// reason to qualify them.
inline constexpr const char* name = "name";
inline constexpr const char* fcount = "fcount";

} // namespace TVK_METADATA::MetaMap
