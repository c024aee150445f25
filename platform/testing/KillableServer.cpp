#include "platform/testing/KillableServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testdb {

namespace {

constexpr const char* TestUser = "vesk_killable";
constexpr const char* TestDatabase = "vesk_killable";
constexpr int MariaDbPorts[] = {33306, 33399};
constexpr int PostgreSqlPorts[] = {35432, 35499};
constexpr auto StartWait = std::chrono::seconds(60);

bool PortFree(int port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return free;
}

// A free port of the range, starting from one that the process id picks, so that test
// programs running side by side seldom try the same one.
int FreePort(const int (&range)[2])
{
    const int span = range[1] - range[0] + 1;
    for (int i = 0; i < span; ++i) {
        int port = range[0] + (int(::getpid()) + i) % span;
        if (PortFree(port))
            return port;
    }
    throw std::runtime_error("no free port for a private test server");
}

int Run(const std::string& command) { return std::system(command.c_str()); }

std::string PostgresBin()
{
    std::string newest;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql"))
        if (entry.path().string() > newest)
            newest = entry.path().string();
    return newest + "/bin/";
}

// The processes whose parent is Parent.
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return children;
    while (dirent* entry = ::readdir(proc)) {
        pid_t pid = pid_t(std::atoi(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        std::getline(stat, line);
        // "pid (name) state ppid ...": the name may hold blanks, so read after its ")".
        size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        int ppid = 0;
        char state = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            children.push_back(pid);
    }
    ::closedir(proc);
    return children;
}

// A killed process that nobody has reaped yet counts as gone.
bool Alive(pid_t pid)
{
    if (pid <= 0 || ::kill(pid, 0) != 0)
        return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

}  // namespace

TKillableServer::TKillableServer(Engine engine) : engine_(engine)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-server-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder for a private test server");
    folder_ = pattern;
    ::chmod(folder_.c_str(), 0755);
    port_ = FreePort(engine_ == Engine::MariaDB ? MariaDbPorts : PostgreSqlPorts);
}

TKillableServer::~TKillableServer()
{
    Kill();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

Server TKillableServer::Credentials() const { return Server{std::to_string(port_), TestDatabase, TestUser, ""}; }

std::string TKillableServer::OdbcLink() const
{
    return std::string("Driver={") + (engine_ == Engine::MariaDB ? "MariaDB Unicode" : "PostgreSQL Unicode") +
           "};Server=127.0.0.1;Port=" + std::to_string(port_) + ";Database=" + TestDatabase + ";UID=" + TestUser +
           ";PWD=";
}

bool TKillableServer::Initialize()
{
    const std::string data = folder_ + "/data", log = folder_ + "/init.log";
    int status;
    if (engine_ == Engine::MariaDB) {
        status = Run("mariadb-install-db --no-defaults --datadir=" + data +
                     " --user=root --auth-root-authentication-method=normal >" + log + " 2>&1");
    } else {
        status = Run("chown postgres " + folder_ + " && runuser -u postgres -- " + PostgresBin() + "initdb -D " +
                     data + " --auth=trust -U postgres -E UTF8 >" + log + " 2>&1");
    }
    if (status != 0)
        error_ = "cannot make the server's data folder, see " + log;
    return status == 0;
}

bool TKillableServer::Answers() const
{
    const std::string port = std::to_string(port_);
    if (engine_ == Engine::MariaDB)
        return Run("mariadb --no-defaults --socket=" + folder_ + "/sock -uroot -e 'select 1' >/dev/null 2>&1") == 0;
    return Run(PostgresBin() + "pg_isready -q -h 127.0.0.1 -p " + port) == 0;
}

bool TKillableServer::Start()
{
    error_.clear();
    const bool first = !initialized_;
    if (first && !(initialized_ = Initialize()))
        return false;
    const std::string data = folder_ + "/data", port = std::to_string(port_);
    if (engine_ == Engine::MariaDB) {
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string log = folder_ + "/server.log";
            std::freopen(log.c_str(), "a", stdout);
            std::freopen(log.c_str(), "a", stderr);
            ::execlp("mariadbd", "mariadbd", "--no-defaults", ("--datadir=" + data).c_str(),
                     ("--socket=" + folder_ + "/sock").c_str(), ("--port=" + port).c_str(),
                     "--bind-address=127.0.0.1", "--user=root", "--skip-log-bin", "--innodb-buffer-pool-size=32M",
                     "--character-set-server=utf8mb4", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    } else if (Run("runuser -u postgres -- " + PostgresBin() + "pg_ctl -D " + data + " -w -t 60 -l " + folder_ +
                   "/server.log -o \"-p " + port + " -k " + folder_ +
                   " -c listen_addresses=127.0.0.1 -c fsync=off\" start >/dev/null 2>&1") != 0) {
        error_ = "the server did not start, see " + folder_ + "/server.log";
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + StartWait;
    while (!Answers()) {
        if (std::chrono::steady_clock::now() > until || (engine_ == Engine::MariaDB && ::waitpid(pid_, nullptr, WNOHANG) == pid_)) {
            error_ = "the server does not answer, see " + folder_ + "/server.log";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!first)
        return true;
    int made;
    if (engine_ == Engine::MariaDB) {
        made = Run("mariadb --no-defaults --socket=" + folder_ + "/sock -uroot -e \"CREATE DATABASE " + TestDatabase +
                   " CHARACTER SET utf8mb4; CREATE USER '" + TestUser + "'@'%'; GRANT ALL ON *.* TO '" + TestUser +
                   "'@'%'; CREATE USER '" + TestUser + "'@'localhost'; GRANT ALL ON *.* TO '" + TestUser +
                   "'@'localhost';\"");
    } else {
        const std::string psql = "runuser -u postgres -- psql -q -h " + folder_ + " -p " + port + " -U postgres ";
        made = Run(psql + "-c 'CREATE USER " + TestUser + " SUPERUSER' >/dev/null") |
               Run(psql + "-c \"CREATE DATABASE " + TestDatabase + " OWNER " + TestUser +
                   " ENCODING 'UTF8' TEMPLATE template0\" >/dev/null");
    }
    if (made != 0)
        error_ = "cannot make the test user and database";
    return made == 0;
}

bool TKillableServer::Running() const
{
    if (engine_ == Engine::MariaDB)
        return Alive(pid_);
    std::ifstream pidFile(folder_ + "/data/postmaster.pid");
    pid_t pid = 0;
    return pidFile >> pid && Alive(pid);
}

void TKillableServer::Kill()
{
    if (engine_ == Engine::MariaDB) {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        return;
    }
    std::ifstream pidFile(folder_ + "/data/postmaster.pid");
    pid_t postmaster = 0;
    if (!(pidFile >> postmaster) || !Alive(postmaster))
        return;
    // Every backend goes with the postmaster, as when the machine loses the server.
    std::vector<pid_t> all = ChildrenOf(postmaster);
    all.push_back(postmaster);
    for (pid_t pid : all)
        ::kill(pid, SIGKILL);
    for (int i = 0; i < 100 && Alive(postmaster); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A dead postmaster's lock files name a process that may linger unreaped, which the
    // next start would take for a running server.
    std::error_code gone;  // a file already gone is what is wanted
    std::filesystem::remove(folder_ + "/data/postmaster.pid", gone);
    std::filesystem::remove(folder_ + "/.s.PGSQL." + std::to_string(port_) + ".lock", gone);
}

}  // namespace testdb
