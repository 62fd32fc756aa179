// Stands in for MFC's afx.h in the example's stdafx.h: the CString the class proof uses.
#pragma once
#include "../../winclass/stdafx.h"
