// The container controls' classes, registered with the form reader so that form files may
// name them. Idempotent; the program and its tests call it once the control set is initialized.
#pragma once

void RzRegisterContainerClasses();

// The control set's start-up, once the application object exists (its colours read the
// screen): the common services and every class of the set, for the program, its tests and
// its benchmarks alike. RzCommonFinalize undoes it.
void RzControlSetStartup();
