/*
 * Gate in front of WriteIniFile: a definition that carries a failure hands it back before the
 * writer is called.
 */
#include "inifile/IniGeneration.h"

#include "inifile/IniTexts.h"

namespace colvane {

IniResult GenerateIni(const IniJob& job, const Definition& definition) {
    if (definition.failure()) {
        job.log.Timed(texts::kIniCsvOpenFailed);
        return {definition.failure(), false};
    }
    return WriteIniFile(job, definition);
}

}  // namespace colvane
