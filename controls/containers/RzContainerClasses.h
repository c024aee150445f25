// The container controls' classes, registered with the form reader so that form files may
// name them. Idempotent; the program and its tests call it once the control set is initialized.
#pragma once

void RzRegisterContainerClasses();
