// A MariaDB or PostgreSQL server of a test's own, for tests that stop or kill a server while
// the system talks to it: its own temporary folder, a free loopback port in a range apart
// from the shared servers', the same user and password as those, one database. The server
// is stopped and its folder removed when the object goes.
#pragma once

#include "platform/testing/TestServers.h"

#include <string>

class TPrivateServer {
public:
    enum class TKind { MariaDb, PostgreSql };

    explicit TPrivateServer(TKind kind);
    ~TPrivateServer();
    TPrivateServer(const TPrivateServer&) = delete;
    TPrivateServer& operator=(const TPrivateServer&) = delete;

    // Creates the data folder on the first call, starts the server and waits until it
    // answers. False with Error() set when it does not.
    bool Start();
    // An orderly shutdown.
    void Stop();
    // Every process of the server killed at once (SIGKILL), as a crash or a pulled plug:
    // open connections break, nothing is flushed. Start() brings it back on the same port.
    void Kill();
    bool Running() const;

    testdb::Server Server() const;
    const std::string& Error() const { return error_; }

private:
    bool Initialise();
    bool StartMariaDb();
    bool StartPostgreSql();
    bool WaitUntilAnswering();
    int ServerPid() const;

    TKind kind_;
    std::string folder_, port_, error_, pgBin_;
    bool initialised_ = false;
};
