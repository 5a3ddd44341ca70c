/*
 * Turns each beep, failure and message into a line of text in Events, in call order.
 */
#include "support/RecordingDesktop.h"

void RecordingDesktop::Beep() { Events.push_back("beep"); }

void RecordingDesktop::ReportFailure(const std::string& what) {
  Events.push_back("failure " + what);
  vcl::Desktop::ReportFailure(what);
}

void RecordingDesktop::ShowMessage(const std::string& title, const std::string& text) {
  Events.push_back("message " + title + ": " + text);
  // The entry is already in Events here, so the callback can check it.
  if (WhileMessageOpen) WhileMessageOpen(text);
}
