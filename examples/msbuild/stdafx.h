// The precompiled header: MFC, which the generated class needs (CString, the profile functions).
#pragma once
#define VC_EXTRALEAN
#include <afx.h>
#include <cstdio>
