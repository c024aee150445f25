#include "platform/testing/KillableServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace testdb {

namespace {

// Names of its own, so that a test that reaches a shared server by mistake fails to log in.
constexpr const char* User = "vesk_killable";
constexpr const char* Password = "k;l=1 \"x";  // needs quoting in shells and ODBC links
constexpr const char* Database = "vesk_killable";
// Apart from the shared servers' ports and below Linux's ephemeral ports (32768 on), so that
// no outgoing connection takes the port while the test has the server down.
constexpr int MariaDbPorts[] = {23306, 23399};
constexpr int PostgreSqlPorts[] = {25432, 25499};
constexpr auto StartWait = std::chrono::seconds(60);

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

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

// An ODBC attribute value in braces, a closing brace doubled.
std::string Braced(const std::string& s)
{
    std::string out = "{";
    for (char c : s)
        out += c == '}' ? std::string("}}") : std::string(1, c);
    return out + "}";
}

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

// A port of the range that no server listens on and that no other private server holds, with
// a lock on a file named after it kept in LockFd. A port free at one moment is not enough:
// a killed server leaves it free until the test starts it again, and a test program running
// side by side must not take it meanwhile. The kernel drops the lock with the process. The
// lock files stay: removing one while another process opens it would let two hold the port.
// They are in /tmp, not TMPDIR, so that every test program sees the same ones.
int ReservePort(const int (&range)[2], int& lockFd)
{
    const int span = range[1] - range[0] + 1;
    for (int i = 0; i < span; ++i) {
        // From a place that the process picks, so that programs seldom try the same port first.
        const int port = range[0] + (int(::getpid()) + i) % span;
        const std::string file = "/tmp/vesk-test-port-" + std::to_string(port) + ".lock";
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            continue;  // a file of another user's; the next port will do
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && PortFree(port)) {
            lockFd = fd;
            return port;
        }
        ::close(fd);
    }
    return 0;
}

std::string NewestPostgresBin()
{
    std::string best;
    int bestVersion = -1;
    std::error_code ec;  // no PostgreSQL installed: initdb then fails with its message
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const std::string bin = entry.path().string() + "/bin";
        const int version = std::atoi(entry.path().filename().c_str());
        if (std::filesystem::exists(bin + "/postgres") && version > bestVersion) {
            best = bin;
            bestVersion = version;
        }
    }
    return best;
}

// The "state" field of /proc/PID/stat and the parent's id; the name before them may hold
// blanks, so they are read after its ")". False when the process is gone.
bool ReadStat(pid_t pid, char& state, pid_t& parent)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    int ppid = 0;
    if (close == std::string::npos || std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2)
        return false;
    parent = pid_t(ppid);
    return true;
}

// PostgreSQL's backends outlive a killed postmaster for a while, so a crash kills them too.
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return children;
    while (dirent* entry = ::readdir(proc)) {
        const pid_t pid = pid_t(std::atoi(entry->d_name));
        char state = 0;
        pid_t ppid = 0;
        if (pid > 0 && ReadStat(pid, state, ppid) && ppid == parent)
            children.push_back(pid);
    }
    ::closedir(proc);
    return children;
}

// A killed server that nobody has reaped yet is dead all the same.
bool Alive(pid_t pid)
{
    char state = 0;
    pid_t parent = 0;
    return pid > 0 && ::kill(pid, 0) == 0 && ReadStat(pid, state, parent) && state != 'Z';
}

}  // namespace

TKillableServer::TKillableServer(Engine engine, std::vector<std::string> options)
    : engine_(engine), options_(std::move(options))
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-server-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        folder_ = pattern;
    else
        error_ = "cannot make a temporary folder from " + pattern;
    port_ = ReservePort(engine_ == Engine::MariaDB ? MariaDbPorts : PostgreSqlPorts, portLock_);
    if (port_ == 0 && error_.empty())
        error_ = "no free port for a private test server";
}

TKillableServer::~TKillableServer()
{
    Kill();
    std::error_code ignored;  // a folder left in /tmp is no reason to fail a test
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
    if (portLock_ >= 0)
        ::close(portLock_);
}

