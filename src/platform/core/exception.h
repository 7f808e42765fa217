// Exception kinds raised by the platform layer; messages are UTF-8 text meant for the user.
#pragma once

#include <exception>
#include <string>

namespace platform {

// Derives from std::exception alone: the standard error classes would link the library's own
// string implementation a second time.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Stream and file errors.
class EStreamError : public Exception {
    using Exception::Exception;
};
class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
    using EStreamError::EStreamError;
};

// A COM call failed; the message is the system's text for the result code.
class EOleSysError : public Exception {
public:
    EOleSysError(const std::string& message, long errorCode)
        : Exception(message), errorCode_(errorCode) {}
    long ErrorCode() const { return errorCode_; }

private:
    long errorCode_;
};

// An object lacks the interface or type it was asked for.
class EInvalidCast : public Exception {
    using Exception::Exception;
};

// A resource the program needs is not in the executable.
class EResNotFound : public Exception {
    using Exception::Exception;
};

}  // namespace platform
