#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Which menu items and picture buttons of the main window an employee may use, by the rights of each
// module (PermissoesFuncionarioModulo). Items are named by their object names.
namespace tavil::backoffice {

struct ItensModulo
{
    int modulo;
    QStringList itens;
};

// The items each module's rights open (any flags but "00000000"), in the order they are read.
const QList<ItensModulo> &ItensPorModulo();
// The items that need complete rights ("11100000") of the registrations (module 14).
const QStringList &ItensCadastroCompleto();
// The report generator's item (complete rights of module 48, for every employee).
inline const QString kItemGeradorRelatorio = QStringLiteral("GeradordeRelatorio1");

// Every item above with its state for the employee: employee 0 gets every item but the report generator,
// which follows module 48 for every employee.
QHash<QString, bool> OpcoesPermitidasUsuario(int idFuncionario);

} // namespace tavil::backoffice
