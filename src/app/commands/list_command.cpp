/*
 * Gathers one line per window and writes them all at once; with no windows the text is empty and
 * the outcome is still kDone.
 */
#include "commands/list_command.h"

#include <optional>
#include <string>

#include "forms/text.h"
#include "windows/title_match.h"
#include "windows/window_facts.h"
#include "windows/window_listing.h"

Outcome ListWindows(const pellmora::core::ListCommand& list, OutputRouter& output) {
  std::wstring lines;
  for (const ListedWindow& listed : ListedWindows()) {
    if (!list.details) {
      lines += TitleAsWritten(listed.ShownTitle()) + L'\n';
    } else if (const std::optional<pellmora::core::WindowDetails> details = DetailsOf(listed)) {
      // A window that yields no details gets no line at all.
      lines += pellmora::forms::Utf8ToWide(pellmora::core::DetailsLine(*details)) + L'\n';
    }
  }
  output.WriteListing(lines);
  return Outcome::kDone;
}
