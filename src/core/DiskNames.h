#pragma once

#include <QString>

// How a name that the suite stored is found on this computer's disk. The
// suite runs on Windows, where letter case does not count and the trailing
// blanks of a name are dropped; a folder "EMPRE001" there is the folder
// "Empre001" here.
namespace core::disknames {

// `path` ("/" between names, absolute or relative to the current folder) as
// the disk spells it. Each name that is not there as written loses its
// trailing blanks and, when still not there, becomes the entry of its folder
// that differs from it only in letter case. From the first name without such
// an entry on, the rest stays as written (without trailing blanks). A final
// "/" is kept.
QString diskSpelling(const QString& path);

// Why the folder cannot be listed: the system's reason when the listing is
// refused (permissions), an empty text when it can be listed or is not there.
QString listingRefused(const QString& folder);

// Why the file or folder cannot be reached: the system's reason when looking
// it up is refused, or when it is not there as written and its folder cannot
// be listed to look for it under another letter case. An empty text when it is
// there or simply missing.
QString unreachable(const QString& path);

} // namespace core::disknames
