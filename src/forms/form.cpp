#include "forms/form.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/anchoring.h"
#include "core/placement.h"
#include "core/scaling.h"
#include "forms/errors.h"
#include "forms/layout_resource.h"
#include "forms/text.h"

namespace pellmora::forms {
namespace {

constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL, which dialog keys send

// Where a group box's client area starts inside its frame, in design units: below the caption.
constexpr int kGroupBoxClientLeft = 2;
constexpr int kGroupBoxClientTop = 18;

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

// A control that holds children (a group box, which is a button) keeps their notifications and
// colour requests to itself and leaves its inside unpainted; this passes the messages on to the
// form and paints the inside in the form's colour.
LRESULT CALLBACK ParentControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR) noexcept {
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
      RemoveWindowSubclass(hwnd, ParentControlProc, id);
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
    const DWORD error = GetLastError();
    ThrowError(error, "RegisterClassEx(" + WideToUtf8(className) + ")");
  }
}

// The control's place in its parent's client area, in physical pixels.
core::Placement PlacementOf(const Control& control) {
  const RECT bounds = control.BoundsInParent();
  return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// A row's text=, or none.
std::string TextOf(const core::LayoutRow& row) {
  const auto found =
      std::ranges::find(row.properties, "text", &std::pair<std::string, std::string>::first);
  return found == row.properties.end() ? std::string() : found->second;
}

core::ClientSize ClientSizeOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

}  // namespace

Form::Form(std::wstring className) : Component(kFormKind), className_(std::move(className)) {}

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

