// A window title written as one line of text, as the command line writes and reads titles.
#pragma once

#include <string>
#include <string_view>

namespace pellmora::core {

// `title` (UTF-8) with each character that would split or blur a line, or vanish, written as a
// picture: each C0 control character (U+0000 to U+001F) and DEL as its Unicode control picture
// (U+2400 plus the code, U+2421 for DEL); NEXT LINE U+0085 as ␤ (U+2424), LINE SEPARATOR U+2028
// as ⏎ (U+23CE) and PARAGRAPH SEPARATOR U+2029 as ⁋ (U+204B), which readers take for line ends;
// and U+FEFF as ␢ (U+2422), which readers drop as a byte-order mark at the start of a text.
// Every other character stays as it is.
std::string TitleOnOneLine(std::string_view title);

}  // namespace pellmora::core
