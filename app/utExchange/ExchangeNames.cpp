#include "app/utExchange/ExchangeNames.h"

#include "platform/text/AnsiStrings.h"

AnsiString ExportTarget(const TIdentifierRules& rules, const TCatalogTable& table, const AnsiString& defaultSchema,
                        const AnsiString& caption)
{
    const bool defaultPlace = table.schema.empty() || table.schema == defaultSchema;
    if (defaultPlace && IsBareIdentifier(rules, table.name) && BareNamesIgnoreCase(rules) &&
        SameText(caption, table.name))
        return caption;
    return SqlQualifiedName(rules, defaultPlace ? AnsiString() : table.schema, table.name);
}

AnsiString SpeltNames(const TIdentifierRules& rules, const std::vector<AnsiString>& names, std::string_view separator)
{
    AnsiString out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i ? AnsiString(separator) : AnsiString()) + SqlIdentifier(rules, names[i]);
    return out;
}

AnsiString SpeltColumnList(const TIdentifierRules& rules, const std::vector<AnsiString>& tableColumns,
                           std::string_view columnList)
{
    std::vector<AnsiString> names;
    size_t start = 0;
    while (start <= columnList.size()) {
        const size_t comma = std::min(columnList.find(',', start), columnList.size());
        AnsiString name = Trim(columnList.substr(start, comma - start));
        const auto exact = std::find(tableColumns.begin(), tableColumns.end(), name);
        if (exact == tableColumns.end()) {
            const auto anyCase = std::find_if(tableColumns.begin(), tableColumns.end(),
                                              [&name](const AnsiString& column) { return SameText(column, name); });
            if (anyCase != tableColumns.end())
                name = *anyCase;
        }
        names.push_back(name);
        start = comma + 1;
    }
    return SpeltNames(rules, names, ",");
}
