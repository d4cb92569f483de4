#pragma once

#include <QString>
#include <stdexcept>

namespace data {

// The one exception type of the table engine; it carries the engine's text.
// Every caller catches it at the boundary of its operation and shows its own message.
class EngineError : public std::runtime_error {
public:
    enum class Cause {
        Other,
        // The company's server could not be reached, or the connection to it
        // dropped: the same operation may well work once it is back.
        ServerUnreachable,
    };
    explicit EngineError(const QString& text, const QString& table = QString(),
                         Cause cause = Cause::Other);
    QString text() const { return m_text; }
    // The table the error is about, where the engine knows it ("" otherwise).
    QString table() const { return m_table; }
    Cause cause() const { return m_cause; }
    bool serverUnreachable() const { return m_cause == Cause::ServerUnreachable; }

private:
    QString m_text;
    QString m_table;
    Cause m_cause = Cause::Other;
};

} // namespace data
