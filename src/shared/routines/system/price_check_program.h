#pragma once

#include <QString>

// The price-check terminal program that F5 of the line-item editor and of the sale screen starts: its
// path is the setting [PROGRAMAS] CONSULTA_PRECO of the installation settings; nothing happens when it is
// unset.
namespace tavil::shared {

// The program to start: an absolute path to an executable regular file, or empty (unset, relative, missing).
QString ProgramaConsultaPreco(const QString &configurado);
// Starts it detached, without a shell and without arguments; false when there is nothing to start.
bool IniciaConsultaPreco(const QString &configurado);

} // namespace tavil::shared
