/*
 * Reads a form's layout text from the running executable's resources.
 */
#include "forms/layout_resource.h"

#include "forms/errors.h"
#include "forms/text.h"
#include "forms/win32.h"

namespace pellmora::forms {

std::string LoadLayoutResource(std::wstring_view className) {
  // FindResourceW needs a terminated string, which a string_view does not promise.
  const std::wstring name(className);
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) {
    throw FormError("Form resource " + WideToUtf8(className) + " not found");
  }
  // Resource data carries no terminator, so the length comes from SizeofResource.
  return std::string(static_cast<const char*>(bytes), SizeofResource(module, found));
}

}  // namespace pellmora::forms
