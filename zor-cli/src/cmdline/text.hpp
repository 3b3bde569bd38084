// The texts of a command tree: names, help texts and defaults that never
// change. Each is a view, so a tree copies no text; the types make sure that
// what is viewed lives as long as the program: a `Text` is made from a string
// literal (or a constant array of static storage) at compile time, never
// from a string made at run time.
//
// A text reads as a string view and converts to one; an optional text reads
// as an optional string view (`get` gives it) without being one, so nothing
// can be assigned to it through a cast. Only making and assigning them is
// restricted.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace cmdline {

namespace detail {

// A type whose values read as a string view: a text, a view, a string or a
// literal, but no optional.
template <class Value>
concept ViewLike = std::convertible_to<const Value&, std::string_view>;

}  // namespace detail

class Text {
public:
    using const_iterator = std::string_view::const_iterator;

    constexpr Text() = default;
    // A string literal, or a constant character array that ends with its
    // terminating NUL. The constructor runs at compile time only, so the
    // array has static storage.
    template <std::size_t N>
    consteval Text(const char (&literal)[N]) : view_(literal, N - 1) {
        if (literal[N - 1] != '\0') throw "a text is a NUL-terminated constant array";
    }

    constexpr operator std::string_view() const { return view_; }
    constexpr std::string_view view() const { return view_; }

    constexpr const char* data() const { return view_.data(); }
    constexpr std::size_t size() const { return view_.size(); }
    constexpr bool empty() const { return view_.empty(); }
    constexpr const_iterator begin() const { return view_.begin(); }
    constexpr const_iterator end() const { return view_.end(); }
    constexpr char operator[](std::size_t index) const { return view_[index]; }
    constexpr char front() const { return view_.front(); }
    constexpr char back() const { return view_.back(); }
    constexpr std::size_t find(std::string_view part, std::size_t from = 0) const {
        return view_.find(part, from);
    }
    constexpr std::size_t find(char c, std::size_t from = 0) const { return view_.find(c, from); }
    constexpr bool starts_with(std::string_view part) const { return view_.starts_with(part); }
    constexpr bool ends_with(std::string_view part) const { return view_.ends_with(part); }
    constexpr std::string_view substr(std::size_t from,
                                      std::size_t count = std::string_view::npos) const {
        return view_.substr(from, count);
    }

    // Compared as views with anything that converts to one: another text, a
    // view, a string or a literal.
    template <detail::ViewLike Other>
    friend constexpr bool operator==(const Text& text, const Other& other) {
        return text.view_ == std::string_view(other);
    }
    template <detail::ViewLike Other>
    friend constexpr auto operator<=>(const Text& text, const Other& other) {
        return text.view_ <=> std::string_view(other);
    }
    // Written as its characters by an output stream.
    template <class Char, class Traits>
    friend std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& out,
                                                        const Text& text) {
        return out << text.view_;
    }

private:
    // A class of its own rather than a string view with another name, so
    // that no view converts into it; a member rather than a base, which
    // some compilers cannot materialise from a compile-time constructor.
    std::string_view view_;
};

// The reading side of a text that may be absent, shared by `OptionalText`
// and `DefaultText` (`Self`): it reads as an optional string view and
// compares as one with another of its kind, an optional string view,
// `std::nullopt` or a text; only a text, a literal or `std::nullopt` makes
// one, and it converts to nothing.
template <class Self>
class MaybeText {
public:
    constexpr const std::optional<std::string_view>& get() const { return text_; }
    constexpr bool has_value() const { return text_.has_value(); }
    constexpr explicit operator bool() const { return text_.has_value(); }
    constexpr const std::string_view& value() const { return text_.value(); }
    constexpr const std::string_view& operator*() const { return *text_; }
    constexpr const std::string_view* operator->() const { return &*text_; }
    constexpr std::string_view value_or(std::string_view other) const {
        return text_.value_or(other);
    }
    constexpr void reset() { text_.reset(); }

    friend constexpr bool operator==(const Self& a, const Self& b) { return a.get() == b.get(); }
    friend constexpr bool operator==(const Self& a, const std::optional<std::string_view>& b) {
        return a.get() == b;
    }
    friend constexpr bool operator==(const Self& a, std::nullopt_t) { return !a.has_value(); }
    template <detail::ViewLike Value>
    friend constexpr bool operator==(const Self& a, const Value& b) {
        return a.get() == std::string_view(b);
    }
    // Written as its characters, or as "(none)", by an output stream.
    template <class Char, class Traits>
    friend std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& out,
                                                        const Self& text) {
        return out << text.get().value_or("(none)");
    }

protected:
    constexpr MaybeText() = default;
    constexpr explicit MaybeText(std::string_view text) : text_(text) {}
    constexpr void hold(std::string_view text) { text_ = text; }

private:
    std::optional<std::string_view> text_;
};

// A text that may be absent.
class OptionalText : public MaybeText<OptionalText> {
public:
    constexpr OptionalText() = default;
    constexpr OptionalText(std::nullopt_t) {}
    constexpr OptionalText(Text text) : MaybeText(text.view()) {}
    template <std::size_t N>
    consteval OptionalText(const char (&literal)[N]) : OptionalText(Text(literal)) {}
};

// The text that an argument takes when the command line leaves it out: a
// literal, or the text that a function computes once per process and keeps
// for the rest of it. The build step asks the function when it copies the
// argument into a command (`resolve`); readers see the text only.
class DefaultText : public MaybeText<DefaultText> {
public:
    using Compute = std::string_view (*)();

    constexpr DefaultText() = default;
    constexpr DefaultText(std::nullopt_t) {}
    constexpr DefaultText(Text text) : MaybeText(text.view()) {}
    template <std::size_t N>
    consteval DefaultText(const char (&literal)[N]) : DefaultText(Text(literal)) {}
    // The function must give a view that stays valid for the whole process.
    constexpr explicit DefaultText(Compute compute) : compute_(compute) {}

    // Whether a function gives the text and has not been asked yet.
    constexpr bool pending() const { return compute_ != nullptr; }
    // Asks the function, if any, and holds its text from then on.
    void resolve() {
        if (compute_ == nullptr) return;
        hold(compute_());
        compute_ = nullptr;
    }

private:
    Compute compute_ = nullptr;
};

}  // namespace cmdline