void Form::Publish(Control& control) {
  published_.push_back(&control);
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
  try {
    BindLayout(layout_);
  } catch (const std::invalid_argument& error) {
    throw FormError("Layout of " + WideToUtf8(className_) + ", " + error.what());
  }
  ppi_ = scaled_ ? ScreenPpi() : core::kDesignPpi;
  try {
    BuildWindows(layout_);
    Raise(events::kOnCreate);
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

// Checks every row against the kinds of components and ties it to the published control of its
// name, with its settings and its event handlers.
void Form::BindLayout(const core::LayoutTable& layout) {
  placed_.clear();
  for (const core::LayoutRow& row : layout.rows) {
    try {
      if (&row == &layout.rows.front()) {
        BindForm(row);
      } else {
        BindControl(layout, row);
      }
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument(row.Where() + ": " + error.what());
    }
  }
  for (Control* control : published_) {
    if (std::ranges::find(placed_, control, &Placed::control) == placed_.end()) {
      throw std::invalid_argument("no row for the control " + control->Name());
    }
  }
  for (Placed& label : placed_) {
    if (label.labelsName.empty()) {
      continue;
    }
    const auto labelled = std::ranges::find(placed_, label.labelsName, [](const Placed& p) {
      return std::string_view(p.control->Name());
    });
    if (labelled == placed_.end() || labelled->row->parent != label.row->parent ||
        !labelled->control->Kind().takesFocus) {
      throw std::invalid_argument(label.row->Where() + ": focuscontrol '" +
                                  std::string(label.labelsName) +
                                  "' is not a control that takes the focus beside it");
    }
    label.labels = labelled->control;
  }
}

void Form::BindForm(const core::LayoutRow& row) {
  if (FindComponentKind(row.kind) != &kFormKind) {
    throw std::invalid_argument("the first row must be the form");
  }
  name_ = row.name;
  for (const auto& [key, value] : row.properties) {
    if (key == "text") {
      continue;
    }
    if (!key.starts_with("On")) {
      throw std::invalid_argument("unknown key '" + key + "'");
    }
    if (!Bind(key, HandlerFor(key, value))) {
      throw std::invalid_argument("a form has no event " + key);
    }
  }
}

void Form::BindControl(const core::LayoutTable& layout, const core::LayoutRow& row) {
  const ComponentKind* kind = FindComponentKind(row.kind);
  if (!kind) {
    throw std::invalid_argument("unknown kind '" + row.kind + "'");
  }
  if (kind == &kFormKind) {
    throw std::invalid_argument("only the first row may be a form");
  }
  const auto parent = std::ranges::find(layout.rows, row.parent, &core::LayoutRow::name);
  if (!FindComponentKind(parent->kind)->holdsChildren) {
    throw std::invalid_argument("parent '" + row.parent + "' cannot hold controls");
  }
  const auto member = std::ranges::find(published_, row.name, &Control::Name);
  if (member == published_.end()) {
    throw std::invalid_argument("the form has no control of that name");
  }
  Control& control = **member;
  if (&control.Kind() != kind) {
    throw std::invalid_argument("the control is a " + std::string(control.Kind().keyword) +
                                ", not a " + row.kind);
  }

  Placed placed;
  placed.control = &control;
  placed.row = &row;
  const std::string kindName(kind->keyword);
  for (const auto& [key, value] : row.properties) {
    if (key == "text") {
      continue;
    }
    if (key == "taborder") {
      if (!kind->takesFocus) {
        throw std::invalid_argument("a " + kindName + " has no tab order");
      }
      placed.tabOrder = core::ParseLayoutNumber(key, value);
      if (*placed.tabOrder < 0) {
        throw std::invalid_argument("taborder must not be negative");
      }
    } else if (key == "anchors") {
      placed.anchors = core::ParseAnchors(value);
    } else if (key == "focuscontrol") {
      if (!kind->namesControl) {
        throw std::invalid_argument("a " + kindName + " names no control");
      }
      placed.labelsName = value;  // may be a later row: looked up once all are bound
    } else if (key.starts_with("On")) {
      if (!control.Bind(key, HandlerFor(key, value))) {
        throw std::invalid_argument("a " + kindName + " has no event " + key);
      }
    } else {
      throw std::invalid_argument("unknown key '" + key + "'");
    }
  }
  placed_.push_back(placed);
}

EventHandler Form::HandlerFor(std::string_view event, std::string_view handler) const {
  const auto found =
      std::ranges::find(handlers_, handler, &std::pair<std::string, EventHandler>::first);
  if (found == handlers_.end()) {
    throw std::invalid_argument("unknown handler '" + std::string(handler) + "' for " +
                                std::string(event));
  }
  return found->second;
}

void Form::BuildWindows(const core::LayoutTable& layout) {
  RegisterFormClass(className_, icon_, smallIcon_, &Form::WindowProc);
  const core::LayoutRow& formRow = layout.rows.front();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND created = CreateWindowExW(kFormKind.exStyle, className_.c_str(),
                                 Utf8ToWide(TextOf(formRow)).c_str(), kFormKind.style,
                                 formRow.bounds.left, formRow.bounds.top, formRow.bounds.width,
                                 formRow.bounds.height, nullptr, nullptr, instance, this);
  if (!created) {
    const DWORD error = GetLastError();
    ThrowError(error, "CreateWindowEx(" + WideToUtf8(className_) + ")");
  }
  window_.reset(created);

  font_ = CreateUiFont(core::kDesignPpi);
  fontPpi_ = core::kDesignPpi;
  int id = kFirstControlId;
  for (Placed& placed : placed_) {
    const ComponentKind& kind = placed.control->Kind();
    HWND control =
        CreateWindowExW(kind.exStyle, kind.windowClass, Utf8ToWide(TextOf(*placed.row)).c_str(),
                        kind.style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                        HandleOf(placed.row->parent),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    if (!control) {
      const DWORD error = GetLastError();
      ThrowError(error, "CreateWindowEx for " + placed.row->Where());
    }
    placed.control->hwnd_ = control;
    placed.control->OnCreated();
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    if (kind.holdsChildren) {
      SetWindowSubclass(control, ParentControlProc, 0, 0);
    }
  }
  ApplyWindowOrder();
  ApplyLayout(layout, core::kDesignPpi);
}

// Tab goes along the window order of each parent, so the controls with a tab order are put
// first, in that order, and the others follow in creation order. A label goes right before the
// control it names: that is where the system looks for the name of an edit or a list.
void Form::ApplyWindowOrder() {
  std::vector<const Placed*> order;
  for (const Placed& placed : placed_) {
    if (!placed.labels) {
      order.push_back(&placed);
    }
  }
  std::ranges::stable_sort(order, {},
                           [](const Placed* placed) { return placed->tabOrder.value_or(INT_MAX); });
  for (const Placed& label : placed_) {
    if (label.labels) {
      const auto labelled = std::ranges::find(order, label.labels, &Placed::control);
      order.insert(labelled, &label);
    }
  }

  std::vector<std::pair<HWND, HWND>> lastOfParent;  // parent, last child placed
  for (const Placed* placed : order) {
    HWND control = placed->control->hwnd_;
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
    for (const Placed& placed : placed_) {
      SendMessageW(placed.control->hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    }
    font_ = std::move(font);
    fontPpi_ = ppi;
  }

  const core::DesignRect& client = layout.rows.front().bounds;
  RECT outer{0, 0, client.width, client.height};
  AdjustWindowRectEx(&outer, kFormKind.style, FALSE, kFormKind.exStyle);
  SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  for (std::size_t index = 0; index < placed_.size(); ++index) {
    const core::DesignRect& bounds = layout.rows[index + 1].bounds;
    HWND control = placed_[index].control->hwnd_;
    int left = bounds.left;
    int top = bounds.top;
    if (ControlOf(GetParent(control)) != nullptr) {
      left += core::ScaleToPpi(kGroupBoxClientLeft, ppi);
      top += core::ScaleToPpi(kGroupBoxClientTop, ppi);
    }
    SetWindowPos(control, nullptr, left, top, bounds.width, bounds.height,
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
  for (Placed& placed : placed_) {
    placed.placed = PlacementOf(*placed.control);
    placed.parentAtPlacement = ClientSizeOf(GetParent(placed.control->hwnd_));
  }
}

// Controls anchored to the right or bottom keep their distance to that edge of their parent.
void Form::FollowAnchors() {
  for (const Placed& placed : placed_) {
    if (!(placed.anchors & (core::kAnchorRight | core::kAnchorBottom))) {
      continue;
    }
    HWND control = placed.control->hwnd_;
    const core::Placement now = core::FollowAnchors(
        placed.placed, placed.parentAtPlacement, ClientSizeOf(GetParent(control)), placed.anchors);
    SetWindowPos(control, nullptr, now.left, now.top, now.width, now.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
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
    Control* button = focused && focused->Kind().pressable ? focused : nullptr;
    if (msg.wParam == VK_RETURN) {
      // Only a release whose press this form saw on the same button: the Enter that puts a
      // message box away goes down there and comes up here.
      if (msg.message == WM_KEYDOWN) {
        enterPressedOn_ = button ? button->Handle() : nullptr;
      } else if (button && std::exchange(enterPressedOn_, nullptr) == button->Handle()) {
        button->Press();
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
  const auto found = std::ranges::find(
      placed_, name, [](const Placed& p) { return std::string_view(p.control->Name()); });
  return found == placed_.end() ? nullptr : found->control->hwnd_;
}

Control* Form::ControlOf(HWND hwnd) const {
  if (!hwnd) {
    return nullptr;
  }
  const auto found =
      std::ranges::find(placed_, hwnd, [](const Placed& p) { return p.control->hwnd_; });
  return found == placed_.end() ? nullptr : found->control;
}

void Form::DestroyHandle() {
  window_.reset();  // WM_NCDESTROY forgets the window
}

// The window is gone: nothing may refer to it or its controls any more.
void Form::ForgetWindow() {
  hwnd_ = nullptr;
  for (const Placed& placed : placed_) {
    placed.control->hwnd_ = nullptr;
  }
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
