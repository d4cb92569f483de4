#include "data/EngineError.h"

namespace data {

EngineError::EngineError(const QString& text, const QString& table)
    : std::runtime_error(text.toStdString()), m_text(text), m_table(table) {}

} // namespace data
