// The form-file names of the data grid, the string grid and the data navigator and of their
// published properties.
#pragma once

// Idempotent; RzRegisterContainerClasses calls it.
void RzRegisterGridClasses();