Server TKillableServer::Credentials() const { return Server{std::to_string(port_), Database, User, Password}; }

std::string TKillableServer::OdbcLink() const
{
    return std::string("Driver={") + (engine_ == Engine::MariaDB ? "MariaDB Unicode" : "PostgreSQL Unicode") +
           "};Server=127.0.0.1;Port=" + std::to_string(port_) + ";Database=" + Database + ";UID=" + User +
           ";PWD=" + Braced(Password);
}

pid_t TKillableServer::PostmasterPid() const
{
    std::ifstream file(folder_ + "/data/postmaster.pid");
    pid_t pid = 0;
    return file >> pid ? pid : 0;
}

bool TKillableServer::Running() const
{
    return Alive(engine_ == Engine::MariaDB ? mariadbPid_ : PostmasterPid());
}

bool TKillableServer::Initialize()
{
    if (initialized_)
        return true;
    if (folder_.empty() || port_ == 0)
        return false;  // Error() says why since the constructor
    ::chmod(folder_.c_str(), 0755);
    const std::string data = Quoted(folder_ + "/data"), log = Quoted(folder_ + "/init.log");
    if (engine_ == Engine::MariaDB) {
        // A temporary folder of its own: MariaDB names its temporary tables after a counter,
        // not the process, so servers sharing /tmp remove each other's.
        initialized_ = Run("mkdir -p " + Quoted(folder_ + "/tmp")) &&
                       Run("mariadb-install-db --no-defaults --datadir=" + data + " --tmpdir=" + Quoted(folder_ + "/tmp") +
                           " --user=root --auth-root-authentication-method=normal >" + log + " 2>&1");
    } else {
        pgBin_ = NewestPostgresBin();
        initialized_ = !pgBin_.empty() && Run("chown postgres " + Quoted(folder_)) &&
                       Run("runuser -u postgres -- " + pgBin_ + "/initdb -D " + data +
                           " --auth-local=trust --auth-host=scram-sha-256 -U postgres -E UTF8 >" + log + " 2>&1");
    }
    if (!initialized_)
        error_ = "cannot make the server's data folder, see " + folder_ + "/init.log";
    return initialized_;
}

