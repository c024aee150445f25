// The data-access exceptions and the messages the data-set classes raise.
#pragma once

#include "platform/text/Exceptions.h"

VESK_DECLARE_EXCEPTION(EDatabaseError, Exception)

// Runs Action and answers its result; a failure that is not a database error yet is raised
// again as Error with the same message, so callers catch one kind of exception.
template <class Error, class F>
auto RaiseAsDatabaseError(F&& action) -> decltype(action())
{
    try {
        return action();
    } catch (const EDatabaseError&) {
        throw;
    } catch (const Exception& e) {
        throw Error(e.Message());
    }
}

inline constexpr const char* SDataSetClosed = "Cannot perform this operation on a closed dataset";
inline constexpr const char* SDataSetOpen = "Cannot perform this operation on an open dataset";
inline constexpr const char* SDataSetEmpty = "Cannot perform this operation on an empty dataset";
inline constexpr const char* SDataSetFetching = "Cannot perform this operation while the dataset is fetching";
inline constexpr const char* SDataSetReadOnly = "Cannot modify a read-only dataset";
inline constexpr const char* SNotEditing = "Dataset not in edit or insert mode";
inline constexpr const char* SFieldNotFound = "Field '%s' not found";
inline constexpr const char* SFieldReadOnly = "Field '%s' cannot be modified";
inline constexpr const char* SFieldRequired = "Field '%s' must have a value";
inline constexpr const char* SNoResultSet = "CommandText does not return a result set";
inline constexpr const char* SMissingConnection = "Missing Connection or ConnectionString";
inline constexpr const char* SRecordChanged = "Row cannot be located for updating. Some values may have been changed since it was last read";
inline constexpr const char* SRowNotSingle = "%d rows of table %s hold the values of this record and the table has no key to tell them apart: nothing was changed";
inline constexpr const char* SNoTableName = "No table name specified for the update";
inline constexpr const char* SNotOneTable = "This result cannot be changed: its rows are not rows of one table (%s)";
inline constexpr const char* SColumnNotInTable = "Field '%s' cannot be modified: it is not a column of table %s";
inline constexpr const char* SNotShownWhole = "Field '%s' cannot be edited here: its value holds characters this window cannot show, and they would be lost";
