// Makes the tab and page controls known to the form reader.
#pragma once

void RzRegisterTabClasses();
