// Makes the balloon hints component known to the form reader.
#pragma once

void RzRegisterBalloonHintClasses();
