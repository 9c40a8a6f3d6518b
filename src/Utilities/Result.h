#pragma once

#include <type_traits>
#include <utility>
#include <variant>

// A value, or the error that kept it from being produced.
template <class T, class E>
class Result {
    static_assert(!std::is_same_v<T, E>, "a result must tell its value from its error by type");

public:
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    Result(E error)
        : m_state(std::in_place_index<1>, std::move(error))
    {
    }
    // An error given as what its type is made from, such as a code of a richer error type.
    template <class U>
        requires(!std::is_convertible_v<U, T> && !std::is_same_v<std::remove_cvref_t<U>, E> && std::is_convertible_v<U, E>)
    Result(U&& error)
        : m_state(std::in_place_index<1>, E(std::forward<U>(error)))
    {
    }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(m_state); }
    T& value() & { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    const E& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, E> m_state;
};

// The value of an operation that has none of its own.
struct Done {
    bool operator==(const Done&) const = default;
};
