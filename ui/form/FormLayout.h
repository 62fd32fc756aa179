#pragma once
// The main form's layout, the one both windows read: every control's name, parent, place,
// text, look, tooltip and shortcut, and the Tab order. Places are pixels at 96 DPI relative to
// the parent; a window at another DPI scales them as a whole with Scaled. No toolkit.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/form/FormView.h"

namespace colvane::layout {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
};

enum class Align : std::uint8_t { Left, Centre, Right };

// The form and its three white panels; every other control stands in one of them.
enum class Parent : std::uint8_t { Form, LoadPanel, SavePanel, LogPanel };

inline constexpr int kClientWidth = 667;
inline constexpr int kClientHeight = 356;
inline constexpr int kFontPixels = 11;
inline constexpr int kLogLineHeight = 13;
inline constexpr std::string_view kCaption = "Colvane Ver 1.2.0.0";

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kMoneyGreen{192, 220, 192};
inline constexpr Rgb kOlive{128, 128, 0};
inline constexpr Rgb kTeal{0, 128, 128};
inline constexpr Rgb kScrollBar{200, 200, 200};
inline constexpr Rgb kDimmed{128, 128, 128};

struct PanelPlace {
    const char* name;
    Parent panel;
    Rect place;  // in the form
};
std::span<const PanelPlace> Panels();

// A label: a band of its background over its place, its text in it. Load and save labels the
// controller fills start empty; a left-aligned text stands 3 pixels in.
struct LabelPlace {
    const char* name;
    Parent parent;
    Rect place;
    std::string_view text;  // ASCII, or UTF-8 for the credit line
    Rgb background, colour;
    bool bold;
    Align align;
};
std::span<const LabelPlace> Labels();
inline constexpr int kTextIndent = 3;

// The five command buttons, in FormCommand's order: a 48 x 64 panel with a 48 x 48 picture
// above its caption; the picture takes the focus, the caption repeats the click.
struct ButtonPlace {
    FormCommand command;
    const char* panel;
    const char* image;
    const char* caption;
    Rect place;  // the panel, in the form
    std::string_view text;
    std::string_view tip;  // names its shortcut
    char key;  // the shortcut is Ctrl and this letter
    const char* picture;  // the image's base name under ui/images/
};
std::span<const ButtonPlace> Buttons();
const ButtonPlace& ButtonOf(FormCommand command);
inline constexpr Rect kButtonImage{0, 0, 48, 48};
inline constexpr Rect kButtonCaption{0, 48, 48, 16};

// The three choices: the two radio groups, and the template choice beside the Class Name box
// (a label and two items of its own, no frame).
enum class Choice : std::uint8_t { Tool, IniFunction, Templates };
struct ChoicePlace {
    Choice choice;
    const char* name;
    Parent parent;
    Rect place;  // the group's frame; for the templates, the label before the items
    std::string_view caption;
    std::array<const char*, 2> itemNames;
    std::array<std::string_view, 2> items;
    std::array<std::string_view, 2> tips;
    std::array<Rect, 2> itemPlaces;  // the templates' items, in their parent; the groups place theirs
};
std::span<const ChoicePlace> Choices();
const ChoicePlace& ChoiceOf(Choice choice);
// A radio group's item: the space below its caption in equal columns, row by row; in the
// group's own coordinates.
Rect GroupItem(Rect group, int index, int count, int columns);

struct BoxPlace {
    const char* name;
    Parent parent;
    Rect place;
};
inline constexpr BoxPlace kClassNameBox{"edt_SaveFile", Parent::SavePanel, {81, 67, 300, 18}};
inline constexpr BoxPlace kLogMonitor{"lst_Status", Parent::LogPanel, {0, 18, 602, 120}};
// A thin bar on the credit line's empty left half: showing it moves no control.
inline constexpr BoxPlace kProgressBar{"prg_IniGen", Parent::Form, {5, 343, 300, 6}};

// Tab goes through these in turn: the buttons down the right edge, then the choices as they
// stand on the screen, left to right and top to bottom.
enum class FocusStop : std::uint8_t { FileLoad, SaveAs, CppGen, IniGen, Exit, Tool, IniFunction, Templates };
std::span<const FocusStop> TabOrder();

// A place in the form's coordinates.
Rect InForm(Parent parent, Rect place);
// Pixels at 96 DPI to pixels at dpi, rounded; a rectangle's edges scale each on its own, so
// that controls that touch at 96 DPI touch at every DPI.
int Scaled(int pixels, int dpi);
Rect Scaled(Rect place, int dpi);

}  // namespace colvane::layout
