#pragma once
// The template set lives beside the readings it changes; this name stays for the window's includes.
#include "definition/TemplateSet.h"
