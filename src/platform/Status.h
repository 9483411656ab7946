#pragma once

#include <string>
#include <utility>

// Outcome of an operation that can fail for a reason the user should read.
// The message is UTF-8 text meant for a message box.
class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string message) {
        Status s;
        s.failed_ = true;
        s.message_ = std::move(message);
        return s;
    }

    // A refusal the caller may overrule: the file is readable but has a shape
    // the program never writes. The message gives the facts, no question.
    static Status Confirm(std::string facts) {
        Status s = Fail(std::move(facts));
        s.confirm_ = true;
        return s;
    }

    bool ok() const { return !failed_; }
    bool needsConfirmation() const { return confirm_; }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }

private:
    bool failed_ = false;
    bool confirm_ = false;
    std::string message_;
};
