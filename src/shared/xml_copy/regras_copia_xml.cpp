/*
 * Works out what the copy dialog offers and how a run's output is named, from plain values; only
 * SeriesCopiaXml reads the database.
 */
#include "shared/xml_copy/regras_copia_xml.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::shared {

TDisponiveisCopiaXml DisponiveisCopiaXml(const TModelosCopiaXml &modelos)
{
    // With NF-e and NFC-e ticked the count is 2, so neither number nor series is left; NF-e with
    // CT-e counts 1 and keeps both. Nothing ticked leaves all three available.
    const int marcados = int(modelos.nfe) + int(modelos.nfce) + int(modelos.cfeSat);
    const bool poucos = marcados < 2;
    TDisponiveisCopiaXml d;
    d.serie = poucos && !modelos.cfeSat;
    d.numero = poucos;
    d.dataAutorizacao = !modelos.cfeSat && !modelos.cte;
    return d;
}

QString SufixoPeriodoCopiaXml(const QDate &inicial, const QDate &final)
{
    const QString formato = QStringLiteral("dd-MM-yyyy");
    return QStringLiteral(" - ") + inicial.toString(formato) + QStringLiteral(" a ") +
           final.toString(formato);
}

QString SufixoNumerosCopiaXml(const QString &inicial, const QString &final)
{
    return QStringLiteral(" - ") + inicial.trimmed() + QStringLiteral(" - ") + final.trimmed();
}

QString ArquivoResumoCopiaXml(const QString &escolhido, const QString &sufixo)
{
    // The ending is matched in either case and kept as typed: "Resumo.TXT" with " - 1 - 9" gives
    // "Resumo - 1 - 9.TXT".
    const QString extensao = QStringLiteral(".txt");
    if (escolhido.endsWith(extensao, Qt::CaseInsensitive))
        return escolhido.chopped(extensao.size()) + sufixo + escolhido.right(extensao.size());
    return escolhido + sufixo + extensao;
}

QStringList SeriesCopiaXml(platform::db::Connection &conexao)
{
    QStringList series;
    // Declared before the query, so it is destroyed after it and outlives the whole read.
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao, QStringLiteral("select nf_serie, nf_modelo from tb_nfvenda_gen_id"), &t);
    for (q.open(); !q.eof(); q.next()) {
        const QString serie = q.field(0).asString().trimmed();
        if (q.field(1).asString().trimmed() != QLatin1String("NS") && !serie.isEmpty() &&
            !series.contains(serie))
            series << serie;
    }
    if (!series.contains(QStringLiteral("99")))
        series << QStringLiteral("99");
    return series;
}

} // namespace tavil::shared
