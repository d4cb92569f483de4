#pragma once

#include <QString>

// Settings of the table engine that hold for the whole process.
namespace data {

// How long an operation waits for a table that another program holds (a
// write under way on another computer, the suite saving) before it gives up
// with an engine error: 5 seconds unless changed. Tests shorten it.
int busyTimeoutMs();
void setBusyTimeoutMs(int ms);

// True when a company's tables are on a PostgreSQL server: the location is a
// connection URI ("postgresql://server/oficina?options=-csearch_path%3Dempre001")
// or a list of connection keywords ("service=oficina", "host=... dbname=...").
// Anything else is a folder of table files.
bool isServerLocation(const QString& location);

// A location as messages show it: a server location without the password it
// may hold; a folder as it is.
QString shownLocation(const QString& location);

// The company's name as its server location tells it, for the folder of its
// files on this computer: the first schema of its search path, else its
// database, else its service; "servidor" when it names none of them.
QString serverCompanyName(const QString& location);

// Closes every connection of the process to a server (a test that drops its
// company, a tool that is done); the next use opens them again.
void closeServerConnections();

} // namespace data
