/*
 * Lays out a dialog template in memory as a run of 16-bit words: the constructor writes the header
 * and AddItem appends one control at a time. The order of the writes is the format itself. The
 * item count goes in first, so it must equal the number of AddItem calls that follow.
 */
#include "forms/dialog_template.h"

namespace pellmora::forms {

DialogTemplate::DialogTemplate(DWORD style, std::wstring_view title, WORD itemCount, short width,
                               short height) {
  // DS_SETFONT announces the point size and typeface written after the title; they go together.
  AddDword(style | DS_SETFONT);
  AddDword(0);  // extended style
  words_.push_back(itemCount);
  AddShorts({0, 0, width, height});
  words_.push_back(0);  // no menu
  words_.push_back(0);  // the standard dialog class
  AddString(title);
  words_.push_back(8);  // the system's dialog font
  AddString(L"MS Shell Dlg 2");
}

void DialogTemplate::AddItem(DWORD style, short x, short y, short width, short height, WORD id,
                             WORD classAtom, std::wstring_view text) {
  // An odd number of words ends halfway through a DWORD: 27 are padded to 28.
  if (words_.size() % 2 != 0) {
    words_.push_back(0);  // items start on a DWORD boundary
  }
  AddDword(style | WS_CHILD | WS_VISIBLE);
  AddDword(0);
  AddShorts({x, y, width, height});
  words_.push_back(id);
  // 0xFFFF says that a class atom follows instead of a class name.
  words_.push_back(0xFFFF);
  words_.push_back(classAtom);
  AddString(text);
  words_.push_back(0);  // no creation data
}

void DialogTemplate::AddDword(DWORD value) {
  words_.push_back(LOWORD(value));
  words_.push_back(HIWORD(value));
}

void DialogTemplate::AddShorts(std::initializer_list<short> values) {
  for (short value : values) {
    words_.push_back(static_cast<WORD>(value));
  }
}

void DialogTemplate::AddString(std::wstring_view text) {
  words_.insert(words_.end(), text.begin(), text.end());
  words_.push_back(0);
}

}  // namespace pellmora::forms
