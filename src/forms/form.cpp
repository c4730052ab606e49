#include "forms/form.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/placement.h"
#include "core/scaling.h"
#include "forms/errors.h"
#include "forms/layout_resource.h"
#include "forms/text.h"

namespace pellmora::forms {
namespace {

using core::ControlKind;

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = 0;
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL, which dialog keys send

// Where a group box's client area starts inside its frame, in design units: below the caption.
constexpr int kGroupBoxClientLeft = 2;
constexpr int kGroupBoxClientTop = 18;

struct ControlClass {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

ControlClass ClassFor(ControlKind kind) {
  switch (kind) {
    case ControlKind::ListBox:
      return {L"LISTBOX", WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
              WS_EX_CLIENTEDGE};
    case ControlKind::Label:
      return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    case ControlKind::GroupBox:
      return {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ControlKind::Edit:
      return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Button:
      return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::Form:
      break;
  }
  throw FormError("a form cannot be a control");
}

int ScreenPpi() {
  ScreenDC screen;
  return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

// The system's message font at `ppi`. The system reports it for the screen's density; it is
// brought back to design units first so that an unscaled form gets the design-size font.
UniqueFont CreateUiFont(int ppi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    ThrowLastError("SystemParametersInfo(SPI_GETNONCLIENTMETRICS)");
  }
  LOGFONTW font = metrics.lfMessageFont;
  const int designHeight = MulDiv(font.lfHeight, core::kDesignPpi, ScreenPpi());
  font.lfHeight = core::ScaleToPpi(designHeight, ppi);
  UniqueFont created(CreateFontIndirectW(&font));
  if (!created) {
    ThrowLastError("CreateFontIndirect");
  }
  return created;
}

// Group boxes are buttons, which keep their children's notifications and colour requests to
// themselves and leave their inside unpainted; this passes the messages on to the form and
// paints the inside in the form's colour.
LRESULT CALLBACK GroupBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                              DWORD_PTR) noexcept {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return TRUE;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, GroupBoxProc, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

void RegisterFormClass(const std::wstring& className, HICON icon, HICON smallIcon,
                       WNDPROC windowProc) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(instance, className.c_str(), &existing)) {
    return;
  }
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className.c_str();
  if (!RegisterClassExW(&windowClass)) {
    ThrowLastError("RegisterClassEx(" + WideToUtf8(className) + ")");
  }
}

std::string RowName(const core::LayoutRow& row) {
  return "line " + std::to_string(row.line) + " (" + row.name + ")";
}

}  // namespace

Form::Form(std::wstring className) : className_(std::move(className)) {}

Form::~Form() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  }
  window_.reset();
}

void Form::SetIcons(HICON icon, HICON smallIcon) {
  icon_ = icon;
  smallIcon_ = smallIcon;
}

void Form::Publish(std::string_view name, Control& control) {
  members_.emplace_back(std::string(name), &control);
}

void Form::Create() {
  CreateFromLayout(LoadLayoutResource(className_));
}

void Form::CreateFromLayout(std::string_view layoutText) {
  if (window_) {
    throw FormError(WideToUtf8(className_) + " is created already");
  }
  try {
    layout_ = core::ParseLayout(layoutText);
  } catch (const core::LayoutError& error) {
    throw FormError("Layout of " + WideToUtf8(className_) + ", " + error.what());
  }
  Bind(layout_);
  ppi_ = scaled_ ? ScreenPpi() : core::kDesignPpi;
  try {
    BuildWindows(layout_);
    if (onCreate_) {
      onCreate_(*this);
    }
    if (ppi_ != core::kDesignPpi) {
      ApplyLayout(core::ScaleLayout(layout_, ppi_), ppi_);
    }
    KeepOnScreen();
    RecordAnchors();
  } catch (...) {
    DestroyHandle();
    throw;
  }
}

void Form::Bind(const core::LayoutTable& layout) {
  const std::string where = "Layout of " + WideToUtf8(className_) + ", ";
  auto resolve = [&](const core::LayoutRow& row, const core::EventBinding& binding) {
    auto found =
        std::ranges::find(handlers_, binding.handler, &std::pair<std::string, EventHandler>::first);
    if (found == handlers_.end()) {
      throw FormError(where + RowName(row) + ": unknown handler '" + binding.handler + "' for " +
                      binding.event);
    }
    return found->second;
  };

  controls_.clear();
  onCreate_ = nullptr;
  const core::LayoutRow& formRow = layout.rows.front();
  name_ = formRow.name;
  for (const core::EventBinding& binding : formRow.events) {
    onCreate_ = resolve(formRow, binding);
  }
  for (auto row = layout.rows.begin() + 1; row != layout.rows.end(); ++row) {
    auto member = std::ranges::find(members_, row->name, &std::pair<std::string, Control*>::first);
    if (member == members_.end()) {
      throw FormError(where + RowName(*row) + ": the form has no control of that name");
    }
    Control& control = *member->second;
    if (control.Kind() != row->kind) {
      throw FormError(where + RowName(*row) + ": the control is a " +
                      std::string(core::KindName(control.Kind())) + ", not a " +
                      std::string(core::KindName(row->kind)));
    }
    control.name_ = row->name;
    for (const core::EventBinding& binding : row->events) {
      static_cast<Button&>(control).OnClick = resolve(*row, binding);
    }
    controls_.push_back(&control);
  }
  for (const auto& [name, control] : members_) {
    if (std::ranges::find(controls_, control) == controls_.end()) {
      throw FormError(where + "no row for the control " + name);
    }
  }
}

