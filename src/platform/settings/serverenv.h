#pragma once
// The server.env file that scripts/dbserver.sh writes for a local MariaDB:
// VENDARO_DB_HOST, VENDARO_DB_PORT, VENDARO_DB_USER, VENDARO_DB_PASSWORD,
// VENDARO_DB_SOCKET and ODBCSYSINI, one "KEY=value" a line.
#include <QString>

namespace vendaro::settings {

struct ServerEnv {
    QString host, port, user, password, socket, odbcDir;
    bool valid = false;  // the file was read and names a port
    QString problem;     // why it is not valid
};

ServerEnv readServerEnv(const QString& file);

}  // namespace vendaro::settings