bool TKillableServer::Launch()
{
    const std::string port = std::to_string(port_), log = folder_ + "/server.log";
    if (engine_ == Engine::PostgreSQL) {
        std::string options = "-p " + port + " -k " + folder_ + " -c listen_addresses=127.0.0.1 -c fsync=off";
        for (const std::string& option : options_)
            options += " " + option;
        return Run("runuser -u postgres -- " + pgBin_ + "/pg_ctl -D " + Quoted(folder_ + "/data") + " -w -t 60 -o " +
                   Quoted(options) + " -l " + Quoted(log) + " start >/dev/null 2>&1");
    }
    // A child of the test, which Kill reaps at once: a server handed to init could stay a
    // zombie. Spawned, not forked, since the test may have threads.
    if (mariadbPid_ > 0)
        ::waitpid(mariadbPid_, nullptr, WNOHANG);  // one that died on its own
    // The shared server's settings, that tests may rely on.
    std::vector<std::string> args = {"mariadbd", "--no-defaults", "--datadir=" + folder_ + "/data",
                                     "--socket=" + folder_ + "/sock", "--tmpdir=" + folder_ + "/tmp", "--port=" + port,
                                     "--bind-address=127.0.0.1", "--user=root", "--lower-case-table-names=1",
                                     "--character-set-server=utf8mb4", "--collation-server=utf8mb4_unicode_ci",
                                     "--skip-log-bin", "--innodb-buffer-pool-size=32M", "--innodb-log-file-size=8M"};
    args.insert(args.end(), options_.begin(), options_.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, "mariadbd", &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    mariadbPid_ = failed ? -1 : pid;
    return !failed;
}

bool TKillableServer::WaitUntilAnswering()
{
    const std::string probe = engine_ == Engine::MariaDB
                                  ? "mariadb --no-defaults --socket=" + Quoted(folder_ + "/sock") +
                                        " -uroot -e 'select 1' >/dev/null 2>&1"
                                  : pgBin_ + "/pg_isready -q -h 127.0.0.1 -p " + std::to_string(port_);
    const auto until = std::chrono::steady_clock::now() + StartWait;
    while (!Run(probe)) {
        if (std::chrono::steady_clock::now() > until || !Running())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool TKillableServer::MakeUserAndDatabase()
{
    const std::string user = User, password = SqlQuoted(Password);
    if (engine_ == Engine::MariaDB) {
        // The anonymous local user would shadow '%', so the user exists for both.
        const std::string sql = std::string("CREATE DATABASE ") + Database + " CHARACTER SET utf8mb4;" +
                                "CREATE USER '" + user + "'@'localhost' IDENTIFIED BY " + password + ";" +
                                "CREATE USER '" + user + "'@'%' IDENTIFIED BY " + password + ";" +
                                "GRANT ALL ON *.* TO '" + user + "'@'localhost';" + "GRANT ALL ON *.* TO '" +
                                user + "'@'%'; FLUSH PRIVILEGES;";
        return Run("mariadb --no-defaults --socket=" + Quoted(folder_ + "/sock") + " -uroot -e " + Quoted(sql));
    }
    const std::string createUser = "CREATE USER " + user + " SUPERUSER PASSWORD " + password;
    const std::string createDatabase =
        std::string("CREATE DATABASE ") + Database + " OWNER " + user + " ENCODING 'UTF8' TEMPLATE template0";
    return Run("runuser -u postgres -- " + pgBin_ + "/psql -h " + Quoted(folder_) + " -p " + std::to_string(port_) +
               " -U postgres -q -v ON_ERROR_STOP=1 -c " + Quoted(createUser) + " -c " + Quoted(createDatabase) +
               " >/dev/null");
}

bool TKillableServer::Start()
{
    if (Running())
        return true;
    error_.clear();
    if (!Initialize())
        return false;
    if (!Launch() || !WaitUntilAnswering()) {
        error_ = "the server did not start, see " + folder_ + "/server.log";
        return false;
    }
    if (!provisioned_ && !(provisioned_ = MakeUserAndDatabase()))
        error_ = "cannot make the test user and database on the private server";
    return provisioned_;
}

void TKillableServer::Stop()
{
    if (!Running())
        return;
    if (engine_ == Engine::PostgreSQL) {
        // Running() tells the caller whether it went; a stop that fails leaves Kill to the destructor.
        Run("runuser -u postgres -- " + pgBin_ + "/pg_ctl -D " + Quoted(folder_ + "/data") +
            " -m fast -w stop >/dev/null 2>&1");
        return;
    }
    ::kill(mariadbPid_, SIGTERM);
    for (int i = 0; i < 600; ++i) {
        if (::waitpid(mariadbPid_, nullptr, WNOHANG) == mariadbPid_) {
            mariadbPid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Kill();  // half a minute without shutting down: no orderly end is coming
}

void TKillableServer::Kill()
{
    if (engine_ == Engine::MariaDB) {
        // One process of many threads.
        if (mariadbPid_ > 0) {
            ::kill(mariadbPid_, SIGKILL);
            ::waitpid(mariadbPid_, nullptr, 0);
        }
        mariadbPid_ = -1;
        return;
    }
    const pid_t postmaster = PostmasterPid();
    if (!Alive(postmaster))
        return;
    ::kill(postmaster, SIGSTOP);  // no new backends while the old ones are killed
    for (pid_t child : ChildrenOf(postmaster))
        ::kill(child, SIGKILL);
    ::kill(postmaster, SIGKILL);
    for (int i = 0; i < 200 && Alive(postmaster); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Until init reaps it the dead postmaster keeps its process id, and a start that finds
    // that id in a lock file takes it for a server still running.
    std::error_code gone;  // a file already gone is what is wanted
    std::filesystem::remove(folder_ + "/data/postmaster.pid", gone);
    std::filesystem::remove(folder_ + "/.s.PGSQL." + std::to_string(port_) + ".lock", gone);
}

}  // namespace testdb
