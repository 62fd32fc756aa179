#pragma once
// What Cpp Gen is asked to do, and what it gives back besides its files.
#include <cstdint>
#include <functional>
#include <string>

#include "definition/Flavour.h"
#include "definition/TemplateSet.h"
#include "platform/Failure.h"
#include "platform/Log.h"
#include "platform/ReplacingFile.h"

namespace colvane {

// How far a run got: a file it could not open stops it before anything is generated.
enum class CppStop : std::uint8_t { HeaderNotOpened, SourceNotOpened, Generated };

// What became of each file, as the run ends, whether it replaced them or not: for a caller
// that logs each file's result in its place.
struct CppFiles {
    CppStop stop = CppStop::HeaderNotOpened;
    // Once generated: whether each file was written out and synced aside, whether both
    // replaced their targets, and which of them failed (at its writing or its replace).
    bool headerReady = false;
    bool sourceReady = false;
    bool replaced = false;
    bool headerFailed = false;
    bool sourceFailed = false;
};

struct CppJob {
    Flavour flavour = Flavour::VclProfile;
    TemplateSet templates = TemplateSet::Classic;
    std::string className;   // the base name (Config for TConfig), CP949
    std::string headerFile;  // the targets, as the system spells them
    std::string sourceFile;
    WritePolicy policy = WritePolicy::Replace;
    Log log;
    // Told once the header is written aside, complete (true) or not, before the source starts:
    // for a caller that logs the header's result in its place among the generators' lines.
    std::function<void(bool ready)> headerPrepared;
    // Told once, as the run ends, what became of each file.
    std::function<void(const CppFiles& files)> ended;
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
