/*
 * Finds a municipality by reading the folder's text file line by line until a predicate accepts
 * one, opening the file again on each call; with no match the default TLocalidade comes back,
 * whose code 0 and empty texts are the not-found answer.
 */
#include "fiscal/dfe/municipios.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include "fiscal/dfe/formato_campo.h"
#include "fiscal/dfe/fsc_exception.h"

namespace tavil::fiscal {

namespace {

template <typename Pred> TLocalidade procuraMunicipio(const QString &pasta, Pred pred)
{
    QFile f(pasta + QStringLiteral("/municipios.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EFscException(QStringLiteral("Arquivo de municípios não encontrado: ") + f.fileName());
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList partes = in.readLine().split(QLatin1Char(';'));
        // Blank or short lines are passed over, so the three indices below always exist.
        if (partes.size() < 3)
            continue;
        // The indices run backwards because the struct begins with the state: "3550308;São
        // Paulo;SP" gives {"SP", "São Paulo", 3550308}. A code that is not a number becomes 0.
        TLocalidade l{partes[2].trimmed(), partes[1].trimmed(), partes[0].trimmed().toInt()};
        if (pred(l))
            return l;
    }
    return {};
}

} // namespace

int CodigoMunicipioArquivo(const QString &pasta, const QString &xMun, const QString &UF)
{
    const QString nome = RetiraAcentos(xMun).toUpper();
    return procuraMunicipio(
               pasta,
               [&](const TLocalidade &l) { return l.UF == UF && RetiraAcentos(l.xMun).toUpper() == nome; })
        .cMun;
}

TLocalidade MunicipioArquivoPorCodigo(const QString &pasta, int cMun)
{
    return procuraMunicipio(pasta, [&](const TLocalidade &l) { return l.cMun == cMun; });
}

} // namespace tavil::fiscal
