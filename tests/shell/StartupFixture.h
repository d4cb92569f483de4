#pragma once

// The program's four long-lived objects started up on the company of the
// current folder, on a computer that was allowed before.

#include "support/ResidentProgram.h"

namespace startuptest {

inline const QString CompanyTableError =
    QStringLiteral("Error al cargar la tabla \"sempresas.dat\", la aplicación no se inicializara.");

// The first settings of these companies leave the headings unhighlighted.
inline void prepareComputer() {
    prepareAllowedComputer([](shell::Settings& first) { first.highlightedHeadings = false; });
}

struct Program : ResidentProgram {
    Program() : ResidentProgram([] { prepareComputer(); }) {}
};

} // namespace startuptest
