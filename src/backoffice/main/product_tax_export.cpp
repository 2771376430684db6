/*
 * Builds a "|"-separated text of the products' tax data from one query and saves it to disk. A
 * column table drives both the order and the formatting of the fields, and the header text is a
 * separate literal that must follow the same order. The content is complete in memory before the
 * target file is opened.
 */
#include "backoffice/main/product_tax_export.h"

#include <stdexcept>

#include <QSaveFile>
#include <QStringList>

#include "platform/core/cp1252.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

namespace {

// The left join keeps identifiers that have no TB_EST_PRODUTO row: their text fields come out
// empty and their IPI "0.00". A product whose ID_TIPOITEM is null is left out, since a comparison
// with null is not true.
const char *const kConsulta =
    "select tei.id_identificador, tes.descricao, tes.cfop, tes.cfop_nf, tep.cod_ncm, tep.cod_cest, "
    "tep.COD_BARRA, tes.id_cti as TAXA_ICMS_NFE_ECF, tes.id_cti_cfe as TAXA_ICMS_CFE, tep.cst, tep.csosn, "
    "tep.cst_cfe, tep.csosn_cfe, tes.cst_cofins, tes.cofins, tes.cst_pis, tes.pis, tep.cst_ipi, tep.ipi "
    "from tb_estoque tes inner join tb_est_identificador tei on tes.id_estoque = tei.id_estoque "
    "left join tb_est_produto tep on tei.id_identificador = tep.id_identificador "
    "where tes.status = 'A' and tes.id_tipoitem <> 9 order by tei.id_identificador";

// The file's field order: the query's column and whether it is a rate.
struct Campo
{
    const char *coluna;
    bool aliquota;
};
// Fields are fetched by name, so the select may list its columns in another order. Moving, adding
// or removing an entry here needs the same change in CabecalhoTributacaoProdutos.
const Campo kCampos[] = {
    {"ID_IDENTIFICADOR", false},
    {"DESCRICAO", false},
    {"COD_BARRA", false},
    {"CFOP", false},
    {"CFOP_NF", false},
    {"COD_NCM", false},
    {"COD_CEST", false},
    {"TAXA_ICMS_NFE_ECF", false},
    {"TAXA_ICMS_CFE", false},
    {"CST", false},
    {"CSOSN", false},
    {"CST_CFE", false},
    {"CSOSN_CFE", false},
    {"CST_COFINS", false},
    {"COFINS", true},
    {"CST_PIS", false},
    {"PIS", true},
    {"CST_IPI", false},
    {"IPI", true},
};

} // namespace

QString CabecalhoTributacaoProdutos()
{
    return QStringLiteral("Identificador|Descricao|Código de Barras|CFOP PDV|CFOP NFe|NCM|CEST|Taxa ICMS "
                          "NFe/ECF|Taxa ICMS CFe|CST NFe|CSOSN NFe|CST CFe|CSOSN CFe|CST COFINS|Aliq. "
                          "COFINS|CST PIS|Aliq. PIS|CST IPI|Aliq. IPI");
}

QByteArray ConteudoTributacaoProdutos(platform::db::Connection &conexao)
{
    const QByteArray fimLinha("\r\n");
    QByteArray saida = platform::toCp1252(CabecalhoTributacaoProdutos()) + fimLinha;
    platform::db::Query q(conexao, QString::fromLatin1(kConsulta));
    for (q.open(); !q.eof(); q.next()) {
        QStringList campos;
        for (const Campo &c : kCampos) {
            const platform::db::Field f = q.field(QString::fromLatin1(c.coluna));
            if (c.aliquota) {
                // QString::number ignores the system locale, so the decimal separator is a point
                // on a Brazilian desktop too: 7.6 gives "7.60".
                campos << QString::number(f.isNull() ? 0.0 : f.asDouble(), 'f', 2);
                continue;
            }
            QString texto = f.isNull() ? QString() : f.asString();
            // The format has no escaping: a separator inside a field would shift the later ones.
            texto.replace(QLatin1Char('|'), QLatin1Char(' '));
            // A line break inside a description would split one product over two lines.
            texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
            texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
            campos << texto;
        }
        saida += platform::toCp1252(campos.join(QLatin1Char('|'))) + fimLinha;
    }
    return saida;
}

void ExportaTributacaoProdutos(platform::db::Connection &conexao, const QString &arquivo)
{
    // A failing query raises here, before the target is touched.
    const QByteArray conteudo = ConteudoTributacaoProdutos(conexao);
    QSaveFile saida(arquivo);
    // The order matters: commit() does the rename and is reached only after the open and a
    // full-length write have succeeded. Without it QSaveFile drops the temporary file.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(conteudo) != conteudo.size() || !saida.commit())
        throw std::runtime_error(saida.errorString().toStdString());
}

} // namespace tavil::backoffice
