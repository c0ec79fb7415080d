#pragma once
// Setting up a demo database on a local server: the database is created when
// missing, the base schema loaded, the demo region generated, the start-up
// migrations run over it as at a first start (so that the demo users can be
// given every right and SKPD), and the workstation's settings file written.
#include <QString>

#include "platform/settings/savedvars.h"
#include "reference/demo/demoregion.h"

namespace vendaro::reference {

struct DemoInstallResult {
    enum Outcome { Filled, Refused, Failed } outcome = Failed;
    QString message;  // for the user, in Indonesian
    DemoSummary summary;
    bool settingsWritten = false;
};

// server: host, port and account of the server, mdbname the database to fill
// (letters, digits and "_" only). schemaDir: the base schema's folder.
// settings: where the connection settings go; nullptr writes none. They are
// written after a fill, and after a refusal only when the file is missing, so
// that an existing database can still be opened.
DemoInstallResult installDemoDatabase(const settings::ConnectionSettings& server, const QString& schemaDir,
                                      const DemoOptions& options, const settings::SavedVariables* settings,
                                      const QString& settingsFile);

}  // namespace vendaro::reference