void Form::BuildWindows(const core::LayoutTable& layout) {
  RegisterFormClass(className_, icon_, smallIcon_, &Form::WindowProc);
  const core::LayoutRow& formRow = layout.rows.front();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND created =
      CreateWindowExW(kFormExStyle, className_.c_str(), Utf8ToWide(formRow.text).c_str(),
                      kFormStyle, formRow.bounds.left, formRow.bounds.top, formRow.bounds.width,
                      formRow.bounds.height, nullptr, nullptr, instance, this);
  if (!created) {
    ThrowLastError("CreateWindowEx(" + WideToUtf8(className_) + ")");
  }
  window_.reset(created);

  font_ = CreateUiFont(core::kDesignPpi);
  fontPpi_ = core::kDesignPpi;
  for (std::size_t index = 0; index < controls_.size(); ++index) {
    const core::LayoutRow& row = layout.rows[index + 1];
    const ControlClass kind = ClassFor(row.kind);
    HWND control = CreateWindowExW(
        kind.exStyle, kind.className, Utf8ToWide(row.text).c_str(),
        kind.style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, HandleOf(row.parent),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + static_cast<int>(index))),
        instance, nullptr);
    if (!control) {
      ThrowLastError("CreateWindowEx for " + RowName(row));
    }
    controls_[index]->hwnd_ = control;
    controls_[index]->OnCreated();
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    if (row.kind == ControlKind::GroupBox) {
      SetWindowSubclass(control, GroupBoxProc, 0, 0);
    }
  }
  ApplyTabOrder(layout);
  ApplyLayout(layout, core::kDesignPpi);
}

// Tab goes along the window order of each parent, so the controls with a tab order are put
// first, in that order; the others follow in creation order.
void Form::ApplyTabOrder(const core::LayoutTable& layout) {
  std::vector<std::size_t> order(controls_.size());
  for (std::size_t index = 0; index < order.size(); ++index) {
    order[index] = index;
  }
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
    const auto& rowA = layout.rows[a + 1];
    const auto& rowB = layout.rows[b + 1];
    return rowA.tabOrder.value_or(INT_MAX) < rowB.tabOrder.value_or(INT_MAX);
  });
  std::vector<std::pair<HWND, HWND>> lastOfParent;  // parent, last child placed
  for (std::size_t index : order) {
    HWND control = controls_[index]->hwnd_;
    HWND parent = GetParent(control);
    auto last = std::ranges::find(lastOfParent, parent, &std::pair<HWND, HWND>::first);
    HWND after = last == lastOfParent.end() ? HWND_TOP : last->second;
    SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (last == lastOfParent.end()) {
      lastOfParent.emplace_back(parent, control);
    } else {
      last->second = control;
    }
  }
}

