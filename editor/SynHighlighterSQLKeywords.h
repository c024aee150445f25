// The word lists of the SQL highlighter's dialects, each one text of comma-separated words.
#pragma once

extern const char* const StandardKW;  // sqlStandard reserved words
extern const char* const InterbaseTypes;  // sqlInterbase6 data types
extern const char* const InterbaseFunctions;  // sqlInterbase6 functions
extern const char* const InterbaseKW;  // sqlInterbase6 reserved words
extern const char* const MSSQL7KW;  // sqlMSSQL7 reserved words
extern const char* const MSSQL7Types;  // sqlMSSQL7 data types
extern const char* const MSSQL7Functions;  // sqlMSSQL7 functions
extern const char* const MySqlKW;  // sqlMySQL reserved words
extern const char* const MySqlTypes;  // sqlMySQL data types
extern const char* const MySqlFunctions;  // sqlMySQL functions
extern const char* const OracleKW;  // sqlOracle reserved words
extern const char* const OracleTypes;  // sqlOracle data types
extern const char* const OracleExceptions;  // sqlOracle exceptions
extern const char* const OracleFunctions;  // sqlOracle functions
extern const char* const OracleCommentKW;  // sqlOracle comment words
extern const char* const OraclePackages;  // sqlOracle default packages
extern const char* const OraclePLSQLKW;  // sqlOracle PL/SQL words
extern const char* const OracleSQLPlusCommands;  // sqlOracle SQL*Plus commands
extern const char* const SybaseKW;  // sqlSybase reserved words
extern const char* const IngresTypes;  // sqlIngres data types
extern const char* const IngresKW;  // sqlIngres reserved words
extern const char* const IngresFunctions;  // sqlIngres functions
extern const char* const MSSQL2000KW;  // sqlMSSQL2K reserved words
extern const char* const MSSQL2000Types;  // sqlMSSQL2K data types
extern const char* const MSSQL2000Functions;  // sqlMSSQL2K functions
