#include "cli/Options.h"

namespace colvane::cli {

std::string_view UsageText() {
    return "usage: colvane-gen [--tool vcl|mfc] [--ini-function standard|vcl] [--templates classic|mended]\n"
           "                   [--cpp] [--ini] [--class NAME] [--if-changed] [--depfile FILE]\n"
           "                   [--reference FILE.md] [--input-encoding cp949|utf-8] [--verbose]\n"
           "                   DEFINITION OUTPUT_BASE\n"
           "       colvane-gen --reference FILE.md [--class NAME] DEFINITION\n"
           "       colvane-gen --check [--strict] [--class NAME] [--input-encoding cp949|utf-8]\n"
           "                   DEFINITION\n"
           "       colvane-gen -h | --help | --version\n"
           "\n"
           "Writes OUTPUT_BASE.h and OUTPUT_BASE.cpp (--cpp) and OUTPUT_BASE.ini (--ini) from the\n"
           "CSV definition; with neither option, all three.\n"
           "\n"
           "  --tool vcl|mfc             the class flavour (default vcl)\n"
           "  --ini-function standard|vcl\n"
           "                             VCL code through the profile functions or TIniFile\n"
           "                             (default standard)\n"
           "  --templates classic|mended the class's templates: classic as the window writes them\n"
           "                             (default), or mended so that the class compiles and\n"
           "                             reads back what it saves\n"
           "  --cpp                      write the .h and .cpp\n"
           "  --ini                      write (merge into) the .ini\n"
           "  --class NAME               the class base name (default: the definition's file name\n"
           "                             less its last four bytes)\n"
           "  --if-changed               leave outputs whose content would not change untouched\n"
           "  --depfile FILE             write a Make-style depfile naming the outputs\n"
           "  --reference FILE.md        write a Markdown table of the entries\n"
           "  --check                    report suspicious lines as FILE:LINE: warning: TEXT, and\n"
           "                             what the generators refuse as FILE:LINE: error: TEXT\n"
           "                             (exit 1)\n"
           "  --strict                   with --check: exit 1 when anything was reported\n"
           "  --input-encoding cp949|utf-8\n"
           "                             how the definition is saved; utf-8 (with or without a\n"
           "                             byte-order mark) is converted to CP949 as it is read\n"
           "                             (default cp949)\n"
           "  --verbose                  print the log lines to stderr\n"
           "  -h, --help, --version\n"
           "\n"
           "SOURCE_DATE_EPOCH, when set, gives the banner date (UTC).\n";
}

std::string_view UsageHint() { return "Try 'colvane-gen --help' for more information.\n"; }

namespace {

int Choice(std::string_view option, std::string_view value, std::string_view zero, std::string_view one) {
    if (value == zero) return 0;
    if (value == one) return 1;
    throw UsageError(std::string(option) + ": expected " + std::string(zero) + " or " + std::string(one) + ", not '" +
                     std::string(value) + "'");
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    std::vector<std::string> positional;
    bool help = false;
    bool version = false;
    bool check = false;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "-h") {
            help = true;
            continue;
        }
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || arg[1] != '-') {
            if (!optionsEnded && arg.size() >= 2 && arg[0] == '-') throw UsageError("unknown option '" + arg + "'");
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
            return args[++i];
        };
        const auto flag = [&](bool& target) {
            if (inlineValue) throw UsageError(name + " takes no value");
            target = true;
        };
        if (name == "--tool") options.tool = Choice(name, value(), "vcl", "mfc");
        else if (name == "--ini-function") options.iniFunction = Choice(name, value(), "standard", "vcl");
        else if (name == "--input-encoding") options.utf8Input = Choice(name, value(), "cp949", "utf-8") == 1;
        else if (name == "--templates")
            options.templates = Choice(name, value(), "classic", "mended") == 1 ? TemplateSet::Mended : TemplateSet::Classic;
        else if (name == "--class") options.className = value();
        else if (name == "--depfile") options.depfile = value();
        else if (name == "--reference") options.reference = value();
        else if (name == "--cpp") flag(options.cpp);
        else if (name == "--ini") flag(options.ini);
        else if (name == "--verbose") flag(options.verbose);
        else if (name == "--strict") flag(options.strict);
        else if (name == "--if-changed") flag(options.ifChanged);
        else if (name == "--check") flag(check);
        else if (name == "--help") flag(help);
        else if (name == "--version") flag(version);
        else throw UsageError("unknown option '" + arg + "'");
    }

    if (help) {
        options.mode = Options::Mode::Help;
        return options;
    }
    if (version) {
        options.mode = Options::Mode::Version;
        return options;
    }
    if (options.className && options.className->empty()) throw UsageError("--class needs a name");
    if (options.strict && !check) throw UsageError("--strict goes with --check");

    if (check) {
        if (options.cpp || options.ini || options.ifChanged || !options.depfile.empty() || !options.reference.empty())
            throw UsageError("--check takes no output options");
        if (positional.size() != 1) throw UsageError("--check takes one DEFINITION");
        options.mode = Options::Mode::Check;
        options.definition = positional[0];
        return options;
    }

    if (positional.empty()) throw UsageError("missing DEFINITION and OUTPUT_BASE");
    if (positional.size() > 2) throw UsageError("too many arguments: '" + positional[2] + "'");
    options.definition = positional[0];
    if (positional.size() == 1) {
        if (options.reference.empty()) throw UsageError("missing OUTPUT_BASE");
        if (options.cpp || options.ini || !options.depfile.empty())
            throw UsageError("--cpp, --ini and --depfile need an OUTPUT_BASE");
        return options;  // the reference alone
    }
    options.outputBase = positional[1];
    if (options.outputBase.empty()) throw UsageError("OUTPUT_BASE is empty");
    if (!options.cpp && !options.ini) options.cpp = options.ini = true;
    return options;
}

}  // namespace colvane::cli