// Places the form and its controls as `layout` says, for a screen of `ppi`.
void Form::ApplyLayout(const core::LayoutTable& layout, int ppi) {
  if (fontPpi_ != ppi) {
    UniqueFont font = CreateUiFont(ppi);
    for (Control* control : controls_) {
      SendMessageW(control->hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    }
    font_ = std::move(font);
    fontPpi_ = ppi;
  }

  const core::DesignRect& client = layout.rows.front().bounds;
  RECT outer{0, 0, client.width, client.height};
  AdjustWindowRectEx(&outer, kFormStyle, FALSE, kFormExStyle);
  SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  for (std::size_t index = 0; index < controls_.size(); ++index) {
    const core::LayoutRow& row = layout.rows[index + 1];
    int left = row.bounds.left;
    int top = row.bounds.top;
    if (ControlOf(GetParent(controls_[index]->hwnd_)) != nullptr) {
      left += core::ScaleToPpi(kGroupBoxClientLeft, ppi);
      top += core::ScaleToPpi(kGroupBoxClientTop, ppi);
    }
    SetWindowPos(controls_[index]->hwnd_, nullptr, left, top, row.bounds.width, row.bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// The stored position is kept where the window fits on its monitor's work area; a window
// scaled up for a dense screen is shifted just enough to fit, never shrunk.
void Form::KeepOnScreen() {
  RECT frame{};
  GetWindowRect(hwnd_, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  const RECT& area = monitor.rcWork;
  const core::ScreenPoint placed =
      core::FitInside({frame.left, frame.top, frame.right, frame.bottom},
                      {area.left, area.top, area.right, area.bottom});
  if (placed.x != frame.left || placed.y != frame.top) {
    SetWindowPos(hwnd_, nullptr, placed.x, placed.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Form::RecordAnchors() {
  anchoring_.clear();
  for (Control* control : controls_) {
    RECT placed = control->BoundsInParent();
    RECT parent{};
    GetClientRect(GetParent(control->hwnd_), &parent);
    anchoring_.push_back({placed, parent.right - placed.right, parent.bottom - placed.bottom});
  }
}

// Controls anchored to the right or bottom keep their distance to that edge of their parent.
void Form::FollowAnchors() {
  for (std::size_t index = 0; index < anchoring_.size(); ++index) {
    const unsigned anchors = layout_.rows[index + 1].anchors;
    if (!(anchors & (core::kAnchorRight | core::kAnchorBottom))) {
      continue;
    }
    const Anchoring& anchoring = anchoring_[index];
    HWND control = controls_[index]->hwnd_;
    RECT parent{};
    GetClientRect(GetParent(control), &parent);
    LONG left = anchoring.placed.left;
    LONG top = anchoring.placed.top;
    LONG width = anchoring.placed.right - anchoring.placed.left;
    LONG height = anchoring.placed.bottom - anchoring.placed.top;
    if (anchors & core::kAnchorRight) {
      if (anchors & core::kAnchorLeft) {
        width = std::max<LONG>(0, parent.right - anchoring.rightMargin - left);
      } else {
        left = parent.right - anchoring.rightMargin - width;
      }
    }
    if (anchors & core::kAnchorBottom) {
      if (anchors & core::kAnchorTop) {
        height = std::max<LONG>(0, parent.bottom - anchoring.bottomMargin - top);
      } else {
        top = parent.bottom - anchoring.bottomMargin - height;
      }
    }
    SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Form::Show() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
}

bool Form::TranslateKeys(MSG& msg) {
  if (!hwnd_) {
    return false;
  }
  const bool isKey = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP;
  if (isKey && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
    Control* focused = ControlOf(GetFocus());
    const HWND button =
        focused && focused->Kind() == ControlKind::Button ? focused->Handle() : nullptr;
    if (msg.wParam == VK_RETURN) {
      // Only a release whose press this form saw on the same button: the Enter that puts a
      // message box away goes down there and comes up here.
      if (msg.message == WM_KEYDOWN) {
        enterPressedOn_ = button;
      } else if (std::exchange(enterPressedOn_, nullptr) == button && button) {
        static_cast<Button*>(focused)->Click();
      }
    }
    return true;
  }
  return IsDialogMessageW(hwnd_, &msg) != FALSE;
}

Form* Form::FromHandle(HWND window) {
  HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  if (!root ||
      GetWindowLongPtrW(root, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&Form::WindowProc)) {
    return nullptr;
  }
  return reinterpret_cast<Form*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

HWND Form::HandleOf(std::string_view name) const {
  if (name == name_) {
    return hwnd_;
  }
  for (Control* control : controls_) {
    if (control->Name() == name) {
      return control->hwnd_;
    }
  }
  return nullptr;
}

Control* Form::ControlOf(HWND hwnd) const {
  if (!hwnd) {
    return nullptr;
  }
  auto found = std::ranges::find(controls_, hwnd, [](const Control* c) { return c->hwnd_; });
  return found == controls_.end() ? nullptr : *found;
}

void Form::DestroyHandle() {
  window_.reset();  // WM_NCDESTROY forgets the window
}

// The window is gone: nothing may refer to it or its controls any more.
void Form::ForgetWindow() {
  hwnd_ = nullptr;
  for (Control* control : controls_) {
    control->hwnd_ = nullptr;
  }
  anchoring_.clear();
}

LRESULT CALLBACK Form::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  Form* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  LRESULT result = 0;
  try {
    result = self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    self->pendingError_ = std::current_exception();
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->window_.release();
    self->ForgetWindow();
  }
  return result;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (Control* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
        // A disabled form has a modal box open. A press posted from outside still reaches the
        // button through the box's message loop; it must not start a second command.
        if (IsWindowEnabled(hwnd_)) {
          control->OnCommand(HIWORD(wParam));
        }
        return 0;
      }
      break;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) {
        FollowAnchors();
      }
      return 0;
    case WM_ACTIVATE:
      // Remember which control had the focus, to give it back when the form is active again.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (ControlOf(focus)) {
          savedFocus_ = focus;
        }
      }
      break;
    case WM_SETFOCUS: {
      HWND target = ControlOf(savedFocus_) && IsWindowEnabled(savedFocus_)
                        ? savedFocus_
                        : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
      if (target) {
        SetFocus(target);
      }
      return 0;
    }
    case WM_DESTROY:
      if (quitOnDestroy_) {
        PostQuitMessage(0);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace pellmora::forms
