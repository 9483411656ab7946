#pragma once

#include <string>
#include <utility>

#include "platform/Text.h"

// Outcome of an operation that can fail for a reason the user should read.
// The message is UTF-8 text meant for a message box: message() in Russian as
// written, text() the same message for the windows and the tool to give in
// the user's language (platform/Text.h).
class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(Text message) {
        Status s;
        s.failed_ = true;
        s.message_ = message.Russian();
        s.text_ = std::move(message);
        return s;
    }
    static Status Fail(std::string message) { return Fail(Text(std::move(message))); }
    static Status Fail(const char* message) { return Fail(Text(message)); }

    // A refusal the caller may overrule: the file is readable but has a shape
    // the program never writes. The message gives the facts, no question.
    static Status Confirm(Text facts) {
        Status s = Fail(std::move(facts));
        s.confirm_ = true;
        return s;
    }
    static Status Confirm(std::string facts) { return Confirm(Text(std::move(facts))); }

    bool ok() const { return !failed_; }
    bool needsConfirmation() const { return confirm_; }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }
    const Text& text() const { return text_; }

private:
    bool failed_ = false;
    bool confirm_ = false;
    std::string message_;
    Text text_;
};
