// The form's working state: its fields start empty, and its log stamps timed lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/form/FormState.h"

namespace colvane {
namespace {

class RecordingForm : public WorkingState {
public:
    std::vector<std::string> lines;

protected:
    // The view owns no bytes, so the text is copied to stay readable after the call returns.
    void OnLogLine(std::string_view line) override { lines.emplace_back(line); }
};

TEST(WorkingState, StartsEmptyWithToolAndFunctionZero) {
    WorkingState s;
    EXPECT_TRUE(s.sClassName.empty() && s.sFileTitle.empty() && s.sCsvFileName.empty() && s.sIniFileName.empty() &&
                s.sLogMessage.empty() && s.sLastClassName.empty());
    EXPECT_EQ(s.nToolSelect, 0);
    EXPECT_EQ(s.nIniFunction, 0);
}

TEST(WorkingState, TimedLinesCarryTheStampAndUntimedLinesDoNot) {
    RecordingForm s;
    LocalTime t{2026, 12, 21, 9, 5, 7, 42};
    // The clock captures t by reference, so assigning t later moves the time the next stamp shows.
    s.SetClock([&] { return t; });
    s.AddLogLine(" Ini start");
    // Hour 9, minute 5, second 7 and millisecond 42 are zero-padded, and the date is left out. Of
    // the two spaces, one follows the stamp and one opens the text itself.
    EXPECT_EQ(s.sLogMessage, "[09:05:07.042]  Ini start");
    t = {2026, 12, 21, 23, 59, 58, 999};
    // A line from JobLog must reach the same hook, clock and sLogMessage as one added on the form
    // directly.
    s.JobLog().Timed("late");
    s.AddUntimedLine("Save File Check");
    s.JobLog().Untimed("from a job");
    EXPECT_EQ(s.lines, (std::vector<std::string>{"[09:05:07.042]  Ini start", "[23:59:58.999] late", "Save File Check",
                                                 "from a job"}));
    EXPECT_EQ(s.sLogMessage, "[23:59:58.999] late");  // untimed lines leave it alone
}

}  // namespace
}  // namespace colvane
