#include "backoffice/main/reference_tables.h"

#include <stdexcept>

#include <QDir>
#include <QFile>

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice {

QStringList CamposCSV(const QString &linha)
{
    QStringList campos;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (aspas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < linha.size() && linha.at(i + 1) == QLatin1Char('"')) {
                    atual += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(',')) {
            campos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    campos << atual;
    return campos;
}

TCargaReferencia CarregaTabelasReferencia(platform::db::Connection &conexao, const QString &pasta)
{
    TCargaReferencia carga;
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("ibge_municipios.csv"));
    QFile entrada(arquivo);
    if (!entrada.exists())
        return carga;
    if (!entrada.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Não foi possível ler " + arquivo).toStdString());
    const QStringList linhas =
        QString::fromUtf8(entrada.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (linhas.isEmpty() || !linhas.first().trimmed().startsWith(QLatin1String("codigo,nome,uf")))
        throw std::runtime_error(("Cabeçalho inesperado em " + arquivo).toStdString());

    platform::db::Transaction transacao(conexao);
    platform::db::Query q(
        conexao,
        QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                       "(:ID, :NOME, :UF) matching (ID_CIDADE)"),
        &transacao);
    const auto grava = [&q, &carga](int id, const QString &nome, const QString &uf) {
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("NOME")).setString(nome);
        q.param(QStringLiteral("UF")).setString(uf);
        q.execute();
        ++carga.cidades;
    };
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QStringList campos = CamposCSV(linhas.at(i).trimmed());
        bool numero = false;
        const int codigo = campos.value(0).toInt(&numero);
        const QString nome = campos.value(1).trimmed();
        const QString uf = campos.value(2).trimmed().toUpper();
        if (campos.size() < 3 || !numero || codigo <= 0 || nome.isEmpty() || nome.size() > 60 ||
            uf.size() != 2)
            throw std::runtime_error(
                QStringLiteral("Linha %1 inválida em %2").arg(i + 1).arg(arquivo).toStdString());
        grava(codigo, nome, uf);
    }
    grava(kCidadeExterior, QStringLiteral("EXTERIOR"), QStringLiteral("EX"));
    transacao.commit();
    carga.arquivos << arquivo;
    return carga;
}

} // namespace tavil::backoffice
