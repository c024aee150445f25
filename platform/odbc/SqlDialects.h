// The SQL dialects the script pages' highlighter reads: which keyword lists colour a word,
// and which comments and quotes it knows. A database kind names its own (AdoProviders.h).
#pragma once

#include <cstdint>

enum TSQLDialect : uint8_t {
    sqlStandard,
    sqlInterbase6,
    sqlMSSQL7,
    sqlMySQL,
    sqlOracle,
    sqlSybase,
    sqlIngres,
    sqlMSSQL2K,
};
