#pragma once
// The process's local time zone, read once. Without TZ set, glibc checks the zone file again on every
// local-time conversion (libzip converts the date of every entry when it opens an archive, so every
// bundle open paid one file check per entry). Pinning TZ to the same zone file keeps every conversion
// the same and drops those checks; a zone change while the process runs is no longer noticed.
namespace engine {

// Sets TZ to ":/etc/localtime" when it is unset (a set TZ is kept) and reads the zone. Call at
// start-up, before other threads run (the environment is not thread-safe to change).
void PinLocalTimeZone();

}  // namespace engine
