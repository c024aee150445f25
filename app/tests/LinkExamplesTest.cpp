// The README's link examples, typed into the connection dialog as they stand (with the test
// servers' ports, database, user and password put in), reach their databases: each ADO
// connection string on the ADO page, each alias of the alias lines on the BDE page.
#include "ConnectionFixture.h"

#include "app/common/MainGlyphs.h"
#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/Cp950.h"

#include <sstream>

namespace {

struct TLinkExample {
    std::string Engine;  // "ADO" or "BDE"
    std::string Name;    // the test's name: engine, provider or alias, target
    std::string Text;    // the connection string, or the alias's lines
    std::string Alias;   // BDE only
};

std::ostream& operator<<(std::ostream& os, const TLinkExample& e) { return os << e.Text; }

std::string Target(const std::string& text)
{
    if (text.find("PostgreSQL") != std::string::npos)
        return "PostgreSQL";
    if (text.find("MySQL") != std::string::npos || text.find("MariaDB") != std::string::npos)
        return "MariaDB";
    return "SQLite";
}

std::string Identifier(std::string s)
{
    std::erase_if(s, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; });
    return s;
}

// The code blocks under "## Links to a database": ADO strings one a line, then alias lines.
std::vector<TLinkExample> ReadmeLinks()
{
    std::istringstream in(ReadFileBytes(VESK_README));
    std::vector<TLinkExample> links;
    bool inSection = false, inBlock = false;
    int block = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) {
            inSection = line == "## Links to a database";
        } else if (inSection && line.starts_with("```")) {
            inBlock = !inBlock;
            block += inBlock;
        } else if (inSection && inBlock && block == 1) {
            const std::string provider = line.substr(9, line.find(';') - 9);
            links.push_back({"ADO", "ADO_" + Identifier(provider) + "_" + Target(line), line, ""});
        } else if (inSection && inBlock && block == 2 && line.starts_with("[")) {
            const std::string alias = line.substr(1, line.size() - 2);
            links.push_back({"BDE", "BDE_" + Identifier(alias), line + "\r\n", alias});
        } else if (inSection && inBlock && block == 2 && !links.empty()) {
            links.back().Text += line + "\r\n";
        }
    }
    return links;
}

AnsiString Replaced(AnsiString text, const std::vector<std::pair<AnsiString, AnsiString>>& values)
{
    for (const auto& [from, to] : values)
        text = StringReplace(text, from, to, rfReplaceAll);
    return text;
}

class LinkExample : public ConnectionDialog, public ::testing::WithParamInterface<TLinkExample> {
protected:
    void SetUp() override
    {
        ConnectionDialog::SetUp();
        const std::string target = Target(GetParam().Text);
        if (target == "SQLite")
            return;
        auto found = target == "MariaDB" ? testdb::MariaDb() : testdb::PostgreSql();
        VESK_REQUIRE_SERVER(found, target)
        server_ = *found;
    }

    AnsiString ShopFile() const { return Folder() + "shop.db"; }

    // The example with the test's own places and names in it.
    AnsiString Fitted(const AnsiString& example, bool quotedPassword) const
    {
        return Replaced(example, {{"/data/shop.db", ShopFile()}, {"3306", server_.port}, {"5432", server_.port},
                                  {"sales", server_.database}, {"clerk", server_.user},
                                  {"secret", quotedPassword ? Quoted(server_.password) : AnsiString(server_.password)}});
    }

    testdb::Server server_;
};

TEST_P(LinkExample, Connects)
{
    const TLinkExample& e = GetParam();
    Execute("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + testdb::NewDatabaseFile(ShopFile()), {"create table goods (id integer)"});
    if (e.Engine == "ADO") {
        EXPECT_TRUE(ConnectADO("LINK", Fitted(e.Text, true))) << main_->gsDBState()->Hint();
    } else {
        WriteFileBytes(Folder() + "VeskAliases.ini", Fitted(e.Text, false));
        TfrmDBSource* dialog = ShowDialog();
        dialog->pcLink->SetActivePage(dialog->tsBDE);
        dialog->cbAliasNames->SetText(e.Alias);
        dialog->edtServerName->SetText("");
        dialog->edtDataBaseName->SetText("");
        dialog->edtUserName->SetText(server_.user);
        dialog->edtPassword->SetText(server_.password);
        EXPECT_TRUE(ClickConnect(dialog, "BDE : " + e.Alias)) << main_->gsDBState()->Hint();
    }
    EXPECT_EQ(main_->gsDBState()->ImageIndex(), giConnected);
}

auto NameOf = [](const ::testing::TestParamInfo<TLinkExample>& info) { return info.param.Name; };

INSTANTIATE_TEST_SUITE_P(Readme, LinkExample, ::testing::ValuesIn(ReadmeLinks()), NameOf);

TEST(LinkExamples, TheReadmeShowsEachEngineForEachDatabase)
{
    std::vector<std::string> names;
    for (const TLinkExample& e : ReadmeLinks())
        names.push_back(e.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"ADO_MySQLProv_MariaDB", "ADO_MSDASQL1_MariaDB",
                                               "ADO_MSDASQL1_PostgreSQL", "ADO_MicrosoftJetOLEDB40_SQLite",
                                               "BDE_SALES_MY", "BDE_SALES_PG", "BDE_SHOP"}));
}

TEST(LinkExamples, TheReadmesQuotedPasswordReadsBackAsThePassword)
{
    const std::string text = ReadFileBytes(VESK_README);
    const std::string example = "`Password=\"p;w=1 \"\"x\"`";
    ASSERT_NE(text.find(example), std::string::npos);
    const TConnectionProperties props = ParseConnectionString(example.substr(1, example.size() - 2));
    EXPECT_EQ(PropertyValue(props, "Password"), "p;w=1 \"x");
    // The quote left single ends the value early: refused, not read as another password.
    EXPECT_THROW(ParseConnectionString("Password=\"p;w=1 \"x\""), EOdbcError);
}

}  // namespace
