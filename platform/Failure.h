#pragma once
// The one failure value every layer returns: where (file, line, column; 0 when not known) and
// why. A function that can fail returns a Result: its value, or the Failure that kept it from
// being made (Result<void> when there is no value). FailureMessage is the one way a failure is
// shown: "FILE:LINE[:COL]: error: cause".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace colvane {

// What failed, so that a window can pick its message box; the command line prints them alike.
enum class FailureKind : std::uint8_t {
    Open,     // an input or output could not be opened or read; nothing was written
    Write,    // an output could not be written or replaced
    Stopped,  // the run was asked to stop
    Other,    // the input's content (a conversion, a size) or memory
};

struct Failure {
    std::string file;        // the path as the system spells it; empty when no file is at fault
    std::size_t line = 0;    // 1-based; 0 when not known
    std::size_t column = 0;  // 1-based; 0 when not known
    std::string cause;       // as the system gives it, or our own text (UTF-8 where we make it)
    FailureKind kind = FailureKind::Other;
    bool missing = false;    // the file does not exist; a reader may take that as empty
    // The output holds what came before the failure: the INI entries of the rows before a size
    // the writer rejects.
    bool kept = false;
};

// A value, or the failure that kept it from being made. Never empty. value() and * on a
// failure are a fault of the caller (std::bad_variant_access).
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    // Moved out of a temporary, so that `const T& x = *Make();` holds a value of its own.
    T value() && { return std::move(std::get<0>(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Failure& failure() const& { return std::get<1>(state_); }
    Failure& failure() & { return std::get<1>(state_); }
    Failure failure() && { return std::move(std::get<1>(state_)); }

private:
    std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;  // done
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return !failure_.has_value(); }
    explicit operator bool() const { return ok(); }

    const Failure& failure() const& { return failure_.value(); }
    Failure& failure() & { return failure_.value(); }
    Failure failure() && { return std::move(failure_.value()); }

private:
    std::optional<Failure> failure_;
};

// "FILE:LINE:COL: error: cause", the line and column left out when 0, "error: cause" without a file.
std::string FailureMessage(const Failure& failure);

}  // namespace colvane
