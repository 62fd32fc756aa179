#pragma once
// What Cpp Gen is asked to do, and what it gives back besides its files.
#include <string>

#include "definition/Flavour.h"
#include "definition/TemplateSet.h"
#include "platform/Failure.h"
#include "platform/Log.h"
#include "platform/ReplacingFile.h"

namespace colvane {

struct CppJob {
    Flavour flavour = Flavour::VclProfile;
    TemplateSet templates = TemplateSet::Classic;
    std::string className;   // the base name (Config for TConfig), CP949
    std::string headerFile;  // the targets, as the system spells them
    std::string sourceFile;
    WritePolicy policy = WritePolicy::Replace;
    // The class the previous run wrote, which prefixes the result lines until this run's
    // methods are written ("" before any).
    std::string lastClassName;
    Log log;
};

// The banner's texts, made from the clock when the header starts.
struct BannerTexts {
    std::string subScript;
    std::string date;  // "yyyy.mm.dd"
    std::string version;
};

// What a Cpp Gen that replaced its targets gives back besides its files.
struct CppResult {
    BannerTexts banner;
    bool headerUnchanged = false;  // IfChanged: the target already held these bytes
    bool sourceUnchanged = false;
};

}  // namespace colvane
