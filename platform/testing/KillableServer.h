// A MariaDB or PostgreSQL server of a test's own, which the test may stop, kill and start
// again while the system talks to it: a temporary folder, a loopback port that no other
// server of this or another test program holds, one database and one user with a password.
// The shared servers are never touched. PostgreSQL refuses root, so it runs as the
// package's postgres user (through runuser). The server is killed and its folder removed
// when the object goes.
#pragma once

#include "platform/testing/TestServers.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace testdb {

class TKillableServer {
public:
    enum class Engine { MariaDB, PostgreSQL };

    // Options are the server's own, added to its command line on every start
    // ("--innodb-rollback-on-timeout=1"; for PostgreSQL "-c name=value").
    explicit TKillableServer(Engine engine, std::vector<std::string> options = {});
    ~TKillableServer();
    TKillableServer(const TKillableServer&) = delete;
    TKillableServer& operator=(const TKillableServer&) = delete;

    // Makes the data folder on the first call, starts the server and waits until it answers,
    // with the test user and database made on the first start. True at once when it runs.
    // False with Error() set when it does not come up.
    bool Start();
    // An orderly shutdown.
    void Stop();
    // Every process of the server killed at once (SIGKILL), as a crash or a pulled plug:
    // open connections break, nothing is flushed. Start() brings it back on the same port.
    void Kill();
    bool Running() const;

    Engine Kind() const { return engine_; }
    // How a test reaches it: the port, the database, the user, the password.
    Server Credentials() const;
    // The ODBC connection string of the engine's Unicode driver.
    std::string OdbcLink() const;
    const std::string& Error() const { return error_; }

private:
    bool Initialize();
    bool Launch();
    bool WaitUntilAnswering();
    bool MakeUserAndDatabase();
    pid_t PostmasterPid() const;

    Engine engine_;
    std::vector<std::string> options_;
    std::string folder_, error_, pgBin_;
    int port_ = 0;
    int portLock_ = -1;  // held while the object lives, so that nobody else takes the port
    pid_t mariadbPid_ = -1;  // a child of the test; PostgreSQL's postmaster is read from its pid file
    bool initialized_ = false, provisioned_ = false;
};

}  // namespace testdb
