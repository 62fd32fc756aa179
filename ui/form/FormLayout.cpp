#include "ui/form/FormLayout.h"

#include <algorithm>

namespace colvane::layout {

namespace {

constexpr PanelPlace kPanels[] = {
    {"Panel2", Parent::LoadPanel, {5, 5, 602, 60}},
    {"Panel3", Parent::SavePanel, {5, 68, 602, 124}},
    {"Panel1", Parent::LogPanel, {5, 195, 602, 138}},
};

constexpr LabelPlace kLabels[] = {
    {"Label5", Parent::LoadPanel, {0, 0, 602, 18}, "     Load Setting", kMoneyGreen, kBlack, true, Align::Centre},
    {"Label3", Parent::LoadPanel, {3, 20, 75, 18}, "Direcroty", kScrollBar, kBlack, true, Align::Centre},
    {"lbl_LoadDir", Parent::LoadPanel, {79, 20, 520, 18}, "", kScrollBar, kBlack, true, Align::Left},
    {"Label1", Parent::LoadPanel, {3, 40, 75, 18}, "File Name ", kScrollBar, kBlack, true, Align::Centre},
    {"lbl_LoadFileName", Parent::LoadPanel, {79, 40, 520, 18}, "", kScrollBar, kBlack, true, Align::Left},
    {"Label7", Parent::SavePanel, {0, 0, 602, 18}, "     Save Setting", kOlive, kBlack, true, Align::Centre},
    {"Label2", Parent::SavePanel, {5, 67, 75, 18}, "Class Name", kBlack, kWhite, false, Align::Centre},
    {"Label4", Parent::SavePanel, {5, 86, 75, 18}, "Directory", kBlack, kWhite, false, Align::Centre},
    {"lbl_SaveDir", Parent::SavePanel, {81, 86, 516, 18}, "", kBlack, kWhite, false, Align::Left},
    {"Label6", Parent::SavePanel, {5, 105, 75, 18}, "File Name", kBlack, kWhite, false, Align::Centre},
    {"lbl_SaveFileName", Parent::SavePanel, {81, 105, 516, 18}, "", kBlack, kWhite, false, Align::Left},
    {"Label8", Parent::LogPanel, {0, 0, 602, 18}, "Log Monitor", kTeal, kBlack, true, Align::Centre},
    {"Label9", Parent::Form, {0, 336, 667, 20}, "Colvane \xC2\xB7 INI class generator  ", kBlack, kWhite, true,
     Align::Right},
};

constexpr ButtonPlace kButtons[] = {
    {FormCommand::FileLoad, "pnlFileLoad", "imgFileLoad", "lblFileLoad", {613, 5, 48, 64}, "File Load",
     "Load a CSV definition (Ctrl+O)", 'O', "file_load"},
    {FormCommand::SaveAs, "pnlSaveAs", "imgSaveAs", "lblSaveAs", {613, 71, 48, 64}, "Save As",
     "Choose where the .h, .cpp and .ini go (Ctrl+S)", 'S', "save_as"},
    {FormCommand::CppGen, "pnlCppGen", "imgCppGen", "lblCppGen", {613, 137, 48, 64}, "Cpp Gen",
     "Write the class: the .h and .cpp (Ctrl+G)", 'G', "cpp_gen"},
    {FormCommand::IniGen, "pnlIniGen", "imgIniGen", "lblIniGen", {613, 203, 48, 64}, "Ini Gen",
     "Write the INI file (Ctrl+I)", 'I', "ini_gen"},
    {FormCommand::Exit, "pnlExit", "imgExit", "lblExit", {613, 269, 48, 64}, "Exit", "Quit Colvane (Ctrl+Q)", 'Q',
     "exit"},
};

// The template items are wide enough for a focus frame round the bold text.
constexpr ChoicePlace kChoices[] = {
    {Choice::Tool, "rgbToolSelect", Parent::SavePanel, {5, 21, 244, 40}, "Tool Select", {nullptr, nullptr},
     {"VCL(Codegear)", "MFC(M$)"}, {}, {}},
    {Choice::IniFunction, "rgb_VCL", Parent::SavePanel, {256, 21, 341, 40}, " Ini File Function Select",
     {nullptr, nullptr}, {"Standard Function Use", "VCL Function Use"}, {}, {}},
    {Choice::Templates, "lblTemplates", Parent::SavePanel, {384, 67, 62, 18}, "Templates", {"rdbClassic", "rdbMended"},
     {"Classic", "Mended"},
     {"The class as Colvane has always written it",
      "The class mended so that it compiles and reads back what it saves"},
     {Rect{449, 67, 74, 18}, Rect{525, 67, 72, 18}}},
};

constexpr FocusStop kTabOrder[] = {FocusStop::FileLoad, FocusStop::SaveAs, FocusStop::CppGen,      FocusStop::IniGen,
                                   FocusStop::Exit,     FocusStop::Tool,   FocusStop::IniFunction, FocusStop::Templates};

}  // namespace

std::span<const PanelPlace> Panels() { return kPanels; }
std::span<const LabelPlace> Labels() { return kLabels; }
std::span<const ButtonPlace> Buttons() { return kButtons; }
std::span<const ChoicePlace> Choices() { return kChoices; }
std::span<const FocusStop> TabOrder() { return kTabOrder; }

const ButtonPlace& ButtonOf(FormCommand command) { return kButtons[static_cast<int>(command)]; }
const ChoicePlace& ChoiceOf(Choice choice) { return kChoices[static_cast<int>(choice)]; }

Rect GroupItem(Rect group, int index, int count, int columns) {
    columns = std::max(columns, 1);
    const int rows = (count + columns - 1) / columns;
    if (rows == 0) return {};
    const Rect area{8, 14, group.width - 12, group.height - 17};
    const int columnWidth = area.width / columns;
    const int rowHeight = area.height / rows;
    return {area.left + (index % columns) * columnWidth, area.top + (index / columns) * rowHeight, columnWidth,
            rowHeight};
}

Rect InForm(Parent parent, Rect place) {
    for (const PanelPlace& panel : kPanels) {
        if (panel.panel == parent) {
            place.left += panel.place.left;
            place.top += panel.place.top;
        }
    }
    return place;
}

int Scaled(int pixels, int dpi) {
    const long long scaled = static_cast<long long>(pixels) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + 48) / 96 : -((-scaled + 48) / 96));
}

Rect Scaled(Rect place, int dpi) {
    const int left = Scaled(place.left, dpi);
    const int top = Scaled(place.top, dpi);
    return {left, top, Scaled(place.right(), dpi) - left, Scaled(place.bottom(), dpi) - top};
}

}  // namespace colvane::layout
