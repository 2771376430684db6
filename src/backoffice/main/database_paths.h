#pragma once

#include <QString>
#include <QStringList>

// The databases known to an installation, as the database-path dialog lists and writes them.
namespace tavil::backoffice {

// The values of the DATABASE lines of tavil.ini, in file order and without repeats: every line whose key
// contains "DATABASE" (any case), also when commented with "//" (a database used before). `ativo` is
// the index of the active entry (the uncommented key DATABASE), -1 when there is none. Values keep their
// case (Linux paths are case-sensitive).
struct TBancosConhecidos
{
    QStringList valores;
    int ativo = -1;
};
TBancosConhecidos LeBancosConhecidos(const QString &arquivoIni);

// A database value split for the dialog: "servidor/porta:caminho", "servidor:caminho" (port 3050) or a
// plain path of the embedded engine (no server; port 3050).
struct TCaminhoBanco
{
    QString servidor;
    QString porta = QStringLiteral("3050");
    QString caminho;
};
TCaminhoBanco SeparaCaminhoBanco(const QString &valor);

// The DATABASE value of the fields: "servidor/porta:caminho", or the path alone without a server.
QString MontaCaminhoBanco(const TCaminhoBanco &campos);

// Whether the fields are complete: a path, and a port when a server is given.
bool CamposCaminhoCompletos(const TCaminhoBanco &campos);

} // namespace tavil::backoffice
