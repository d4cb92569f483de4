#pragma once

// Settings of the table engine that hold for the whole process.
namespace data {

// How long an operation waits for a table that another program holds (a
// write under way on another computer, the suite saving) before it gives up
// with an engine error: 5 seconds unless changed. Tests shorten it.
int busyTimeoutMs();
void setBusyTimeoutMs(int ms);

} // namespace data
