#include "inifile/IniGeneration.h"

#include "inifile/IniTexts.h"

namespace colvane {

Result<void> GenerateIni(const IniJob& job, const Definition& definition) {
    Result<void> written = WriteIniFile(job, definition);
    if (written) job.log.Timed(JoinedLine(job.lastClassName, texts::kIniWritten));
    return written;
}

}  // namespace colvane
