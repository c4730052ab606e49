// A window title written as one line of text, as the command line writes and reads titles.
#pragma once

#include <string>
#include <string_view>

namespace pellmora::core {

// `title` (UTF-8) with each C0 control character (U+0000 to U+001F) and DEL written as its
// Unicode control picture (U+2400 plus the code, U+2421 for DEL), so that a line break or a
// tab never splits or blurs a line. Every other character stays as it is.
std::string TitleOnOneLine(std::string_view title);

}  // namespace pellmora::core
