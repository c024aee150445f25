#include "platform/testing/PrivateServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Apart from the shared servers' ports, so a private server never answers in their place.
constexpr int MariaDbFirstPort = 23306, MariaDbLastPort = 23399;
constexpr int PgFirstPort = 25432, PgLastPort = 25499;
constexpr const char* User = "vesk";
constexpr const char* Password = "p;w=1 \"x";
constexpr const char* Database = "vesktest";
constexpr auto StartTimeout = std::chrono::seconds(60);

bool PortFree(int port)
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool free = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return free;
}

// Starts from a place that depends on the process, so test programs running side by side
// seldom try the same port first.
std::string FreePort(int first, int last)
{
    int span = last - first + 1;
    int offset = static_cast<int>(::getpid()) % span;
    static int taken = 0;
    for (int i = 0; i < span; ++i) {
        int port = first + (offset + taken + i) % span;
        if (PortFree(port)) {
            ++taken;
            return std::to_string(port);
        }
    }
    return {};
}

// Single quotes around a word for /bin/sh.
std::string Quoted(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string SqlQuoted(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

std::string ReadFirstLine(const std::string& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string LatestPgBin()
{
    std::string best;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        std::string bin = e.path().string() + "/bin";
        if (std::filesystem::exists(bin + "/postgres") &&
            (best.empty() || std::stoi(e.path().filename().string()) >
                                 std::stoi(std::filesystem::path(best).parent_path().filename().string())))
            best = bin;
    }
    return best;
}

// The children of a process, from /proc: PostgreSQL's backends outlive a killed postmaster
// for a while, so a crash kills them too.
std::vector<int> ChildrenOf(int pid)
{
    std::vector<int> children;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return children;
    while (dirent* e = ::readdir(proc)) {
        int child = std::atoi(e->d_name);
        if (child <= 0)
            continue;
        std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(close + 2));
        std::string state;
        int parent = 0;
        rest >> state >> parent;
        if (parent == pid)
            children.push_back(child);
    }
    ::closedir(proc);
    return children;
}

// A killed server whose parent has gone stays a zombie until init reaps it: dead all the same.
bool Alive(int pid)
{
    if (pid <= 0 || ::kill(pid, 0) != 0)
        return false;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] != 'Z';
}

}  // namespace

TPrivateServer::TPrivateServer(TKind kind) : kind_(kind)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-server-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        folder_ = pattern;
    else
        error_ = "cannot make a temporary folder from " + pattern;
    port_ = kind == TKind::MariaDb ? FreePort(MariaDbFirstPort, MariaDbLastPort)
                                   : FreePort(PgFirstPort, PgLastPort);
    if (port_.empty() && error_.empty())
        error_ = "no free port for a private server";
}

TPrivateServer::~TPrivateServer()
{
    if (Running())
        Kill();
    std::error_code ignored;  // a folder left in /tmp is no reason to fail a test
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
}

testdb::Server TPrivateServer::Server() const { return {port_, Database, User, Password}; }

int TPrivateServer::ServerPid() const
{
    std::string file = kind_ == TKind::MariaDb ? folder_ + "/mariadb.pid" : folder_ + "/data/postmaster.pid";
    return std::atoi(ReadFirstLine(file).c_str());
}

bool TPrivateServer::Running() const { return Alive(ServerPid()); }

bool TPrivateServer::Initialise()
{
    if (initialised_)
        return true;
    if (folder_.empty() || port_.empty())
        return false;
    ::chmod(folder_.c_str(), 0755);
    std::string data = Quoted(folder_ + "/data"), log = Quoted(folder_ + "/init.log");
    if (kind_ == TKind::MariaDb) {
        if (!Run("mariadb-install-db --no-defaults --datadir=" + data +
                 " --user=root --auth-root-authentication-method=normal >" + log + " 2>&1")) {
            error_ = "mariadb-install-db failed, see " + folder_ + "/init.log";
            return false;
        }
    } else {
        pgBin_ = LatestPgBin();
        if (pgBin_.empty() || !Run("chown postgres " + Quoted(folder_)) ||
            !Run("runuser -u postgres -- " + pgBin_ + "/initdb -D " + data +
                 " --auth-local=trust --auth-host=scram-sha-256 -U postgres -E UTF8 >" + log + " 2>&1")) {
            error_ = "initdb failed, see " + folder_ + "/init.log";
            return false;
        }
    }
    initialised_ = true;
    return true;
}

