// The rules by which a connection watches the results still coming through server cursors,
// step by step, against a server that answers from the table; the same rules against a real
// server are in PostgreSqlStreamTest.cpp.
#include "platform/odbc/StreamedResults.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Statements A to D read results through cursors named cur_A to cur_D; N's driver names no
// cursor.
constexpr char Owners[] = "ABCDN";
const void* Owner(char name) { return &Owners[std::string_view(Owners).find(name)]; }
char NameOf(const void* owner) { return *static_cast<const char*>(owner); }

class TTableServer : public TCursorServer {
public:
    // The cursors on the server by the owners' names ("A B"); "?": the list cannot be read;
    // "!": the commit fails.
    std::string server;
    // What was asked, in order.
    std::string asked;

    std::optional<AnsiString> CursorName(const void* owner) override
    {
        Ask("name");
        if (NameOf(owner) == 'N')
            return std::nullopt;
        return AnsiString("cur_") + NameOf(owner);
    }
    std::optional<std::vector<AnsiString>> OpenCursors() override
    {
        Ask("list");
        if (server.find('?') != std::string::npos)
            return std::nullopt;
        std::vector<AnsiString> names;
        for (char c : server)
            if (c >= 'A' && c <= 'D')
                names.push_back(AnsiString("cur_") + c);
        return names;
    }
    bool Commit() override
    {
        Ask("commit");
        return server.find('!') == std::string::npos;
    }

private:
    void Ask(const char* what) { asked += asked.empty() ? what : std::string(" ") + what; }
};

// "A:open B:seen,held": each result watched, in the order opened.
std::string State(const TStreamedResults& results)
{
    std::string text;
    for (const TStreamedResults::TResult& r : results.Results()) {
        std::string flags;
        for (auto [on, name] : {std::pair{r.seen, "seen"}, {r.held, "held"}, {r.cut, "cut"}})
            if (on)
                flags += flags.empty() ? name : std::string(",") + name;
        text += (text.empty() ? "" : " ") + std::string(1, NameOf(r.owner)) + ":" + (flags.empty() ? "open" : flags);
    }
    return text;
}

void Tell(TStreamedResults& results, const std::string& event)
{
    std::istringstream words(event);
    std::string verb, what;
    words >> verb >> what;
    if (verb == "open")
        results.Opened(Owner(what[0]));
    else if (verb == "close")
        results.Closed(Owner(what[0]));
    else if (verb == "run")
        results.BeforeRun(Owner(what[0]));
    else if (verb == "fail")
        results.Failed(Owner(what[0]));
    else if (verb == "autocommit")
        results.SetAutoCommit(what == "on");
    else if (verb == "streaming")
        results.SetStreaming(what == "on");
    else if (verb == "reset")
        results.Reset();
    else
        FAIL() << "no such step: " << event;
}

