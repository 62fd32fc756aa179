#include "inifile/IniGeneration.h"

#include "inifile/IniTexts.h"

namespace colvane {

IniResult GenerateIni(const IniJob& job, const Definition& definition) {
    IniResult result = WriteIniFile(job, definition);
    if (!result.failure) job.log.Timed(JoinedLine(job.lastClassName, texts::kIniWritten));
    return result;
}

}  // namespace colvane
