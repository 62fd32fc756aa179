/*
 * Builds a fixed-size window from plain Win32 controls and acts as the view of a FormController.
 * Create makes the window, its controls and the controller; Run then pumps messages, WindowProc
 * finds the form that belongs to the window, and Handle turns paints, clicks and shortcuts into
 * drawing or controller calls. The controller's answers come back through the view methods, which
 * write to the controls, open dialogs or keep flags that the next paint reads. Work from another
 * thread enters through Post, which queues it and wakes the window's thread to run it. Control
 * handles, fonts, brushes and icons sit in one Resources object that has to outlive the window,
 * because the controls borrow them.
 */
#include "ui/win32/Win32Form.h"

#include <commctrl.h>
#include <commdlg.h>

#include <array>
#include <map>
#include <vector>

#include "platform/Cp949.h"
#include "platform/win32/SystemText.h"
#include "platform/win32/UserSettings.h"
#include "ui/UiTexts.h"
#include "ui/win32/Win32Resources.h"

namespace colvane::win32 {

namespace {

// Sent by Post to make the window's thread run one queued call. The WM_APP range is reserved for
// applications, so the number cannot clash with a message of the system or of a control class.
constexpr UINT kRunPosted = WM_APP + 1;
// The client area in pixels, without border and caption, which Create adds. The coordinates in
// BuildControls and Paint are measured from its top left corner.
constexpr int kClientWidth = 667;
constexpr int kClientHeight = 356;

// Control ids: the five buttons in FormCommand's order, then the choices' items.
constexpr int kFirstButton = 1001;
// The two ids of a choice must stay consecutive: Command asks for the second one as first + 1, and
// ShowChoices reaches both as first + i.
constexpr int kTool0 = 1010, kTool1 = 1011, kClassic = 1012, kMended = 1013, kIni0 = 1014, kIni1 = 1015;
constexpr int kLog = 1201, kProgress = 1202, kClassBox = 1203;

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kMoneyGreen = RGB(192, 220, 192);
const COLORREF kOlive = RGB(128, 128, 0);
const COLORREF kTeal = RGB(0, 128, 128);
const COLORREF kScrollBar = RGB(200, 200, 200);
const COLORREF kDimmed = RGB(128, 128, 128);

// Text that does not convert as UTF-8 is read as CP949 instead, with a lossy conversion, so a
// message with stray bytes still shows something. An empty string is the last resort.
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

// EnumFontFamiliesExW calls this for a font that matches the wanted face; found is the address of
// the caller's bool. If no font matches, it is not called and the bool stays false.
int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration, since one hit is enough.
    return 0;
}

// The first of the families the form names that the system has, as the Qt form falls back.
std::wstring KoreanFace() {
    // Listed by preference: the search stops at the first installed face.
    static const wchar_t* const faces[] = {L"\xB9D1\xC740 \xACE0\xB515", L"Malgun Gothic", L"\xAD74\xB9BC",
                                           L"Gulim", L"NanumGothic", L"Noto Sans CJK KR"};
    HDC dc = GetDC(nullptr);
    std::wstring chosen;
    for (const wchar_t* face : faces) {
        LOGFONTW wanted{};
        // With DEFAULT_CHARSET the face name alone decides the match, whatever character sets the
        // font covers.
        wanted.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
        bool found = false;
        EnumFontFamiliesExW(dc, &wanted, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
        if (found) {
            chosen = face;
            break;
        }
    }
    // The loop leaves by break and not by return, so the screen DC is given back on both paths.
    ReleaseDC(nullptr, dc);
    // With none of the faces installed the first name is still returned, and the system's font
    // mapper then picks a substitute for it.
    return chosen.empty() ? std::wstring(faces[0]) : chosen;
}

// A settings store over the registry, for the template choice.
class RegistryChoices : public StoredChoices {
public:
    std::optional<std::string> Read(std::string_view name) const override { return ReadUserSetting(name); }
    void Write(std::string_view name, std::string_view value) override { WriteUserSetting(name, value); }
};

// One command button: top is in client pixels and icon is a resource id. The left edge and the
// size are the same for the five and stand in BuildControls.
struct ButtonPlace {
    const wchar_t* caption;
    const wchar_t* tip;
    int top;
    int icon;
};
// A row's index is also the button's identity: it gives the control id (kFirstButton + index), the
// icon slot and the FormCommand value, so a new order here must be carried through all of them.
// The tops step by 66, a 64 pixel button and a 2 pixel gap: 5, 71, 137 and so on.
const ButtonPlace kButtons[] = {
    {L"File Load", L"Load a CSV definition (Ctrl+O)", 5, COLVANE_ICON_FILE_LOAD},
    {L"Save As", L"Choose where the .h, .cpp and .ini go (Ctrl+S)", 71, COLVANE_ICON_SAVE_AS},
    {L"Cpp Gen", L"Write the class: the .h and .cpp (Ctrl+G)", 137, COLVANE_ICON_CPP_GEN},
    {L"Ini Gen", L"Write the INI file (Ctrl+I)", 203, COLVANE_ICON_INI_GEN},
    {L"Exit", L"Quit Colvane (Ctrl+Q)", 269, COLVANE_ICON_EXIT},
};

// A radio group without a control of its own: Paint draws the frame and caption, and BuildControls
// creates just the two items. The second item's id is first + 1.
struct GroupPlace {
    const wchar_t* caption;
    RECT box;
    int first;
    const wchar_t* items[2];
};
// The two radio groups, in form coordinates (their panel's place added).
const GroupPlace kToolGroup{L"Tool Select", {10, 89, 254, 129}, kTool0, {L"VCL(Codegear)", L"MFC(M$)"}};
const GroupPlace kIniGroup{L" Ini File Function Select", {261, 89, 602, 129}, kIni0,
                           {L"Standard Function Use", L"VCL Function Use"}};

}  // namespace

// The handles that the form's methods share. The brushes, icons and fonts are owned and freed
// here; the windows are children or owned windows of the form's window and go away with it.
struct Win32Form::Resources {
    HFONT base = nullptr, regular = nullptr, bold = nullptr;
    std::array<HWND, 5> buttons{};
    std::array<HICON, 5> icons{};
    HWND loadDir = nullptr, loadName = nullptr, saveDir = nullptr, saveNames = nullptr, classBox = nullptr;
    HWND log = nullptr, progress = nullptr, tips = nullptr;
    std::map<int, HWND> choices;  // by id
    struct Look {
        COLORREF background, text;
        HBRUSH brush;
    };
    // Colours by control handle, looked up when a control asks how to paint itself. The brush in a
    // Look is borrowed from brushes and must not be deleted through it.
    std::map<HWND, Look> looks;
    struct Band {
        RECT rect;
        COLORREF colour;
    };
    std::vector<Band> bands;  // label backgrounds, painted under their (inset) text
    std::map<COLORREF, HBRUSH> brushes;

