// Compiles the precompiled header.
#include "stdafx.h"
