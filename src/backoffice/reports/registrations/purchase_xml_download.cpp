/*
 * Finds the stored XML of purchases in a date range and writes the chosen ones to disk. The search
 * returns its rows unticked, so the caller has to set `marcado` on some of them before saving, or
 * nothing is written. The folder is worked out separately and passed in, which lets the save run
 * without a database connection.
 */
#include "backoffice/reports/registrations/purchase_xml_download.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice {

std::vector<TXmlCompra> PesquisaXmlCompras(platform::db::Connection &conexao, const QDate &inicio,
                                           const QDate &fim)
{
    platform::db::Query q(
        conexao, QStringLiteral("select arq.descricao as chave, arq.arquivo, "
                                "case when coalesce(trim(fornec.nome_fanta), '') = '' then fornec.nome "
                                "else fornec.nome_fanta end as fornecedor, compra.dt_entrada as entrada "
                                "from tb_arquivos arq "
                                "join tb_nfcompra compra on compra.nfe_origem = arq.descricao "
                                "join tb_fornecedor fornec on fornec.id_fornec = compra.id_fornec "
                                "where compra.dt_entrada between :dtinicio and :dtfim "
                                "and compra.status not in ('C', 'X')"));
    q.param(QStringLiteral("dtinicio")).setDate(inicio);
    q.param(QStringLiteral("dtfim")).setDate(fim);
    std::vector<TXmlCompra> r;
    // The braces fill TXmlCompra by position, so this order has to follow the struct's
    // declaration. The key is trimmed here because the save matches it whole against a digits-only
    // pattern.
    for (q.open(); !q.eof(); q.next())
        r.push_back({false, q.field("CHAVE").asString().trimmed(), q.field("FORNECEDOR").asString(),
                     q.field("ENTRADA").asDate(), q.field("ARQUIVO").asBytes()});
    return r;
}

QString PastaXmlCompras(platform::db::Connection &conexao)
{
    QString pasta = shared::LeParametro(conexao, QStringLiteral("PASTA_XML_COMPRA")).trimmed();
    if (pasta.isEmpty())
        pasta = shared::PastaLocal + QStringLiteral("Compra/XML/");
    // A configured "D:/notas" becomes "D:/notas/", so both sources of the folder give the same
    // form.
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QStringList SalvaXmlCompras(const std::vector<TXmlCompra> &linhas, const QString &pasta,
                            QStringList *ignoradas)
{
    if (!QDir().mkpath(pasta))
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta).toStdString());
    static const QRegularExpression chaveValida(QStringLiteral("^\\d{44}$"));
    QStringList gravados;
    for (const TXmlCompra &l : linhas) {
        if (!l.marcado)
            continue;
        // The key becomes part of a path, so one with 43 digits, a letter or a slash never reaches
        // the file name.
        if (!chaveValida.match(l.chave).hasMatch()) {
            if (ignoradas)
                *ignoradas << l.chave;
            continue;
        }
        const QString arquivo = QDir(pasta).filePath(l.chave + QStringLiteral("-nfe.xml"));
        QSaveFile f(arquivo);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a
        // failure here leaves an existing file as it was. Files saved by earlier turns of the loop
        // stay on disk.
        if (!f.open(QIODevice::WriteOnly) || f.write(l.arquivo) != l.arquivo.size() || !f.commit())
            throw std::runtime_error(
                QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo).toStdString());
        gravados << arquivo;
    }
    return gravados;
}

QString MensagemXmlSalvos(const QString &pasta)
{
    return QStringLiteral("Arquivos salvos em ") + pasta;
}

} // namespace tavil::backoffice