    // Makes a brush on first use and hands out the same one afterwards. Indexing the map inserts a
    // null for a new colour, which is how a missing brush is noticed. Callers must not delete the
    // result.
    HBRUSH Brush(COLORREF colour) {
        HBRUSH& brush = brushes[colour];
        if (brush == nullptr) brush = CreateSolidBrush(colour);
        return brush;
    }
    // Runs after the body of the form's destructor, so the window and its controls are gone before
    // the fonts and brushes they used are freed.
    ~Resources() {
        for (auto& [colour, brush] : brushes) DeleteObject(brush);
        for (HICON icon : icons)
            if (icon != nullptr) DestroyIcon(icon);
        for (HFONT font : {base, regular, bold})
            if (font != nullptr) DeleteObject(font);
    }
};

// No window exists yet after construction; Create makes it and reports whether that worked.
Win32Form::Win32Form(HINSTANCE instance) : instance_(instance), r_(std::make_unique<Resources>()) {}

Win32Form::~Win32Form() {
    controller_.reset();  // its worker posts to the window, so it ends first
    // DestroyWindow sends WM_DESTROY before it returns, and Handle sets window_ to null there. A
    // window that was closed earlier is therefore not destroyed a second time.
    if (window_ != nullptr) DestroyWindow(window_);
    if (shortcuts_ != nullptr) DestroyAcceleratorTable(shortcuts_);
}

// False means that the class or the window could not be made, and then there is no controller
// either. The order is fixed: the window, its address for Post, the controls, then the controller,
// whose FormCreate may call the view at once.
bool Win32Form::Create(int show) {
    // The progress bar and tooltip classes have to be registered before BuildControls creates
    // windows of them.
    INITCOMMONCONTROLSEX common{sizeof common, ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);

    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = WindowProc;
    type.hInstance = instance_;
    type.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(COLVANE_ICON_APP));
    type.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(COLVANE_ICON_APP), IMAGE_ICON, 16, 16, 0));
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // What the panels and label bands do not cover stays black. A stock brush belongs to the
    // system and is not freed.
    type.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    type.lpszClassName = L"Tfrm_Main";
    // A class that is already registered is accepted, so a further form in the same process can be
    // created.
    if (RegisterClassExW(&type) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    // A single fixed border with the system menu and its close box; no minimise or maximise.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    // Starts as the client area and is grown to the outer size, so left and top become negative
    // and the width has to be right minus left. With a 3 pixel border, for example, left is -3,
    // right is 670 and the window is 673 wide.
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const std::wstring caption = FromUtf8(texts::kCaption);
    // The last argument travels to WindowProc in WM_NCCREATE, which ties this object to the
    // window.
    window_ = CreateWindowExW(0, type.lpszClassName, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance_, this);
    if (window_ == nullptr) return false;
    // Has to come before the controller is made, or a call posted by its worker would be queued
    // without waking the window.
    postTarget_.store(window_);
    BuildControls();
    choices_ = std::make_unique<RegistryChoices>();
    // The controller gets a plain pointer to the store, which choices_ keeps alive.
    controller_ = std::make_unique<FormController>(*this, choices_.get());
    controller_->FormCreate();

    // The shortcuts carry the ids of the buttons, so Handle passes both on to the same branch of
    // Command.
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(kFirstButton + 0)},
        {FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(kFirstButton + 1)},
        {FVIRTKEY | FCONTROL, 'G', static_cast<WORD>(kFirstButton + 2)},
        {FVIRTKEY | FCONTROL, 'I', static_cast<WORD>(kFirstButton + 3)},
        {FVIRTKEY | FCONTROL, 'Q', static_cast<WORD>(kFirstButton + 4)},
    };
    shortcuts_ = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
    ShowWindow(window_, show);
    UpdateWindow(window_);
    SetFocus(r_->buttons[0]);
    return true;
}

