// Makes the control set's classes known to the form reader, so form files can name them.
#pragma once

// Idempotent; RzCommonInitialize calls it.
void RzRegisterFormClasses();
// The edit, memo and combo box; RzRegisterFormClasses calls it.
void RzRegisterEditFormClasses();
// The check box, radio button and radio group; RzRegisterFormClasses calls it.
void RzRegisterCheckFormClasses();
