#pragma once

#include <QString>

namespace app {

// The text of decimal digits that names this installation to the own service (the selected-stocks
// request carries it). Made at random on first use and kept in the file "gpuserid.dat" of the
// given folder (systemDir), so every request of the installation sends the same id. A file that
// is missing, unreadable or holds anything but 1 to 32 digits gets a fresh id; when the file
// cannot be written the fresh id still serves the run, so read it once at start-up and keep it.
QString installationId(const QString& dir);

// 16 random decimal digits, the first not "0".
QString newInstallationId();

} // namespace app
