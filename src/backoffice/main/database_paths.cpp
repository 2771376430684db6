/*
 * Reads the database values listed in an ini file and converts a value between its one-line text
 * and separate server, port and path. The functions keep no state between calls. A value that
 * names a server without a port gains an explicit one when split and joined again, because the
 * split leaves the default 3050 in place.
 */
#include "backoffice/main/database_paths.h"

#include <QFile>

namespace tavil::backoffice {

TBancosConhecidos LeBancosConhecidos(const QString &arquivoIni)
{
    TBancosConhecidos bancos;
    QFile arquivo(arquivoIni);
    if (!arquivo.open(QIODevice::ReadOnly))
        return bancos;
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    for (const QString &linha : linhas) {
        QString texto = linha.trimmed();
        const bool comentada = texto.startsWith(QLatin1String("//"));
        if (comentada)
            texto = texto.mid(2).trimmed();
        const qsizetype igual = texto.indexOf(QLatin1Char('='));
        if (igual <= 0)
            continue;
        const QString chave = texto.left(igual).trimmed();
        if (!chave.contains(QLatin1String("DATABASE"), Qt::CaseInsensitive))
            continue;
        const QString valor = texto.mid(igual + 1).trimmed();
        if (valor.isEmpty())
            continue;
        qsizetype indice = bancos.valores.indexOf(valor);
        if (indice < 0) {
            bancos.valores << valor;
            indice = bancos.valores.size() - 1;
        }
        // The index may point to a value first met in a comment: "//DATABASE=a" followed by
        // "DATABASE=a" gives one entry and ativo 0. A later active line replaces an earlier one.
        if (!comentada && chave.compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) == 0)
            bancos.ativo = int(indice);
    }
    return bancos;
}

TCaminhoBanco SeparaCaminhoBanco(const QString &valor)
{
    TCaminhoBanco campos;
    const QString texto = valor.trimmed();
    const qsizetype doisPontos = texto.indexOf(QLatin1Char(':'));
    // A leading slash marks a plain path even when a colon follows. "srv/3051:/d/x.fdb" passes
    // this test and is split into srv, 3051 and /d/x.fdb.
    if (texto.startsWith(QLatin1Char('/')) || doisPontos <= 0) {
        campos.caminho = texto;
        return campos;
    }
    const QString servidor = texto.left(doisPontos);
    const qsizetype barra = servidor.indexOf(QLatin1Char('/'));
    if (barra >= 0) {
        campos.servidor = servidor.left(barra);
        campos.porta = servidor.mid(barra + 1);
    } else {
        campos.servidor = servidor;
    }
    campos.caminho = texto.mid(doisPontos + 1);
    return campos;
}

QString MontaCaminhoBanco(const TCaminhoBanco &campos)
{
    if (campos.servidor.trimmed().isEmpty())
        return campos.caminho.trimmed();
    return campos.servidor.trimmed() + QLatin1Char('/') + campos.porta.trimmed() + QLatin1Char(':') +
           campos.caminho.trimmed();
}

bool CamposCaminhoCompletos(const TCaminhoBanco &campos)
{
    if (campos.caminho.trimmed().isEmpty())
        return false;
    // An emptied port, as in "srv/:/d/x.fdb", fails here; without a server the port is ignored.
    return campos.servidor.trimmed().isEmpty() || !campos.porta.trimmed().isEmpty();
}

} // namespace tavil::backoffice
