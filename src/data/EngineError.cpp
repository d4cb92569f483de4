#include "data/EngineError.h"

#include <QtGlobal>

namespace data {

EngineError::EngineError(const QString& text, const QString& table, Cause cause)
    : std::runtime_error(text.toStdString()), m_text(text), m_table(table), m_cause(cause) {
    // The program shows each operation's own message; a developer who wants
    // the engine's text behind it sets MONVELA_DEBUG_ENGINE.
    static const bool debug = !qEnvironmentVariableIsEmpty("MONVELA_DEBUG_ENGINE");
    if (debug)
        qWarning("engine: %s", qPrintable(text));
}

} // namespace data
