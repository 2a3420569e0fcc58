#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace shared {

// What a step that can fail gives back: its value, or the reason it failed, for a caller that
// shows or logs it. Used as the optional value it is; reason() says why it is empty.
template<typename T> class Result : public std::optional<T>
{
public:
    Result(T value)
        : std::optional<T>(std::move(value))
    {
    }

    static Result failed(const QString &reason)
    {
        Result result;
        result.m_reason = reason;
        return result;
    }

    // Empty when the step was done.
    const QString &reason() const { return m_reason; }

private:
    Result() = default;

    QString m_reason;
};

// The same for a step that gives nothing back but whether it was done.
template<> class Result<void>
{
public:
    Result() = default;

    static Result failed(const QString &reason)
    {
        Result result;
        result.m_done = false;
        result.m_reason = reason;
        return result;
    }

    bool done() const { return m_done; }
    explicit operator bool() const { return m_done; }
    // Empty when the step was done.
    const QString &reason() const { return m_reason; }

private:
    bool m_done = true;
    QString m_reason;
};

using Status = Result<void>;

} // namespace shared
