// A database server of a test's own, which the test may kill and start again: a private
// MariaDB or PostgreSQL in a temporary folder, listening on loopback on a free port of its
// own range (MariaDB 33306-33399, PostgreSQL 35432-35499), so that killing it touches no
// other test's server. PostgreSQL refuses root and runs as the package's postgres user.
// Both let the test user in without a password (the server listens on loopback only).
#pragma once

#include "platform/testing/TestServers.h"

#include <string>
#include <sys/types.h>

namespace testdb {

class TKillableServer {
public:
    enum class Engine { MariaDB, PostgreSQL };

    explicit TKillableServer(Engine engine);
    ~TKillableServer();  // stops the server and removes its folder
    TKillableServer(const TKillableServer&) = delete;
    TKillableServer& operator=(const TKillableServer&) = delete;

    // Makes the data folder on the first call, starts the server and waits until it answers
    // (with its test user and database made on the first start). False with Error() set.
    bool Start();
    // Kills the server and every process of it at once (SIGKILL), as a crash would.
    void Kill();
    bool Running() const;
    // How a test reaches it: the port, the database, the user, an empty password.
    Server Credentials() const;
    // The ODBC connection string of the engine's Unicode driver.
    std::string OdbcLink() const;
    const std::string& Error() const { return error_; }

private:
    bool Initialize();
    bool Answers() const;
    Engine engine_;
    std::string folder_, error_;
    int port_ = 0;
    pid_t pid_ = -1;  // MariaDB's server process; PostgreSQL's is read from its pid file
    bool initialized_ = false;
};

}  // namespace testdb
