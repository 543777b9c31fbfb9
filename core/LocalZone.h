#pragma once

// The program's local time zone, read once.
namespace LocalZone {

// With TZ unset the C library reads /etc/localtime again for every local-time conversion (a
// file-system look-up each time), which made long imports and reports spend half their time
// there. Naming the same zone file in TZ keeps the zone and lets the library keep what it read.
// Call first thing in main(); an explicit TZ is left as it is.
void pinSystemZone();

} // namespace LocalZone
