#pragma once

// An in-memory dialog template (DLGTEMPLATE followed by its items), for a dialog built without
// a resource. Sizes and positions are in dialog units.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "forms/win32.h"

namespace pellmora::forms {

class DialogTemplate {
 public:
  // `title` in the system's dialog font; `itemCount` items follow.
  DialogTemplate(DWORD style, std::wstring_view title, WORD itemCount, short width, short height);

  // An item of a system class given by its atom (0x0080 button, 0x0082 static).
  void AddItem(DWORD style, short x, short y, short width, short height, WORD id, WORD classAtom,
               std::wstring_view text);

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void AddDword(DWORD value);
  void AddShorts(std::initializer_list<short> values);
  void AddString(std::wstring_view text);

  std::vector<WORD> words_;
};

}  // namespace pellmora::forms
