#pragma once
// Booleans of the platform are unsigned chars 0 and 1.
typedef unsigned char VekBoolean;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
