// The Win32 window as the system shows it at its DPI (set in the Wine prefix by at-dpi.sh):
// the window is aware of the DPI, the client area and the controls stand at the layout table's
// places scaled as a whole, and no caption is cut at its control's edge.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/SystemText.h"
#include "ui/form/FormLayout.h"
#include "ui/win32/Win32Form.h"

namespace colvane::win32 {
namespace {

struct Shown {
    HWND control;
    std::wstring type;
    std::wstring text;
    RECT place;  // in the form's client area
};

std::vector<Shown> Controls(HWND form) {
    std::vector<Shown> shown;
    EnumChildWindows(
        form,
        [](HWND control, LPARAM list) -> BOOL {
            Shown s{control, {}, {}, {}};
            wchar_t buffer[512];
            GetClassNameW(control, buffer, 512);
            s.type = buffer;
            GetWindowTextW(control, buffer, 512);
            s.text = buffer;
            GetWindowRect(control, &s.place);
            MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&s.place), 2);
            reinterpret_cast<std::vector<Shown>*>(list)->push_back(s);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

const Shown* WithText(const std::vector<Shown>& controls, std::string_view utf8) {
    const std::wstring text = Widen(CP_UTF8, utf8).value_or(std::wstring());
    for (const Shown& s : controls)
        if (s.text == text) return &s;
    return nullptr;
}

layout::Rect RectOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

class Win32FormAtDpi : public ::testing::Test {
protected:
    void SetUp() override {
        const char* wanted = std::getenv("COLVANE_EXPECT_DPI");
        ASSERT_NE(wanted, nullptr) << "run through at-dpi.sh, which sets the prefix's DPI";
        dpi = std::atoi(wanted);
        ASSERT_TRUE(form.Create(SW_SHOWNORMAL));
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }

    int dpi = 96;
    Win32Form form{GetModuleHandleW(nullptr)};
};

TEST_F(Win32FormAtDpi, TheWholeFormScalesToTheSystemsDpi) {
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), dpi) << "the manifest's DPI awareness did not take";
    ReleaseDC(nullptr, screen);

    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, layout::Scaled(layout::kClientWidth, dpi));
    EXPECT_EQ(client.bottom, layout::Scaled(layout::kClientHeight, dpi));

    const std::vector<Shown> controls = Controls(form.Handle());
    for (const layout::ButtonPlace& b : layout::Buttons()) {
        SCOPED_TRACE(b.text);
        const Shown* button = WithText(controls, b.text);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(RectOf(button->place), layout::Scaled(b.place, dpi));
    }
    for (const layout::ChoicePlace& c : layout::Choices()) {
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(c.items[static_cast<std::size_t>(i)]);
            const Shown* item = WithText(controls, c.items[static_cast<std::size_t>(i)]);
            ASSERT_NE(item, nullptr);
            layout::Rect place = c.itemPlaces[static_cast<std::size_t>(i)];
            if (c.choice != layout::Choice::Templates) {
                place = layout::GroupItem(c.place, i, 2, 2);
                place.left += c.place.left;
                place.top += c.place.top;
            }
            EXPECT_EQ(RectOf(item->place), layout::Scaled(layout::InForm(c.parent, place), dpi));
        }
    }
    for (const layout::LabelPlace& l : layout::Labels()) {
        if (l.text.empty()) continue;
        SCOPED_TRACE(l.name);
        const Shown* label = WithText(controls, l.text);
        ASSERT_NE(label, nullptr);
        // Within its band, which is the table's place scaled.
        const layout::Rect band = layout::Scaled(layout::InForm(l.parent, l.place), dpi);
        const layout::Rect at = RectOf(label->place);
        EXPECT_EQ(at.top, band.top);
        EXPECT_EQ(at.height, band.height);
        EXPECT_GE(at.left, band.left);
        EXPECT_LE(at.right(), band.right());
    }
}

// A log line wider than the list scrolls sideways, at every DPI.
TEST_F(Win32FormAtDpi, ALongLogLineScrollsSideways) {
    HWND log = nullptr;
    for (const Shown& s : Controls(form.Handle()))
        if (s.type == L"ListBox") log = s.control;
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(SendMessageW(log, LB_GETHORIZONTALEXTENT, 0, 0), 0);
    form.AppendLogLine(std::string(300, 'x'));
    RECT client;
    GetClientRect(log, &client);
    EXPECT_GT(SendMessageW(log, LB_GETHORIZONTALEXTENT, 0, 0), client.right);
    EXPECT_NE(GetWindowLongW(log, GWL_STYLE) & WS_HSCROLL, 0);
}

// "Mended" at the right edge was cut where the fonts grew and the places did not.
TEST_F(Win32FormAtDpi, EveryCaptionFitsItsControl) {
    HDC dc = GetDC(form.Handle());
    for (const Shown& s : Controls(form.Handle())) {
        if (s.text.empty() || (s.type != L"Static" && s.type != L"Button")) continue;
        SCOPED_TRACE(Utf8Name(s.text));
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(s.control, WM_GETFONT, 0, 0)));
        SIZE text{};
        GetTextExtentPoint32W(dc, s.text.c_str(), static_cast<int>(s.text.size()), &text);
        SelectObject(dc, old);
        const LONG style = GetWindowLongW(s.control, GWL_STYLE);
        const bool radio = s.type == L"Button" && (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
        // A radio item's text follows its circle and a gap, and its focus frame needs a pixel each side.
        const int besides = radio ? layout::Scaled(13 + 4 + 2, dpi) : 0;
        EXPECT_LE(text.cx + besides, s.place.right - s.place.left);
        EXPECT_LE(text.cy, s.place.bottom - s.place.top);
    }
    ReleaseDC(form.Handle(), dc);
}

}  // namespace
}  // namespace colvane::win32