struct Step {
    const char* event;   // "open A", "close A", "run A", "fail A", "autocommit off", "streaming off", "reset"
    const char* server;  // what the server answers (see TTableServer)
    const char* asked;   // what the step asked of it
    const char* after;   // the state after the step (see State)
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Each case starts on a link that streams, in autocommit mode, with no result open. A
// statement runs the same way prepared (Execute) as direct (ExecDirect): both tell "run"
// before the statement goes to the server and "fail" when it failed.
const Case Cases[] = {
    {"a result is watched while results stream, by its cursor's name",
     {
         {"open A", "", "name", "A:open"},
         {"open N", "", "name", "A:open"},
         {"streaming off", "", "", "A:open"},
         {"open B", "", "", "A:open"},
         {"close A", "", "", ""},
         {"streaming on", "", "", ""},
         {"open A", "", "name", "A:open"},
         {"open A", "", "name", "A:open"},
         {"reset", "", "", ""},
         {"open A", "", "", ""},
     }},
    {"a statement run beside a result still coming holds it first; its failure then costs nothing",
     {
         {"open A", "A", "name", "A:open"},
         {"run B", "A", "list commit", "A:seen,held"},
         {"fail B", "", "", "A:seen,held"},
         {"run B", "", "", "A:seen,held"},
         {"close A", "", "", ""},
         {"run B", "", "", ""},
     }},
    {"several statements beside results opened at different times: each new one is held",
     {
         {"open A", "A", "name", "A:open"},
         {"run B", "A", "list commit", "A:seen,held"},
         {"run C", "A", "", "A:seen,held"},
         {"open D", "A D", "name", "A:seen,held D:open"},
         {"run B", "A D", "list commit", "A:seen,held D:seen,held"},
         {"fail B", "", "", "A:seen,held D:seen,held"},
     }},
    {"a result the driver read whole has no cursor on the server: it is forgotten",
     {
         {"open A", "B", "name", "A:open"},
         {"open B", "B", "name", "A:open B:open"},
         {"run C", "B", "list commit", "B:seen,held"},
         {"open A", "B", "name", "B:seen,held A:open"},
         {"run C", "B", "list", "B:seen,held"},
     }},
    {"a statement that runs again ends its own result, which nothing then holds",
     {
         {"open A", "A", "name", "A:open"},
         {"run A", "A", "", ""},
         {"open A", "A B", "name", "A:open"},
         {"open B", "A B", "name", "A:open B:open"},
         {"run A", "B", "list commit", "B:seen,held"},
     }},
    {"a list that cannot be read leaves the results unseen and holds them all the same",
     {
         {"open A", "?", "name", "A:open"},
         {"run B", "?", "list commit", "A:held"},
         {"fail B", "", "", "A:held"},
         {"open C", "A C", "name", "A:held C:open"},
         {"run B", "A C", "list commit", "A:seen,held C:seen,held"},
     }},
    {"a commit that fails holds nothing: a failure beside the results then cuts those whose cursor went",
     {
         {"open A", "A B !", "name", "A:open"},
         {"open B", "A B !", "name", "A:open B:open"},
         {"run C", "A B !", "list commit", "A:seen B:seen"},
         {"fail C", "B", "list", "A:seen,cut B:seen"},
         {"run C", "B !", "commit", "A:seen,cut B:seen"},
         {"fail C", "", "list", "A:seen,cut B:seen,cut"},
     }},
    {"in the user's own transaction nothing is held: a failure that ends it cuts the results",
     {
         {"autocommit off", "", "", ""},
         {"open A", "A", "name", "A:open"},
         {"run B", "A", "list", "A:seen"},
         {"fail B", "A", "list", "A:seen"},
         {"run B", "A", "", "A:seen"},
         {"fail B", "", "list", "A:seen,cut"},
         {"run B", "", "", "A:seen,cut"},
         {"fail B", "", "", "A:seen,cut"},
         {"autocommit on", "", "", "A:seen,cut"},
         {"run B", "", "", "A:seen,cut"},
         {"open C", "C", "name", "A:seen,cut C:open"},
         {"run B", "C", "list commit", "A:seen,cut C:seen,held"},
     }},
    {"a failure cuts only results found on the server, and all of them when the list cannot be read",
     {
         {"autocommit off", "", "", ""},
         {"open A", "", "name", "A:open"},
         {"fail B", "", "", "A:open"},
         {"run B", "A", "list", "A:seen"},
         {"open C", "A C", "name", "A:seen C:open"},
         {"fail B", "?", "list", "A:seen,cut C:open"},
     }},
    {"a failure of the result's own statement leaves it to its own fetch",
     {
         {"autocommit off", "", "", ""},
         {"open A", "A", "name", "A:open"},
         {"run B", "A", "list", "A:seen"},
         {"fail A", "", "", "A:seen"},
     }},
    {"a cut result raises until it is closed or opened again",
     {
         {"autocommit off", "", "", ""},
         {"open A", "A B", "name", "A:open"},
         {"open B", "A B", "name", "A:open B:open"},
         {"run C", "A B", "list", "A:seen B:seen"},
         {"fail C", "", "list", "A:seen,cut B:seen,cut"},
         {"open A", "A", "name", "B:seen,cut A:open"},
         {"close B", "", "", "A:open"},
         {"run C", "A", "list", "A:seen"},
         {"fail C", "", "list", "A:seen,cut"},
         {"run A", "", "", ""},
     }},
};

TEST(StreamedResults, EachStepChangesTheResultsAsTheRulesSay)
{
    for (const Case& c : Cases) {
        TTableServer server;
        TStreamedResults results(server);
        results.SetStreaming(true);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(i + 1) + ": " + step.event);
            server.server = step.server;
            server.asked.clear();
            Tell(results, step.event);
            EXPECT_EQ(server.asked, step.asked);
            EXPECT_EQ(State(results), step.after);
            for (char owner : std::string_view(Owners))
                EXPECT_EQ(results.Cut(Owner(owner)), State(results).find(std::string(1, owner) + ":seen,cut") !=
                                                         std::string::npos)
                    << owner;
        }
    }
}

}  // namespace
