#pragma once

#include <string>
#include <string_view>

namespace pellmora::forms {

// The layout table stored in this executable for a form class (an RCDATA resource named after
// the class). Throws FormError when there is none.
std::string LoadLayoutResource(std::wstring_view className);

}  // namespace pellmora::forms
