/*
 * Joins the program's title and version numbers into one display string.
 */
#include "platform/Program.h"

namespace fbs {

QString TitleAndVersion() {
    return QStringLiteral("%1 %2.%3").arg(ProgramTitle).arg(VersionMajor).arg(VersionMinor);
}

} // namespace fbs
