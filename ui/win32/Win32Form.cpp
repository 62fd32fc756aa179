/*
 * Builds the main window from plain Win32 controls and serves as the view that FormController
 * drives. Create makes the window, its controls and then the controller; after that Run pumps
 * messages, WindowProc hands them to Handle, and clicks become controller calls whose answers come
 * back through the Show, Enable and Choose methods. Work for the window's thread goes through
 * Post, which queues a call and sends a message to run it. Handles, brushes and places live in r_,
 * with places kept at 96 DPI and scaled when used, so a DPI change needs new fonts and icons and
 * another placing.
 */
#include "ui/win32/Win32Form.h"

#include <commctrl.h>
#include <commdlg.h>

#include <array>
#include <map>
#include <set>
#include <vector>

#include "platform/Cp949.h"
#include "platform/win32/SystemText.h"
#include "platform/win32/UserSettings.h"
#include "ui/UiTexts.h"
#include "ui/form/FormLayout.h"
#include "ui/win32/Win32Resources.h"

namespace colvane::win32 {

namespace {

// Carries no data: the call itself waits in posted_, and one such message is sent for one queued
// call.
constexpr UINT kRunPosted = WM_APP + 1;

// Control ids: the five buttons in FormCommand's order, then the choices' items.
constexpr int kFirstButton = 1001;
// The two ids of a pair must stay consecutive, because the code reaches the second item as the
// first id plus 0 or 1.
constexpr int kTool0 = 1010, kTool1 = 1011, kClassic = 1012, kMended = 1013, kIni0 = 1014, kIni1 = 1015;
constexpr int kLog = 1201, kProgress = 1202, kClassBox = 1203;

COLORREF Colour(layout::Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }
const COLORREF kBlack = Colour(layout::kBlack);
const COLORREF kWhite = Colour(layout::kWhite);
const COLORREF kDimmed = Colour(layout::kDimmed);

RECT Edges(layout::Rect place) { return {place.left, place.top, place.right(), place.bottom()}; }

// Text that Widen refuses as UTF-8 is taken for CP949 and brought over through UTF-8. If that
// fails too the result is empty, so callers have no failure to handle.
std::wstring FromUtf8(std::string_view text) {
    if (std::optional<std::wstring> wide = Widen(CP_UTF8, text)) return *wide;
    return Widen(CP_UTF8, Cp949ToUtf8Lossy(text)).value_or(std::wstring());
}

// CP949 for display; bytes that are not CP949 show as U+FFFD.
std::wstring FromCp949(std::string_view cp949) {
    if (std::optional<std::wstring> wide = Widen(949, cp949)) return *wide;
    return Widen(CP_UTF8, Cp949ToUtf8Lossy(cp949)).value_or(std::wstring());
}

// Paths and names are UTF-8 in the core on Windows too (it calls the wide API).
std::wstring FromPath(std::string_view utf8) { return WidePath(utf8); }

// The enumeration calls this for a matching font; found is the address of the caller's bool.
// Returning 0 stops the enumeration, as one match is enough.
int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The first of the families the form names that the system has, as the Qt form falls back.
std::wstring KoreanFace() {
    // The order is the order of preference. The first entry is also the answer when no family is
    // found, which leaves the choice of a substitute to the system's font mapper.
    static const wchar_t* const faces[] = {L"\xB9D1\xC740 \xACE0\xB515", L"Malgun Gothic", L"\xAD74\xB9BC",
                                           L"Gulim", L"NanumGothic", L"Noto Sans CJK KR"};
    HDC dc = GetDC(nullptr);
    std::wstring chosen;
    for (const wchar_t* face : faces) {
        LOGFONTW wanted{};
        wanted.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
        bool found = false;
        EnumFontFamiliesExW(dc, &wanted, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
        if (found) {
            chosen = face;
            break;
        }
    }
    ReleaseDC(nullptr, dc);
    return chosen.empty() ? std::wstring(faces[0]) : chosen;
}

// A settings store over the registry, for the template choice.
class RegistryChoices : public StoredChoices {
public:
    std::optional<std::string> Read(std::string_view name) const override { return ReadUserSetting(name); }
    void Write(std::string_view name, std::string_view value) override { WriteUserSetting(name, value); }
};

// The first item's id of each choice.
int FirstItem(layout::Choice choice) {
    switch (choice) {
        case layout::Choice::Tool: return kTool0;
        case layout::Choice::IniFunction: return kIni0;
        case layout::Choice::Templates: return kClassic;
    }
    return kTool0;
}

// Indexed by the number of the command, so the icons must stand in FormCommand's order. A command
// added to the enumeration needs its entry here, or the read runs past the array.
int IconOf(FormCommand command) {
    static const int icons[] = {COLVANE_ICON_FILE_LOAD, COLVANE_ICON_SAVE_AS, COLVANE_ICON_CPP_GEN,
                                COLVANE_ICON_INI_GEN, COLVANE_ICON_EXIT};
    return icons[static_cast<int>(command)];
}

// The window's DPI: per monitor where the system says so (Windows 10), else the system's.
UINT DpiOf(HWND window) {
    using GetDpiForWindowType = UINT(WINAPI*)(HWND);
    // Looked up at run time, since linking to it directly would keep the program from starting on
    // a Windows whose user32.dll lacks it. The static keeps the answer, null included, so the
    // lookup happens once.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowType>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr && window != nullptr) {
        // Zero means the window was not accepted; the screen's own value is then used instead.
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// The outer size of a window whose client area is client at dpi.
SIZE FrameFor(SIZE client, DWORD style, UINT dpi) {
    using AdjustForDpiType = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = reinterpret_cast<AdjustForDpiType>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame{0, 0, client.cx, client.cy};
    // Without the per-DPI function the border is measured with the system's metrics, which can
    // differ from those of the window's monitor.
    if (adjustForDpi != nullptr) adjustForDpi(&frame, style, FALSE, 0, dpi);
    else AdjustWindowRectEx(&frame, style, FALSE, 0);
    // The rectangle grows outwards from the client area, so left and top turn negative. With a
    // client width of 800 and borders of 3, left is -3 and right 803, which gives 806.
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

// Handles and per-control data of one form. It owns the brushes, fonts and icons and deletes them;
// the controls belong to the window and go with it. The form's destructor destroys the window in
// its body, before this member is released, so no control outlives the font or brush it uses.
struct Win32Form::Resources {
    HFONT regular = nullptr, bold = nullptr;
    std::array<HWND, 5> buttons{};
    std::array<HICON, 5> icons{};
    HWND loadDir = nullptr, loadName = nullptr, saveDir = nullptr, saveNames = nullptr, classBox = nullptr;
    HWND log = nullptr, progress = nullptr, tips = nullptr;
    std::map<int, HWND> choices;  // by id
    // A map does not move its entries when others are added, so the text pointer handed to the
    // tooltip control stays good.
    std::map<HWND, std::wstring> tipTexts;
    // What ColourOf answers for a control. The brush is borrowed from brushes and must not be
    // deleted through this.
    struct Look {
        COLORREF background, text;
        HBRUSH brush;
    };
    std::map<HWND, Look> looks;
    std::set<HWND> boldControls;
    // Every control's place in the form at 96 DPI; the window scales them to its own DPI.
    std::vector<std::pair<HWND, layout::Rect>> places;
    struct Band {
        layout::Rect place;
        COLORREF colour;
    };
    std::vector<Band> bands;  // label backgrounds, painted under their (inset) text
    // Owns one brush per colour, shared by the controls and the painting.
    std::map<COLORREF, HBRUSH> brushes;
    // Measured in pixels at the current DPI, so it has to be rescaled when the DPI changes. Zero
    // means that no line has been measured yet.
    int logWidest = 0;  // the widest log line, for the sideways scroll

    // Looking up a new colour inserts a null entry, and the reference lets the new brush fill it
    // in place. If creation fails the entry stays null and the next call tries again. Callers must
    // not delete what they get.
    HBRUSH Brush(COLORREF colour) {
        HBRUSH& brush = brushes[colour];
        if (brush == nullptr) brush = CreateSolidBrush(colour);
        return brush;
    }
    // Sets each handle back to null after freeing it, so it may run before anything was made and
    // again from the destructor.
    void DropScaled() {
        for (HICON& icon : icons) {
            if (icon != nullptr) DestroyIcon(icon);
            icon = nullptr;
        }
        for (HFONT* font : {&regular, &bold}) {
            if (*font != nullptr) DeleteObject(*font);
            *font = nullptr;
        }
    }
    ~Resources() {
        for (auto& [colour, brush] : brushes) DeleteObject(brush);
        DropScaled();
    }
};

// Makes no window yet; that is left to Create, which can report failure.
Win32Form::Win32Form(HINSTANCE instance) : instance_(instance), r_(std::make_unique<Resources>()) {}

Win32Form::~Win32Form() {
    controller_.reset();  // its worker posts to the window, so it ends first
    // After a normal close window_ is already null, cleared by WM_DESTROY, so the window is not
    // destroyed twice. Messages sent during this call still find r_ alive, as members are released
    // after the destructor's body.
    if (window_ != nullptr) DestroyWindow(window_);
    if (shortcuts_ != nullptr) DestroyAcceleratorTable(shortcuts_);
}

namespace {
// WS_CLIPCHILDREN keeps Paint from drawing its panels and bands over the controls that stand on
// them.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
}

// The order matters: the window must exist before its children, and the children before the
// controller, which is given this form as its view and may write to them at once. Returns false
// when the class or the window cannot be made; controller_ is then still null, so
// LoadFromCommandLine must not be called.
bool Win32Form::Create(int show) {
    INITCOMMONCONTROLSEX common{sizeof common, ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);

    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = WindowProc;
    type.hInstance = instance_;
    type.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(COLVANE_ICON_APP));
    type.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(COLVANE_ICON_APP), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    type.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    type.lpszClassName = L"Tfrm_Main";
    // A class left registered by an earlier form in the same process is as good as a new one.
    if (RegisterClassExW(&type) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    // A single fixed border with the system menu and its close box; no minimise or maximise.
    const std::wstring caption = FromUtf8(layout::kCaption);
    // The last argument reaches WindowProc with WM_NCCREATE and ties the window to this object.
    // The size given here is provisional: the DPI is asked of the finished window, and the outer
    // size is set from it just below.
    window_ = CreateWindowExW(0, type.lpszClassName, caption.c_str(), kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              layout::kClientWidth, layout::kClientHeight, nullptr, nullptr, instance_, this);
    if (window_ == nullptr) return false;
    // Post reads this atomic copy instead of window_, because it may run on another thread.
    postTarget_.store(window_);
    dpi_ = DpiOf(window_);
    const SIZE frame = FrameFor({Px(layout::kClientWidth), Px(layout::kClientHeight)}, kFormStyle, dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    BuildControls();
    choices_ = std::make_unique<RegistryChoices>();
    // The controller gets a bare pointer to the choices, so choices_ must outlive it; the
    // destructor resets the controller first.
    controller_ = std::make_unique<FormController>(*this, choices_.get());
    controller_->FormCreate();

    std::vector<ACCEL> keys;
    for (const layout::ButtonPlace& b : layout::Buttons())
        keys.push_back({FVIRTKEY | FCONTROL, static_cast<WORD>(b.key), static_cast<WORD>(kFirstButton + static_cast<int>(b.command))});
    // Each shortcut carries the id of its button, so it ends in the same case of Command as a
    // click: Exit, the fifth command, is 1001 + 4 = 1005 either way.
    shortcuts_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
    ShowWindow(window_, show);
    UpdateWindow(window_);
    SetFocus(r_->buttons[0]);
    return true;
}

int Win32Form::Px(int pixels) const { return layout::Scaled(pixels, static_cast<int>(dpi_)); }

RECT Win32Form::Scaled(layout::Rect place) const { return Edges(layout::Scaled(place, static_cast<int>(dpi_))); }

// Fonts and pictures for the window's DPI.
void Win32Form::MakeScaledResources() {
    // Frees the old fonts while controls may still hold them, so PlaceControls must follow before
    // they draw again; both callers see to that.
    r_->DropScaled();
    const std::wstring face = KoreanFace();
    const auto font = [this, &face](bool bold) {
        // The negative height asks for the size of the characters themselves; a positive one would
        // include the leading and give smaller text.
        return CreateFontW(-Px(layout::kFontPixels), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           HANGEUL_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                           face.c_str());
    };
    r_->regular = font(false);
    r_->bold = font(true);
    const int side = Px(layout::kButtonImage.width);
    for (const layout::ButtonPlace& b : layout::Buttons()) {
        // Loaded at the scaled size and not shared, so each icon has to be destroyed by
        // DropScaled. One that fails to load stays null, and DrawButton then draws the caption
        // alone.
        r_->icons[static_cast<std::size_t>(b.command)] = static_cast<HICON>(
            LoadImageW(instance_, MAKEINTRESOURCEW(IconOf(b.command)), IMAGE_ICON, side, side, 0));
    }
}

// Places every control at the window's DPI, and gives it its font.
void Win32Form::PlaceControls() {
    for (const auto& [control, place] : r_->places) {
        const RECT at = Scaled(place);
        SetWindowPos(control, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (const auto& [control, place] : r_->places) {
        const bool bold = r_->boldControls.count(control) != 0;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? r_->bold : r_->regular), FALSE);
    }
    // Sent after the font, because a list box takes a line height of its own from a new font.
    SendMessageW(r_->log, LB_SETITEMHEIGHT, 0, Px(layout::kLogLineHeight));
    SendMessageW(r_->log, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(LogExtent()), 0);
    // Panels, bands and group frames are painted by the form, not by controls, so moving the
    // controls alone would leave them at the old scale.
    InvalidateRect(window_, nullptr, TRUE);
}

void Win32Form::BuildControls() {
    MakeScaledResources();
    // Creates a control without size and notes its place; PlaceControls gives it its real bounds
    // later, so one piece of code serves both the first placing and a DPI change. For a child
    // window the menu argument carries the control's id.
    const auto child = [this](const wchar_t* type, const std::wstring& text, DWORD style, layout::Rect place, int id) {
        HWND control = CreateWindowExW(0, type, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        r_->places.emplace_back(control, place);
        return control;
    };
    // A label: its background band over the whole place, its text inset when it is left-aligned.
    const auto label = [&](const layout::LabelPlace& l) {
        // Panels are painted and are not windows, so a place given relative to its panel is turned
        // into one relative to the form, the parent of all these controls.
        const layout::Rect place = layout::InForm(l.parent, l.place);
        r_->bands.push_back({place, Colour(l.background)});
        layout::Rect inset = place;
        DWORD align = SS_CENTER;
        if (l.align == layout::Align::Left) {
            inset.left += layout::kTextIndent;
            inset.width -= layout::kTextIndent;
            align = SS_LEFT;
        } else if (l.align == layout::Align::Right) {
            // Shortens the text's box but not the band: a label 100 wide gets 98 for its text,
            // which ends 2 pixels before the band's right edge.
            inset.width -= 2;
            align = SS_RIGHT;
        }
        // SS_CENTERIMAGE centres the single line vertically, and SS_NOPREFIX shows an ampersand as
        // it is, which matters for folder and file names.
        HWND control = child(L"STATIC", FromUtf8(l.text), align | SS_CENTERIMAGE | SS_NOPREFIX, inset, -1);
        r_->looks[control] = {Colour(l.background), Colour(l.colour), r_->Brush(Colour(l.background))};
        if (l.bold) r_->boldControls.insert(control);
        return control;
    };
    const auto radio = [&](std::string_view text, layout::Rect place, int id, bool first) {
        // The first item starts a group; the arrow keys move within it.
        HWND control = child(L"BUTTON", FromUtf8(text), BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0),
                             place, id);
        // Entered in three tables: looks for its colours, boldControls for its font, and choices
        // so that later code can find it by id.
        r_->looks[control] = {kWhite, kBlack, r_->Brush(kWhite)};
        r_->boldControls.insert(control);
        r_->choices[id] = control;
        return control;
    };

    // Focus stops first, in the Tab order: the creation order is the order Tab takes.
    for (const layout::FocusStop stop : layout::TabOrder()) {
        switch (stop) {
            case layout::FocusStop::FileLoad:
            case layout::FocusStop::SaveAs:
            case layout::FocusStop::CppGen:
            case layout::FocusStop::IniGen:
            case layout::FocusStop::Exit: {
                // The cast below needs the button stops to be numbered like the commands. Checking
                // the last one catches a stop or command inserted before it on one side only.
                static_assert(static_cast<int>(layout::FocusStop::Exit) == static_cast<int>(FormCommand::Exit));
                const layout::ButtonPlace& b = layout::ButtonOf(static_cast<FormCommand>(stop));
                const auto index = static_cast<std::size_t>(b.command);
                r_->buttons[index] = child(L"BUTTON", FromUtf8(b.text), WS_TABSTOP | BS_OWNERDRAW, b.place,
                                           kFirstButton + static_cast<int>(index));
                r_->boldControls.insert(r_->buttons[index]);
                break;
            }
            case layout::FocusStop::Tool:
            case layout::FocusStop::IniFunction:
            case layout::FocusStop::Templates: {
                const layout::Choice choice = stop == layout::FocusStop::Tool          ? layout::Choice::Tool
                                              : stop == layout::FocusStop::IniFunction ? layout::Choice::IniFunction
                                                                                       : layout::Choice::Templates;
                const layout::ChoicePlace& c = layout::ChoiceOf(choice);
                // The two template items have places of their own in the layout. The items of the
                // other choices are laid out inside their group's frame, so the group's position
                // is added first: an item at 10 in a group at 50 stands at 60 in the panel.
                for (int i = 0; i < 2; ++i) {
                    layout::Rect place = c.itemPlaces[static_cast<std::size_t>(i)];
                    if (choice != layout::Choice::Templates) {
                        place = layout::GroupItem(c.place, i, 2, 2);
                        place.left += c.place.left;
                        place.top += c.place.top;
                    }
                    radio(c.items[static_cast<std::size_t>(i)], layout::InForm(c.parent, place), FirstItem(choice) + i,
                          i == 0);
                }
                break;
            }
        }
    }
    // What follows starts a group of its own, so that the arrow keys stay within the last choice.
    bool first = true;
    std::map<std::string_view, HWND> labels;
    for (const layout::LabelPlace& l : layout::Labels()) {
        HWND control = label(l);
        if (first) SetWindowLongPtrW(control, GWL_STYLE, GetWindowLongPtrW(control, GWL_STYLE) | WS_GROUP);
        first = false;
        labels[l.name] = control;
    }
    // Asking the map for a name that is not there yields a null handle without complaint, so these
    // four names must match the layout's table.
    r_->loadDir = labels["lbl_LoadDir"];
    r_->loadName = labels["lbl_LoadFileName"];
    r_->saveDir = labels["lbl_SaveDir"];
    r_->saveNames = labels["lbl_SaveFileName"];
    const layout::ChoicePlace& templates = layout::ChoiceOf(layout::Choice::Templates);
    // This choice has no painted frame; Paint draws frames for the other two, so its caption is an
    // ordinary label.
    label({templates.name, templates.parent, templates.place, templates.caption, layout::kBlack, layout::kWhite, false,
           layout::Align::Centre});

    const layout::Rect box = layout::InForm(layout::kClassNameBox.parent, layout::kClassNameBox.place);
    // The black band covers the whole box while the edit control starts 2 pixels further right,
    // which leaves a margin before the text.
    r_->bands.push_back({box, kBlack});
    r_->classBox = child(L"EDIT", L"", ES_READONLY | ES_AUTOHSCROLL,
                         {box.left + 2, box.top, box.width - 2, box.height}, kClassBox);
    r_->looks[r_->classBox] = {kBlack, kWhite, r_->Brush(kBlack)};

    r_->log = child(L"LISTBOX", L"", WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL,
                    layout::InForm(layout::kLogMonitor.parent, layout::kLogMonitor.place), kLog);
    r_->looks[r_->log] = {kWhite, kBlack, r_->Brush(kWhite)};
    r_->boldControls.insert(r_->log);
    r_->progress = child(PROGRESS_CLASSW, L"", PBS_SMOOTH, layout::kProgressBar.place, kProgress);
    ShowWindow(r_->progress, SW_HIDE);
    // The range matches the thousandths that ShowProgress receives, so a value of 450 fills 45
    // percent without conversion.
    SendMessageW(r_->progress, PBM_SETRANGE32, 0, 1000);
    SendMessageW(r_->progress, PBM_SETBKCOLOR, 0, RGB(48, 48, 48));
    SendMessageW(r_->progress, PBM_SETBARCOLOR, 0, RGB(0, 160, 160));
    // Must come after the last control is created: until now they have neither size nor font. A
    // control added below this line would stay invisible.
    PlaceControls();

    // Tooltips on the buttons; the caption is each one's accessible name.
    r_->tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_,
                               nullptr);
    const auto tip = [this](HWND control, std::string_view text) {
        std::wstring& kept = r_->tipTexts[control];
        kept = FromUtf8(text);
        TOOLINFOW tool{};
        // The size without the structure's last field. Older common controls refuse the full size,
        // and the tooltip would then be missing.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        // The tool is named by its window handle instead of a number, and the tooltip watches the
        // control's mouse messages itself, so Run need not relay them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = kept.data();
        SendMessageW(r_->tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    for (const layout::ButtonPlace& b : layout::Buttons()) tip(r_->buttons[static_cast<std::size_t>(b.command)], b.tip);
    for (int i = 0; i < 2; ++i) tip(r_->choices[kClassic + i], templates.tips[static_cast<std::size_t>(i)]);
}

// Needs controller_, so it may be called only after Create has returned true.
void Win32Form::LoadFromCommandLine(const std::wstring& path) {
    wchar_t full[32768];
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
    // The call returns 0 on failure and the size it needs when the buffer is too small. In both
    // cases the path is passed on as it was given; otherwise a relative one has become absolute.
    const std::wstring chosen = length > 0 && length < std::size(full) ? std::wstring(full, length) : path;
    controller_->LoadDefinition(Utf8Name(chosen));
}

int Win32Form::Run() {
    MSG message;
    // Stops at WM_QUIT, for which GetMessageW returns 0, and also at an error, for which it
    // returns -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Shortcuts are tried first, so they work wherever the focus is. The dialog keys come
        // next: IsDialogMessageW handles Tab, the arrow keys and Enter, which a plain window would
        // not do by itself.
        if (shortcuts_ != nullptr && TranslateAcceleratorW(window_, shortcuts_, &message)) continue;
        if (IsDialogMessageW(window_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // WM_QUIT brings the exit code: 1 after QuitByExit, 0 after the window was destroyed.
    return static_cast<int>(message.wParam);
}

LRESULT CALLBACK Win32Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Arrives before CreateWindowExW returns, so window_ is set here for the messages handled
    // during creation. Messages that come still earlier find no form and take the default path.
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Win32Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        form->window_ = window;
    }
    auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return form->Handle(message, wParam, lParam);
}

LRESULT Win32Form::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_DRAWITEM:
            DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        // A read-only or disabled edit control asks for its colours as a static one, so the Class
        // Name box comes this way and not through WM_CTLCOLOREDIT.
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            if (HBRUSH brush = ColourOf(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
                return reinterpret_cast<LRESULT>(brush);
            }
            break;
        case WM_COMMAND:
            // Enter on a button comes as IDOK from the dialog keys: it clicks the focused button.
            if (LOWORD(wParam) == IDOK) {
                // The focus can also be on a choice, the log or the window itself; Enter then does
                // nothing, because the id lies outside 1001 to 1005.
                const int focused = GetDlgCtrlID(GetFocus());
                if (focused >= kFirstButton && focused < kFirstButton + 5) Command(focused);
                return 0;
            }
            // A click, or a shortcut (code 1 and no control).
            if (HIWORD(wParam) == BN_CLICKED || (HIWORD(wParam) == 1 && lParam == 0)) Command(LOWORD(wParam));
            return 0;
        // A plain window does not keep its control's focus across a dialog, as a dialog box does.
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focused = GetFocus();
                // The focus is noted only when it is on a control of this form. While it waits on
                // the window itself, the control noted earlier is kept.
                if (focused != nullptr && IsChild(window_, focused)) lastFocus_ = focused;
            } else {
                // A control disabled in the meantime cannot take the keyboard back, so the first
                // button is tried in its place.
                SetFocus(lastFocus_ != nullptr && IsWindowEnabled(lastFocus_) ? lastFocus_ : r_->buttons[0]);
            }
            return 0;
        case kRunPosted:
            RunPosted();
            return 0;
        // Moved to a monitor of another DPI: the whole form scales, at the place the system proposes.
        case WM_DPICHANGED: {
            const UINT dpi = HIWORD(wParam);
            // Done before dpi_ is overwritten, as it needs both values: a widest line of 300
            // pixels at 96 DPI counts as 450 at 144.
            r_->logWidest = MulDiv(r_->logWidest, static_cast<int>(dpi), static_cast<int>(dpi_));
            dpi_ = dpi;
            // Fonts and icons follow dpi_, and PlaceControls hands the fonts out, so these three
            // steps must keep their order.
            MakeScaledResources();
            PlaceControls();
            const RECT* proposed = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                         proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_CLOSE:
            // A refusal leaves the window open. The controller can close it later through
            // CloseWindow, which does not pass here and so does not ask again.
            if (controller_ == nullptr || controller_->CloseRequested()) DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            // From now on Post still queues its calls but sends no message for them. Clearing
            // window_ as well tells CloseWindow and the destructor that nothing is left to
            // destroy.
            postTarget_.store(nullptr);
            window_ = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32Form::Command(int id) {
    // The controls are created before the controller, so a notification can arrive while there is
    // nobody to take it.
    if (controller_ == nullptr) return;
    // The system checks an automatic radio button before it reports the click; the controller
    // tells the view back what stands (a click during a run is undone).
    const auto pick = [this](int first) {
        // Reads the second item alone, since one of the pair is checked after a click: with
        // kMended checked, pick(kClassic) gives 1. Both ids of a pair can therefore share one
        // case.
        return SendMessageW(r_->choices[first + 1], BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    };
    switch (id) {
        case kFirstButton + 0: controller_->FileLoadClicked(); break;
        case kFirstButton + 1: controller_->SaveAsClicked(); break;
        case kFirstButton + 2: controller_->CppGenClicked(); break;
        case kFirstButton + 3: controller_->IniGenClicked(); break;
        case kFirstButton + 4: controller_->ExitClicked(); break;
        case kTool0:
        case kTool1: controller_->ToolChosen(pick(kTool0)); break;
        case kClassic:
        case kMended: controller_->TemplatesChosen(pick(kClassic)); break;
        case kIni0:
        case kIni1: controller_->IniFunctionChosen(pick(kIni0)); break;
        // Escape lands here too: the dialog keys send it as IDCANCEL, which is no control of this
        // form.
        default: break;
    }
    // An item chosen by an arrow key has the focus but, repainted as checked, lost its focus
    // frame: drawn again whole, it shows it.
    const auto chosen = r_->choices.find(id);
    if (chosen != r_->choices.end()) InvalidateRect(chosen->second, nullptr, TRUE);
}

// Paints from back to front: the bands lie on the panels and would vanish if the order were turned
// round. All places are scaled afresh, so painting needs no state of its own after a DPI change.
void Win32Form::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    // The three white panels, the label bands, then the radio groups' frames and captions.
    for (const layout::PanelPlace& panel : layout::Panels()) {
        const RECT place = Scaled(panel.place);
        FillRect(dc, &place, r_->Brush(kWhite));
    }
    for (const Resources::Band& band : r_->bands) {
        const RECT place = Scaled(band.place);
        FillRect(dc, &place, r_->Brush(band.colour));
    }
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kWhite);
    HGDIOBJ old = SelectObject(dc, r_->bold);
    for (const layout::Choice choice : {layout::Choice::Tool, layout::Choice::IniFunction}) {
        // With its items hidden, the frame and caption must go too, or an empty group would
        // remain.
        if (choice == layout::Choice::IniFunction && !iniFunctionVisible_) continue;
        const layout::ChoicePlace& g = layout::ChoiceOf(choice);
        const RECT box = Scaled(layout::InForm(g.parent, g.place));
        RECT frame = box;
        // Lowers the frame's top edge so that it runs behind the middle of the caption, which
        // stands in the top 13 units of the box.
        frame.top += Px(6);
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        SetTextColor(dc, choicesEnabled_ ? kBlack : kDimmed);
        const std::wstring caption = FromUtf8(g.caption);
        RECT text{box.left + Px(7), box.top, box.right - Px(7), box.top + Px(13)};
        // Measures without drawing and shrinks the rectangle to the text. It is then widened by 2
        // on both sides to blank out the frame behind the caption, and its left edge is put back
        // before the text is drawn.
        DrawTextW(dc, caption.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        text.left -= Px(2);
        text.right += Px(2);
        FillRect(dc, &text, r_->Brush(kWhite));
        text.left += Px(2);
        DrawTextW(dc, caption.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The font must not be selected in the context when it is deleted later, so the old one goes
    // back.
    SelectObject(dc, old);
    EndPaint(window_, &paint);
}

// Draws one of the five buttons completely, as owner-drawn buttons get nothing from the system.
// Each state is taken from item, so the result depends on nothing drawn before.
void Win32Form::DrawButton(const DRAWITEMSTRUCT& item) {
    const int index = static_cast<int>(item.CtlID) - kFirstButton;
    if (index < 0 || index >= 5) return;
    HDC dc = item.hDC;
    const RECT whole = item.rcItem;
    FillRect(dc, &whole, r_->Brush(kBlack));
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    // A pressed button moves its picture one pixel right and down and its caption one pixel down.
    const int shift = pressed ? 1 : 0;
    const int side = Px(layout::kButtonImage.width);
    if (HICON icon = r_->icons[static_cast<std::size_t>(index)]) {
        // The system derives the greyed look from the normal icon, so no second set of pictures is
        // needed.
        if (disabled) DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, side, side, DST_ICON | DSS_DISABLED);
        else DrawIconEx(dc, shift, shift, icon, side, side, 0, nullptr, DI_NORMAL);
    }
    RECT caption{whole.left, whole.top + Px(layout::kButtonCaption.top) + shift, whole.right, whole.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? kDimmed : kWhite);
    HGDIOBJ old = SelectObject(dc, r_->bold);
    const std::wstring text = FromUtf8(layout::ButtonOf(static_cast<FormCommand>(index)).text);
    DrawTextW(dc, text.c_str(), -1, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    // Always shown, also before the keyboard was used: the focus must be visible.
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = whole;
        // The dotted frame is drawn with the context's text and background colours, so both are
        // set here; the caption may have left the dimmed colour behind.
        SetTextColor(dc, kWhite);
        SetBkColor(dc, kBlack);
        DrawFocusRect(dc, &focus);
    }
}

// Sets the text colours in the control's context and returns the brush for the rest of its
// surface. Brush and background colour must be the same, or the text would stand on a patch of
// another colour. Null, for a control without an entry, makes Handle fall back to the system's
// colours.
HBRUSH Win32Form::ColourOf(HWND control, HDC dc) {
    const auto found = r_->looks.find(control);
    if (found == r_->looks.end()) return nullptr;
    const bool enabled = IsWindowEnabled(control) != FALSE;
    SetTextColor(dc, enabled ? found->second.text : kDimmed);
    SetBkColor(dc, found->second.background);
    return found->second.brush;
}

// The widest line and a margin; no sideways scroll before the first line.
int Win32Form::LogExtent() const { return r_->logWidest == 0 ? 0 : r_->logWidest + Px(6); }

void Win32Form::ShowLoadedFile(std::string_view folder, std::string_view name) {
    SetWindowTextW(r_->loadDir, FromPath(folder).c_str());
    SetWindowTextW(r_->loadName, FromPath(name).c_str());
}

void Win32Form::ShowSaveLocation(std::string_view folder, std::string_view names) {
    SetWindowTextW(r_->saveDir, FromPath(folder).c_str());
    SetWindowTextW(r_->saveNames, FromPath(names).c_str());
}

void Win32Form::ShowClassName(std::string_view cp949) { SetWindowTextW(r_->classBox, FromCp949(cp949).c_str()); }

void Win32Form::AppendLogLine(std::string_view cp949) {
    // The list follows its newest line unless the user has scrolled up to read; it never selects.
    RECT client;
    GetClientRect(r_->log, &client);
    // Count and top line are read before the new line is added; afterwards the list would no
    // longer seem to stand at its end.
    const LRESULT count = SendMessageW(r_->log, LB_GETCOUNT, 0, 0);
    const LRESULT top = SendMessageW(r_->log, LB_GETTOPINDEX, 0, 0);
    const LRESULT visible = (client.bottom - client.top) / Px(layout::kLogLineHeight);
    // With 10 lines visible and 25 in the list, a top line of 15 gives 25 and the list follows;
    // scrolled up by one, 14 gives 24 and it stays where it is.
    const bool atEnd = top + visible >= count;
    const std::wstring line = FromCp949(cp949);
    // A long line is shown whole: the list scrolls sideways to its end.
    if (HDC dc = GetDC(r_->log)) {
        // A fresh context has the system font. The log is shown in bold, so measuring with another
        // font would give a wrong width.
        HGDIOBJ old = SelectObject(dc, r_->bold);
        SIZE size{};
        // The width only grows, so a short line does not take away the scroll range that a longer
        // one above it needs.
        if (GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size) && size.cx > r_->logWidest) {
            r_->logWidest = size.cx;
            SendMessageW(r_->log, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(LogExtent()), 0);
        }
        SelectObject(dc, old);
        ReleaseDC(r_->log, dc);
    }
    const LRESULT added = SendMessageW(r_->log, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // A negative result means the line was not added, and there is then no index to scroll to.
    if (atEnd && added >= 0) SendMessageW(r_->log, LB_SETTOPINDEX, static_cast<WPARAM>(added), 0);
}

void Win32Form::ShowChoices(int tool, int iniFunction, int templates) {
    // Tab comes to a choice at its checked item, as in the Qt window; the arrow keys move on from there.
    const auto check = [this](int first, int index) {
        for (int i = 0; i < 2; ++i) {
            HWND item = r_->choices[first + i];
            // Setting the check by message reports no click, so the controller may call
            // ShowChoices from within a click without starting another. An index other than 0 or 1
            // would leave both items unchecked and out of the Tab order.
            SendMessageW(item, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
            const LONG_PTR style = GetWindowLongPtrW(item, GWL_STYLE);
            SetWindowLongPtrW(item, GWL_STYLE, i == index ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP));
        }
    };
    check(kTool0, tool);
    check(kIni0, iniFunction);
    check(kClassic, templates);
}

void Win32Form::ShowIniFunctionChoice(bool visible) {
    // Paint reads this flag for the frame and caption, which are not controls and so cannot be
    // hidden with ShowWindow.
    iniFunctionVisible_ = visible;
    for (int id : {kIni0, kIni1}) ShowWindow(r_->choices[id], visible ? SW_SHOW : SW_HIDE);
    InvalidateChoice(layout::Choice::IniFunction);
}

void Win32Form::InvalidateChoice(layout::Choice choice) {
    const layout::ChoicePlace& g = layout::ChoiceOf(choice);
    const RECT box = Scaled(layout::InForm(g.parent, g.place));
    // Erases as well, so that a frame no longer wanted disappears; Paint then restores the white
    // panel beneath.
    InvalidateRect(window_, &box, TRUE);
}

void Win32Form::EnableChoices(bool enabled) {
    choicesEnabled_ = enabled;
    // As for a button: a choice that had the focus leaves it to the window, not to Exit.
    HWND focused = GetFocus();
    // Moved before the controls are disabled: EnableWindow does not take the focus from a control,
    // and keys would go on to one that ignores them.
    for (const auto& [id, control] : r_->choices)
        if (!enabled && control == focused) SetFocus(window_);
    for (auto& [id, control] : r_->choices) EnableWindow(control, enabled ? TRUE : FALSE);
    // These two captions are painted by the form in a colour that depends on choicesEnabled_, so
    // the form has to repaint them. The third choice's caption is a label and keeps its colour.
    InvalidateChoice(layout::Choice::Tool);
    InvalidateChoice(layout::Choice::IniFunction);
}

void Win32Form::EnableCommand(FormCommand command, bool enabled) {
    HWND button = r_->buttons[static_cast<std::size_t>(command)];
    // The focus of a button that goes disabled waits on the window itself, where Enter and Space
    // do nothing, until the command gives it back: on Exit, the next Enter would quit.
    if (!enabled && GetFocus() == button) SetFocus(window_);
    EnableWindow(button, enabled ? TRUE : FALSE);
}

void Win32Form::FocusCommand(FormCommand command) {
    HWND button = r_->buttons[static_cast<std::size_t>(command)];
    // A disabled button cannot take the keyboard, so the focus stays where it was.
    if (IsWindowEnabled(button)) SetFocus(button);
}

void Win32Form::ShowProgress(std::optional<int> permille) {
    if (!permille) {
        ShowWindow(r_->progress, SW_HIDE);
        return;
    }
    // The position is set before the bar is shown, so it does not appear with the value of an
    // earlier run.
    SendMessageW(r_->progress, PBM_SETPOS, static_cast<WPARAM>(*permille), 0);
    ShowWindow(r_->progress, SW_SHOW);
}

std::optional<std::string> Win32Form::ChooseOpenPath(const std::string& folder) {
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring initial = FromPath(folder);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    // Pairs of description and pattern, each ended by a null. The literal's own terminator
    // supplies the second null that ends the list.
    dialog.lpstrFilter = L"CSV File(*.csv)\0*.csv\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    // A null pointer leaves the starting folder to the dialog.
    dialog.lpstrInitialDir = initial.empty() ? nullptr : initial.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    // Cancelling and a failure of the dialog both come back as no path, so the caller cannot tell
    // them apart.
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    return Utf8Name(file.data());
}

// The pattern list holds both kinds of file; the description keeps its "*.cpp/*.h".
std::optional<std::string> Win32Form::ChooseSavePath(const std::string& folder, std::string_view proposedCp949) {
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring proposed = FromCp949(proposedCp949);
    // Copies at most 32767 of the 32768 characters, so the zero that the dialog reads as the end
    // of the proposed name is kept.
    std::copy(proposed.begin(), proposed.begin() + static_cast<std::ptrdiff_t>(std::min(proposed.size(), file.size() - 1)),
              file.begin());
    const std::wstring initial = FromPath(folder);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = L"CPP/H(*.cpp/*.h)\0*.cpp;*.h\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = initial.empty() ? nullptr : initial.c_str();
    // OFN_NOREADONLYRETURN keeps the dialog from returning a read-only file or one in a
    // write-protected folder.
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
    if (!GetSaveFileNameW(&dialog)) return std::nullopt;
    return Utf8Name(file.data());
}

// The place, when known, stands beneath the text after a blank line.
void Win32Form::Warn(std::string_view text, std::string_view place) {
    std::wstring shown = FromUtf8(text);
    if (!place.empty()) shown += L"\n\n" + FromUtf8(place);
    MessageBoxW(window_, shown.c_str(), FromUtf8(texts::kWarningCaption).c_str(), MB_OK | MB_ICONWARNING);
}

void Win32Form::ShowError(std::string_view text, std::string_view place) {
    std::wstring shown = FromUtf8(text);
    if (!place.empty()) shown += L"\n\n" + FromUtf8(place);
    MessageBoxW(window_, shown.c_str(), FromUtf8(texts::kErrorCaption).c_str(), MB_OK | MB_ICONERROR);
}

bool Win32Form::Ask(std::string_view text) {
    // The message box runs its own message loop, in which posted calls still arrive, so
    // DismissQuestion can be called while this method waits. The flag tells it that there is a
    // question to close.
    asking_ = true;
    // No is the default button, so an Enter pressed without reading declines.
    const int answer = MessageBoxW(window_, FromUtf8(text).c_str(), FromUtf8(texts::kQuestionCaption).c_str(),
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    asking_ = false;
    return answer == IDYES;
}

namespace {
struct Search {
    HWND owner;
    HWND found;
};
// Looks for a visible window owned by the form and of the class that Windows gives its dialogs and
// message boxes. Returning FALSE ends the search at the first match.
BOOL CALLBACK FindQuestion(HWND candidate, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t type[16];
    if (GetWindow(candidate, GW_OWNER) == search->owner && GetClassNameW(candidate, type, 16) > 0 &&
        lstrcmpW(type, L"#32770") == 0 && IsWindowVisible(candidate)) {
        search->found = candidate;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

// Closes the open question as if No had been pressed, so Ask returns false to its caller. It must
// run on the window's thread, because it searches the windows of the current thread.
void Win32Form::DismissQuestion() {
    if (!asking_) return;
    Search search{window_, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindQuestion, reinterpret_cast<LPARAM>(&search));
    // Posted, not sent: the box handles it in its own loop after this call has returned.
    if (search.found != nullptr) PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
}

// May be called from any thread. The call is queued before the message goes out, so RunPosted
// finds it; the lock covers the queue alone and is released before posting.
void Win32Form::Post(std::function<void()> call) {
    {
        const std::lock_guard<std::mutex> lock(postedLock_);
        posted_.push_back(std::move(call));
    }
    HWND window = postTarget_.load();
    if (window != nullptr) PostMessageW(window, kRunPosted, 0, 0);
}

// One call per message, so the calls keep their order across nested loops (dialogs, boxes).
void Win32Form::RunPosted() {
    std::function<void()> call;
    {
        const std::lock_guard<std::mutex> lock(postedLock_);
        // Nothing to do if the queue is already empty; taking the front of an empty queue would be
        // undefined.
        if (posted_.empty()) return;
        call = std::move(posted_.front());
        posted_.pop_front();
    }
    // Runs after the lock is released. The call may itself use Post, or open a dialog whose loop
    // comes back here, and would block for good if the lock were still held.
    call();
}

// Ends Run with code 1 but leaves the window standing; the form's destructor destroys it.
void Win32Form::QuitByExit() { PostQuitMessage(1); }

// Destroys the window directly, without WM_CLOSE and its question to the controller. WM_DESTROY
// then ends Run with code 0, and a second call finds window_ null and does nothing.
void Win32Form::CloseWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

}  // namespace colvane::win32