// Needs window_ as the parent and fills r_ with handles that the view methods use unchecked, so it
// has to run before the controller does.
void Win32Form::BuildControls() {
    const std::wstring face = KoreanFace();
    const auto font = [&face](const wchar_t* family, bool bold) {
        // A negative height asks for the size of the characters themselves, without the font's
        // internal leading.
        return CreateFontW(-11, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, HANGEUL_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                           family != nullptr ? family : face.c_str());
    };
    r_->base = font(nullptr, false);
    r_->regular = font(nullptr, false);
    r_->bold = font(nullptr, true);

    const auto child = [this](const wchar_t* type, const std::wstring& text, DWORD style, RECT place, int id,
                              HFONT shownIn) {
        HWND control = CreateWindowExW(0, type, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                       place.right - place.left, place.bottom - place.top, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        // The control keeps the handle and does not take the font over, so the font must live as
        // long as the control.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(shownIn), FALSE);
        return control;
    };
    // A label: its background band over the whole place, its text inset when it is left-aligned.
    const auto label = [&](const std::wstring& text, RECT place, COLORREF background, COLORREF colour, bool bold,
                           DWORD align) {
        r_->bands.push_back({place, background});
        RECT inset = place;
        // For the loaded directory, placed from 84 to 604, the text control starts at 87 while the
        // band still fills from 84.
        if (align == SS_LEFT) inset.left += 3;
        if (align == SS_RIGHT) inset.right -= 2;
        // SS_NOPREFIX shows an ampersand in a path as it is, not as an underline; SS_CENTERIMAGE
        // centres the single line vertically.
        HWND control = child(L"STATIC", text, align | SS_CENTERIMAGE | SS_NOPREFIX, inset, -1, bold ? r_->bold : r_->regular);
        r_->looks[control] = {background, colour, r_->Brush(background)};
        return control;
    };

    // The five buttons first: their creation order is the Tab order, the choices after them.
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonPlace& b = kButtons[i];
        // Owner-drawn, so the system sends WM_DRAWITEM and DrawButton paints it. The place is 48
        // by 64: a 48 pixel icon above 16 pixels for the caption.
        r_->buttons[i] = child(L"BUTTON", b.caption, WS_TABSTOP | BS_OWNERDRAW, {613, b.top, 661, b.top + 64},
                               kFirstButton + static_cast<int>(i), r_->bold);
        // A failed load leaves null here, and DrawButton then shows the caption alone.
        r_->icons[i] = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(b.icon), IMAGE_ICON, 48, 48, 0));
    }
    const auto radio = [&](const wchar_t* text, RECT place, int id, bool first, COLORREF background, COLORREF colour,
                           HFONT shownIn) {
        // WS_GROUP starts a new group, and the system unchecks the other automatic radio buttons
        // just within a group. The first item of each pair therefore has to carry it, or picking
        // Classic would clear the tool choice.
        HWND control = child(L"BUTTON", text, BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0), place, id, shownIn);
        r_->looks[control] = {background, colour, r_->Brush(background)};
        r_->choices[id] = control;
    };
    // Items fill the space below the caption in two equal columns, as a radio group does.
    const auto group = [&](const GroupPlace& g) {
        // For the tool group, box 10, 89 to 254, 129, the area is 18, 103 to 250, 126 and a column
        // is 116 wide, so the items span 18 to 134 and 134 to 250.
        const RECT area{g.box.left + 8, g.box.top + 14, g.box.right - 4, g.box.bottom - 3};
        const int column = (area.right - area.left) / 2;
        for (int i = 0; i < 2; ++i)
            radio(g.items[i], {area.left + i * column, area.top, area.left + (i + 1) * column, area.bottom}, g.first + i,
                  i == 0, kWhite, kBlack, r_->bold);
    };
    // The pairs are created in the order in which Tab should reach them.
    group(kToolGroup);
    radio(L"Classic", {466, 135, 530, 153}, kClassic, true, kWhite, kBlack, r_->bold);
    radio(L"Mended", {532, 135, 602, 153}, kMended, false, kWhite, kBlack, r_->bold);
    group(kIniGroup);

    // Load Setting (Panel2 at 5, 5).
    label(L"     Load Setting", {5, 5, 607, 23}, kMoneyGreen, kBlack, true, SS_CENTER);
    label(L"Direcroty", {8, 25, 83, 43}, kScrollBar, kBlack, true, SS_CENTER);
    r_->loadDir = label(L"", {84, 25, 604, 43}, kScrollBar, kBlack, true, SS_LEFT);
    label(L"File Name ", {8, 45, 83, 63}, kScrollBar, kBlack, true, SS_CENTER);
    r_->loadName = label(L"", {84, 45, 604, 63}, kScrollBar, kBlack, true, SS_LEFT);
    // Save Setting (Panel3 at 5, 68).
    label(L"     Save Setting", {5, 68, 607, 86}, kOlive, kBlack, true, SS_CENTER);
    label(L"Class Name", {10, 135, 85, 153}, kBlack, kWhite, false, SS_CENTER);
    // A read-only edit field and not a label, so the name can be selected and copied, and a long
    // one scrolls.
    r_->classBox = child(L"EDIT", L"", ES_READONLY | ES_AUTOHSCROLL, {88, 135, 396, 153}, kClassBox, r_->regular);
    r_->looks[r_->classBox] = {kBlack, kWhite, r_->Brush(kBlack)};
    // The field starts at 88; this band begins at 86 and fills the gap to its left in the same
    // black.
    r_->bands.push_back({{86, 135, 396, 153}, kBlack});
    label(L"Templates", {400, 135, 462, 153}, kBlack, kWhite, false, SS_CENTER);
    label(L"Directory", {10, 154, 85, 172}, kBlack, kWhite, false, SS_CENTER);
    r_->saveDir = label(L"", {86, 154, 602, 172}, kBlack, kWhite, false, SS_LEFT);
    label(L"File Name", {10, 173, 85, 191}, kBlack, kWhite, false, SS_CENTER);
    r_->saveNames = label(L"", {86, 173, 602, 191}, kBlack, kWhite, false, SS_LEFT);
    // Log Monitor (Panel1 at 5, 195).
    label(L"Log Monitor", {5, 195, 607, 213}, kTeal, kBlack, true, SS_CENTER);
    // LBS_NOINTEGRALHEIGHT keeps the list at its full 120 pixels, where it would otherwise shrink
    // to a whole number of lines.
    r_->log = child(L"LISTBOX", L"", WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, {5, 213, 607, 333}, kLog, r_->bold);
    // AppendLogLine divides by the same 13 to count the visible lines, so both must change
    // together.
    SendMessageW(r_->log, LB_SETITEMHEIGHT, 0, 13);
    r_->looks[r_->log] = {kWhite, kBlack, r_->Brush(kWhite)};
    // The credit line, and the progress bar on its empty left half.
    label(FromUtf8(texts::kCredit), {0, 336, 667, 356}, kBlack, kWhite, true, SS_RIGHT);
    // Made without WS_VISIBLE: it stays hidden until ShowProgress gets a value.
    r_->progress = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_SMOOTH, 5, 343, 300, 6, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kProgress)), instance_, nullptr);
    // The range matches the permille that ShowProgress receives, so 450 fills 45 percent of the
    // bar.
    SendMessageW(r_->progress, PBM_SETRANGE32, 0, 1000);
    SendMessageW(r_->progress, PBM_SETBKCOLOR, 0, RGB(48, 48, 48));
    SendMessageW(r_->progress, PBM_SETBARCOLOR, 0, RGB(0, 160, 160));

    // Tooltips on the buttons; the caption is each one's accessible name.
    r_->tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_,
                               nullptr);
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        TOOLINFOW tool{};
        // The size without the structure's last member, which common controls before version 6
        // also accept; they refuse the full size and the tip would be missing.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        // TTF_IDISHWND says that uId holds the button's handle, not a number. TTF_SUBCLASS lets
        // the tooltip watch the button's mouse messages itself, so Run need not relay them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(r_->buttons[i]);
        tool.lpszText = const_cast<wchar_t*>(kButtons[i].tip);
        SendMessageW(r_->tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// Call it after a successful Create, since it uses the controller. The path is made absolute
// against the current directory first.
void Win32Form::LoadFromCommandLine(const std::wstring& path) {
    wchar_t full[32768];
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
    // On success the length excludes the terminator; if the buffer is too small it is the size
    // needed, and zero means failure. In the last two cases the path is passed on as it was given.
    const std::wstring chosen = length > 0 && length < std::size(full) ? std::wstring(full, length) : path;
    controller_->LoadDefinition(Utf8Name(chosen));
}

// Ends when GetMessageW returns 0 for WM_QUIT or -1 for an error. The exit code is the one given
// to PostQuitMessage: 0 after the window is destroyed, 1 after QuitByExit.
int Win32Form::Run() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Shortcuts are tried before the dialog keys, and a message that one of them takes goes no
        // further, so a key press acts once.
        if (shortcuts_ != nullptr && TranslateAcceleratorW(window_, shortcuts_, &message)) continue;
        // Gives this plain window a dialog's keys: Tab between the controls, arrows within a radio
        // group and Enter.
        if (IsDialogMessageW(window_, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

LRESULT CALLBACK Win32Form::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Win32Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        // Set here because further messages reach Handle before CreateWindowExW has returned the
        // handle to Create.
        form->window_ = window;
    }
    auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // A few messages arrive before WM_NCCREATE, when no form is stored yet; they get the default
    // handling.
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
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            // The returned brush fills the control's background. A control without a registered
            // look yields null and keeps the system's colours.
            if (HBRUSH brush = ColourOf(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
                return reinterpret_cast<LRESULT>(brush);
            }
            break;
        case WM_COMMAND:
            // Enter on a button comes as IDOK from the dialog keys: it clicks the focused button.
            if (LOWORD(wParam) == IDOK) {
                const int focused = GetDlgCtrlID(GetFocus());
                // With the focus on a radio button or elsewhere outside the five buttons, Enter
                // does nothing.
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
                if (focused != nullptr && IsChild(window_, focused)) lastFocus_ = focused;
            } else {
                // A control that was disabled in the meantime cannot take the keys, so the first
                // button is tried instead.
                SetFocus(lastFocus_ != nullptr && IsWindowEnabled(lastFocus_) ? lastFocus_ : r_->buttons[0]);
            }
            return 0;
        case kRunPosted:
            RunPosted();
            return 0;
        case WM_CLOSE:
            // The controller may refuse the close, and the window then simply stays open.
            if (controller_ == nullptr || controller_->CloseRequested()) DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            // Cleared before anything else, so that Post in another thread stops sending messages
            // to a window that is going away.
            postTarget_.store(nullptr);
            window_ = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Clicks and shortcuts meet here by control id. The guard covers commands that arrive while Create
// has not made the controller yet.
void Win32Form::Command(int id) {
    if (controller_ == nullptr) return;
    // The system checks an automatic radio button before it reports the click; the controller
    // tells the view back what stands (a click during a run is undone).
    const auto pick = [this](int first) {
        // Reads the state and not the clicked id: for kTool0 it asks kTool1, giving 1 when that is
        // checked and 0 otherwise.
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
        default: break;
    }
}

// Draws what is not a control, from back to front; a later step covers an earlier one, so the
// order matters. WS_CLIPCHILDREN keeps the fills off the controls.
void Win32Form::Paint() {
    PAINTSTRUCT paint;
    // BeginPaint also marks the window as up to date; without it the system would send WM_PAINT
    // again and again.
    HDC dc = BeginPaint(window_, &paint);
    // The three white panels, the label bands, then the radio groups' frames and captions.
    for (const RECT& panel : {RECT{5, 5, 607, 65}, RECT{5, 68, 607, 192}, RECT{5, 195, 607, 333}})
        FillRect(dc, &panel, r_->Brush(kWhite));
    for (const Resources::Band& band : r_->bands) FillRect(dc, &band.rect, r_->Brush(band.colour));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kWhite);
    HGDIOBJ old = SelectObject(dc, r_->bold);
    for (const GroupPlace* g : {&kToolGroup, &kIniGroup}) {
        // The items of this group are hidden by ShowIniFunctionChoice, but its frame exists only
        // as drawing and has to be left out here.
        if (g == &kIniGroup && !iniFunctionVisible_) continue;
        RECT frame = g->box;
        // Lowers the top edge to about the middle of the 13 pixel caption, so that the line
        // appears to run into the text.
        frame.top += 6;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        SetTextColor(dc, choicesEnabled_ ? kBlack : kDimmed);
        RECT caption{g->box.left + 7, g->box.top, g->box.right - 7, g->box.top + 13};
        // DT_CALCRECT draws nothing and shrinks the rectangle to the text. Widened by 2 pixels on
        // both sides and filled white, it then cuts the gap in the frame line, and the text goes
        // into the gap.
        DrawTextW(dc, g->caption, -1, &caption, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        caption.left -= 2;
        caption.right += 2;
        FillRect(dc, &caption, r_->Brush(kWhite));
        caption.left += 2;
        DrawTextW(dc, g->caption, -1, &caption, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The borrowed font is taken out of the DC again, since a font must not be deleted while it is
    // selected.
    SelectObject(dc, old);
    EndPaint(window_, &paint);
}

// Paints a button completely for whatever state the system reports: pressed, disabled or focused.
void Win32Form::DrawButton(const DRAWITEMSTRUCT& item) {
    // Id 1003, for example, gives index 2, the Cpp Gen row.
    const int index = static_cast<int>(item.CtlID) - kFirstButton;
    if (index < 0 || index >= 5) return;
    HDC dc = item.hDC;
    const RECT whole = item.rcItem;
    // Starts from a clean face because DrawFocusRect inverts pixels: drawn over an earlier focus
    // frame, it would erase it.
    FillRect(dc, &whole, r_->Brush(kBlack));
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    // A pressed button moves its icon and caption by one pixel.
    const int shift = pressed ? 1 : 0;
    if (HICON icon = r_->icons[static_cast<std::size_t>(index)]) {
        if (disabled) DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 0, 0, 48, 48, DST_ICON | DSS_DISABLED);
        else DrawIconEx(dc, shift, shift, icon, 48, 48, 0, nullptr, DI_NORMAL);
    }
    RECT caption{whole.left, whole.top + 48 + shift, whole.right, whole.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? kDimmed : kWhite);
    HGDIOBJ old = SelectObject(dc, r_->bold);
    DrawTextW(dc, kButtons[index].caption, -1, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    // Always shown, also before the keyboard was used: the focus must be visible.
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = whole;
        SetTextColor(dc, kWhite);
        SetBkColor(dc, kBlack);
        DrawFocusRect(dc, &focus);
    }
}

// Sets the text colours in the control's DC and returns its background brush, or null for a
// control that is not in looks. The brush stays with Resources.
HBRUSH Win32Form::ColourOf(HWND control, HDC dc) {
    const auto found = r_->looks.find(control);
    if (found == r_->looks.end()) return nullptr;
    const bool enabled = IsWindowEnabled(control) != FALSE;
    SetTextColor(dc, enabled ? found->second.text : kDimmed);
    SetBkColor(dc, found->second.background);
    return found->second.brush;
}

void Win32Form::ShowLoadedFile(std::string_view folder, std::string_view name) {
    SetWindowTextW(r_->loadDir, FromPath(folder).c_str());
    SetWindowTextW(r_->loadName, FromPath(name).c_str());
}

void Win32Form::ShowSaveLocation(std::string_view folder, std::string_view names) {
    SetWindowTextW(r_->saveDir, FromPath(folder).c_str());
    SetWindowTextW(r_->saveNames, FromPath(names).c_str());
}

void Win32Form::ShowClassName(std::string_view cp949) { SetWindowTextW(r_->classBox, FromCp949(cp949).c_str()); }

// Whether to follow is decided before the line is added, because adding it changes the count.
void Win32Form::AppendLogLine(std::string_view cp949) {
    // The list follows its newest line unless the user has scrolled up to read; it never selects.
    RECT client;
    GetClientRect(r_->log, &client);
    const LRESULT count = SendMessageW(r_->log, LB_GETCOUNT, 0, 0);
    const LRESULT top = SendMessageW(r_->log, LB_GETTOPINDEX, 0, 0);
    const LRESULT visible = (client.bottom - client.top) / 13;
    // The list is 120 pixels high and shows 9 whole lines. With 20 lines and 11 at the top, 11 + 9
    // reaches 20 and the view follows; with 5 at the top, 14 falls short and it stays where the
    // user left it.
    const bool atEnd = top + visible >= count;
    const std::wstring line = FromCp949(cp949);
    const LRESULT added = SendMessageW(r_->log, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // LB_ADDSTRING returns a negative value on failure, which must not be used as an index.
    if (atEnd && added >= 0) SendMessageW(r_->log, LB_SETTOPINDEX, static_cast<WPARAM>(added), 0);
}

// BM_SETCHECK reports no click, so this does not lead back into Command. It does not clear the
// other button of the pair either, which is why both are set.
void Win32Form::ShowChoices(int tool, int iniFunction, int templates) {
    const auto check = [this](int first, int index) {
        for (int i = 0; i < 2; ++i)
            SendMessageW(r_->choices[first + i], BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
    };
    check(kTool0, tool);
    check(kIni0, iniFunction);
    check(kClassic, templates);
}

void Win32Form::ShowIniFunctionChoice(bool visible) {
    iniFunctionVisible_ = visible;
    for (int id : {kIni0, kIni1}) ShowWindow(r_->choices[id], visible ? SW_SHOW : SW_HIDE);
    // The frame and caption come from Paint, so hiding or showing the items alone would leave them
    // as they were.
    InvalidateRect(window_, &kIniGroup.box, TRUE);
}

void Win32Form::EnableChoices(bool enabled) {
    // Paint reads this flag to grey the group captions, hence the two repaints below; the items
    // grey themselves through ColourOf.
    choicesEnabled_ = enabled;
    for (auto& [id, control] : r_->choices) EnableWindow(control, enabled ? TRUE : FALSE);
    InvalidateRect(window_, &kToolGroup.box, TRUE);
    InvalidateRect(window_, &kIniGroup.box, TRUE);
}

void Win32Form::EnableCommand(FormCommand command, bool enabled) {
    HWND button = r_->buttons[static_cast<std::size_t>(command)];
    // A disabled button that has the focus would leave the keys nowhere; Exit stays enabled.
    if (!enabled && GetFocus() == button) SetFocus(r_->buttons[static_cast<std::size_t>(FormCommand::Exit)]);
    EnableWindow(button, enabled ? TRUE : FALSE);
}

// Takes 0 to 1000, or no value to hide the bar. The position is set before the bar is shown, so an
// old one does not appear first.
void Win32Form::ShowProgress(std::optional<int> permille) {
    if (!permille) {
        ShowWindow(r_->progress, SW_HIDE);
        return;
    }
    SendMessageW(r_->progress, PBM_SETPOS, static_cast<WPARAM>(*permille), 0);
    ShowWindow(r_->progress, SW_SHOW);
}

// Gives the chosen path as UTF-8, or nothing when the user cancels or the dialog fails.
std::optional<std::string> Win32Form::ChooseOpenPath(const std::string& folder) {
    // Zeroed because the dialog takes the buffer's content as the proposed file name; it starts
    // empty here. The size is passed in characters, not bytes.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring initial = FromPath(folder);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    // Pairs of description and pattern, ended by an empty string: the literal's own terminator
    // supplies the second zero.
    dialog.lpstrFilter = L"CSV File(*.csv)\0*.csv\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = initial.empty() ? nullptr : initial.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    return Utf8Name(file.data());
}

// The pattern list holds both kinds of file; the description keeps its "*.cpp/*.h".
std::optional<std::string> Win32Form::ChooseSavePath(const std::string& folder, std::string_view proposedCp949) {
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring proposed = FromCp949(proposedCp949);
    // Copies at most 32767 characters, so the last zero of the buffer remains as the terminator.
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
    // OFN_NOCHANGEDIR puts the current directory back after browsing, so relative paths keep their
    // meaning. OFN_NOREADONLYRETURN keeps the user from picking a read-only file.
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
    if (!GetSaveFileNameW(&dialog)) return std::nullopt;
    return Utf8Name(file.data());
}

// The place, when known, stands beneath the text after a blank line.
void Win32Form::Warn(std::string_view text, std::string_view place) {
    // The box is modal, but its own message loop still delivers kRunPosted, so posted calls go on
    // running while it is open.
    std::wstring shown = FromUtf8(text);
    if (!place.empty()) shown += L"\n\n" + FromUtf8(place);
    MessageBoxW(window_, shown.c_str(), FromUtf8(texts::kWarningCaption).c_str(), MB_OK | MB_ICONWARNING);
}

void Win32Form::ShowError(std::string_view text, std::string_view place) {
    std::wstring shown = FromUtf8(text);
    if (!place.empty()) shown += L"\n\n" + FromUtf8(place);
    MessageBoxW(window_, shown.c_str(), FromUtf8(texts::kErrorCaption).c_str(), MB_OK | MB_ICONERROR);
}

// No is the default button, so a hasty Enter declines, and a box that could not be shown counts as
// No too.
bool Win32Form::Ask(std::string_view text) {
    // Tells DismissQuestion that a question is open. It can run during MessageBoxW, from a posted
    // call that the box's message loop delivers.
    asking_ = true;
    const int answer = MessageBoxW(window_, FromUtf8(text).c_str(), FromUtf8(texts::kQuestionCaption).c_str(),
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    asking_ = false;
    return answer == IDYES;
}

namespace {
// Carries the owner into the enumeration and the box found out of it.
struct Search {
    HWND owner;
    HWND found;
};
// Accepts a visible window that the form owns and whose class is the system's dialog class, which
// message boxes use. A class name too long for the buffer is cut and does not match. FALSE stops
// the search at the first hit.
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

// Answers an open question with No. It searches the windows of the calling thread, so it has to
// run on the thread that shows the box.
void Win32Form::DismissQuestion() {
    if (!asking_) return;
    Search search{window_, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindQuestion, reinterpret_cast<LPARAM>(&search));
    // Imitates a click on No, which makes Ask return false. Posting returns at once; the box
    // handles the click in its own loop.
    if (search.found != nullptr) PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
}

// May be called from any thread. The call is queued before the message is sent, so RunPosted finds
// it; without a window it stays in the queue.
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
        if (posted_.empty()) return;
        call = std::move(posted_.front());
        posted_.pop_front();
    }
    // Runs after the lock is released: a call may itself use Post or open a dialog whose loop
    // comes back here, and holding the lock would then block for good.
    call();
}

// Ends Run with exit code 1 and leaves the window standing; the destructor removes it.
void Win32Form::QuitByExit() { PostQuitMessage(1); }

// Destroys the window without asking CloseRequested, unlike WM_CLOSE; Run then ends with code 0.
void Win32Form::CloseWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

}  // namespace colvane::win32