bool TPrivateServer::Start()
{
    if (Running())
        return true;
    if (!Initialise())
        return false;
    bool first = !std::filesystem::exists(folder_ + "/ready");
    if (!(kind_ == TKind::MariaDb ? StartMariaDb() : StartPostgreSql()) || !WaitUntilAnswering())
        return false;
    if (!first)
        return true;
    std::string user = User, sqlPassword = SqlQuoted(Password);
    bool made;
    if (kind_ == TKind::MariaDb) {
        // The anonymous local user would shadow '%', so the user exists for both.
        std::string sql = std::string("CREATE DATABASE ") + Database + " CHARACTER SET utf8mb4;" +
                          "CREATE USER '" + user + "'@'localhost' IDENTIFIED BY " + sqlPassword + ";" +
                          "CREATE USER '" + user + "'@'%' IDENTIFIED BY " + sqlPassword + ";" +
                          "GRANT ALL ON *.* TO '" + user + "'@'localhost';" +
                          "GRANT ALL ON *.* TO '" + user + "'@'%'; FLUSH PRIVILEGES;";
        made = Run("mariadb --no-defaults --socket=" + Quoted(folder_ + "/sock") + " -uroot -e " + Quoted(sql));
    } else {
        made = Run("runuser -u postgres -- psql -h " + Quoted(folder_) + " -p " + port_ +
                   " -U postgres -q -c " + Quoted("CREATE USER " + user + " SUPERUSER PASSWORD " + sqlPassword) +
                   " -c " + Quoted(std::string("CREATE DATABASE ") + Database + " OWNER " + user +
                                   " ENCODING 'UTF8' TEMPLATE template0") + " >/dev/null");
    }
    if (!made) {
        error_ = "cannot create the test user and database on the private server";
        return false;
    }
    std::ofstream(folder_ + "/ready") << "1";
    return true;
}

bool TPrivateServer::StartMariaDb()
{
    // Started through the shell in the background: the server belongs to no test thread
    // and a kill leaves no child of the test to reap.
    return Run("mariadbd --no-defaults --datadir=" + Quoted(folder_ + "/data") + " --socket=" +
               Quoted(folder_ + "/sock") + " --pid-file=" + Quoted(folder_ + "/mariadb.pid") +
               " --port=" + port_ + " --bind-address=127.0.0.1 --user=root --lower-case-table-names=1"
               " --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci --skip-log-bin"
               " --innodb-buffer-pool-size=32M --innodb-log-file-size=8M >>" +
               Quoted(folder_ + "/server.log") + " 2>&1 &");
}

bool TPrivateServer::StartPostgreSql()
{
    return Run("runuser -u postgres -- " + pgBin_ + "/pg_ctl -D " + Quoted(folder_ + "/data") +
               " -w -o " + Quoted("-p " + port_ + " -k " + folder_ + " -c listen_addresses=127.0.0.1 -c fsync=off") +
               " -l " + Quoted(folder_ + "/server.log") + " start >/dev/null");
}

bool TPrivateServer::WaitUntilAnswering()
{
    std::string probe = kind_ == TKind::MariaDb
                            ? "mariadb --no-defaults --socket=" + Quoted(folder_ + "/sock") +
                                  " -uroot -e 'select 1' >/dev/null 2>&1"
                            : pgBin_ + "/pg_isready -q -h 127.0.0.1 -p " + port_;
    auto until = std::chrono::steady_clock::now() + StartTimeout;
    while (std::chrono::steady_clock::now() < until) {
        if (Run(probe))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    error_ = "the private server did not answer, see " + folder_ + "/server.log";
    return false;
}

void TPrivateServer::Stop()
{
    int pid = ServerPid();
    if (!Alive(pid))
        return;
    if (kind_ == TKind::PostgreSql) {
        Run("runuser -u postgres -- " + pgBin_ + "/pg_ctl -D " + Quoted(folder_ + "/data") +
            " -m fast -w stop >/dev/null 2>&1");
        return;
    }
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 300 && Alive(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void TPrivateServer::Kill()
{
    int pid = ServerPid();
    if (!Alive(pid))
        return;
    ::kill(pid, SIGSTOP);  // no new backends while the old ones are killed
    for (int child : ChildrenOf(pid))
        ::kill(child, SIGKILL);
    ::kill(pid, SIGKILL);
    // Until init has reaped it the dead server still has a process id, and a restart that
    // finds that id in the lock file takes it for a server still running.
    for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::error_code ignored;  // a lock file already gone is what is wanted
    std::filesystem::remove(kind_ == TKind::MariaDb ? folder_ + "/mariadb.pid" : folder_ + "/data/postmaster.pid",
                            ignored);
}
