#pragma once

struct Struct_Context;

// Loading the settings part of the context record from the settings table.
namespace ContextSettings {

// Reads every setting into `context`, each stored at once, in a fixed key order; the first read
// that fails returns false and leaves the rest as they were. The temperature-source and
// reference-thermometer records are replaced only as a whole, so a successful load also forgets
// their serial numbers and passed connection tests. The tested acquisition devices stay.
bool load(Struct_Context *context);

} // namespace ContextSettings
