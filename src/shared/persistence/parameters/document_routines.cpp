/*
 * Composes the document text of a title and answers yes-or-no questions about sale notes,
 * employees, the issuer and note items. Most of the questions run one query by id through
 * abrePorId() and answer false when no row comes back. LiberaReceitasOticasDoDocumento() is the
 * one routine that changes data, and RemessaCFOP5949Beneficiada() runs no query but reads the
 * current row of a dataset the caller has open.
 */
#include "shared/persistence/parameters/document_routines.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::shared {

using platform::db::Connection;
using platform::db::Query;

namespace {

// The text read as an integer (0 when it is not one), written with at least `digitos` digits.
QString comZeros(const QString &texto, int digitos)
{
    bool ok = false;
    const qlonglong numero = texto.trimmed().toLongLong(&ok);
    // The width is a minimum and nothing is cut: with 3 digits " 7 " gives "007", "1234" stays
    // "1234" and "A1" gives "000".
    return QStringLiteral("%1").arg(ok ? numero : 0, digitos, 10, QLatin1Char('0'));
}

} // namespace

// The result is a letter chosen by origin, then model, series and the number in at least nine
// digits. For "NFVENDA", model "55", series "1" and number 123 it is "N" + "55" + "001" +
// "000000123", that is "N55001000000123".
QString MontaDocumentoTitulo(int numero, const QString &modelo, const QString &serie, const QString &origem)
{
    const QString numeroTexto = QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'));
    const QLatin1String gr("GR");
    QString letra;
    if (origem == QLatin1String("NFVENDA")) {
        // Model "NS" returns early with model and series exactly as given: series "1" and number
        // 123 give "NNS1000000123".
        if (modelo == QLatin1String("NS"))
            return QStringLiteral("N") + modelo + serie + numeroTexto;
        letra = QStringLiteral("N");
    } else if (origem == QLatin1String("NFCECREDITO")) {
        letra = QStringLiteral("C");
    } else if (origem == QLatin1String("NFCEDEBITO")) {
        letra = QStringLiteral("B");
    } else if (origem == QLatin1String("CTE") || origem == QLatin1String("LOCACAO")) {
        // These origins always write the model in two digits.
        letra = origem == QLatin1String("CTE") ? QStringLiteral("R") : QStringLiteral("F");
        return letra + comZeros(modelo, 2) + comZeros(serie, 3) + numeroTexto;
    } else {
        // An origin not listed above also gets the letter N, but with model and series unpadded,
        // unlike "NFVENDA".
        return QStringLiteral("N") + modelo + serie + numeroTexto;
    }
    // "GR" is kept as text because comZeros() would read it as no number and write "00".
    const QString modeloTexto = modelo == gr ? QString(gr) : comZeros(modelo, 2);
    return letra + modeloTexto + comZeros(serie, 3) + numeroTexto;
}

namespace {

// Opens a statement with one integer parameter :ID.
void abrePorId(Query &query, const QString &sql, int id)
{
    query.setSql(sql);
    query.param(QStringLiteral("ID")).setInteger(id);
    query.open();
}

} // namespace

bool NotaConvertidaDeCupom(Connection &conexao, int idNFVenda)
{
    Query query(conexao);
    abrePorId(query, QStringLiteral("select ID_NFVENDA from TB_GR_CONVERTIDO where ID_NFVENDA = :ID"),
              idNFVenda);
    return !query.eof();
}

// The left join keeps a converted note in the result even when it has no payment row. An empty
// result therefore means that the note was not converted, and the answer is false. Only the first
// row is looked at.
bool NotaConvertidaSemPagamento(Connection &conexao, int idNFVenda)
{
    Query query(conexao);
    abrePorId(query,
              QStringLiteral("select tconv.ID_NFVENDA, tpag.id_numpag from TB_GR_CONVERTIDO tconv "
                             "left join TB_NFVENDA_FMAPAGTO_NFCE tpag on tpag.ID_NFVENDA = tconv.ID_NFVENDA "
                             "where tconv.ID_NFVENDA = :ID"),
              idNFVenda);
    return !query.eof() && query.field(QStringLiteral("ID_NUMPAG")).asInteger() <= 0;
}

// A row comes back only for an active employee who holds role 4, and only if that role is listed
// in tb_func_papel_tipo_sis. Role 5 then turns the answer to 'S', so an employee with role 5 but
// without role 4 gets false.
bool FuncionarioSupervisor(Connection &conexao, int idFuncionario)
{
    Query query(conexao);
    abrePorId(query,
              QStringLiteral(
                  "select coalesce(tfu.id_funcionario, 0) as ID_FUNCIONARIO, "
                  "case when (select count(*) from tb_func_papel where id_papel = 5 "
                  "and id_funcionario = tfu.id_funcionario) > 0 then 'S' else 'N' end as supervisor "
                  "from (select id_funcionario from tb_funcionario where status = 'A') tfu "
                  "inner join (select id_papel, id_funcionario from tb_func_papel where id_papel = 4) tfp "
                  "on tfu.id_funcionario = tfp.id_funcionario "
                  "inner join tb_func_papel_tipo_sis tps on tfp.id_papel = tps.id_papel "
                  "where tfu.ID_FUNCIONARIO = :ID"),
              idFuncionario);
    return !query.eof() && query.field(QStringLiteral("SUPERVISOR")).asString() == QLatin1String("S");
}

// The query has no filter, so the first row of tb_emitente decides; an empty table answers false.
bool EmitenteRamoOtica(Connection &conexao)
{
    Query query(conexao, QStringLiteral("select id_ramo from tb_emitente"));
    query.open();
    return !query.eof() && query.field(QStringLiteral("ID_RAMO")).asInteger() == 26;
}

// Collects the prescriptions tied to the document and updates them one by one by their own id.
// Clearing ID_DOC_IMPORTADO breaks the tie, so a second call for the same document finds none of
// the released ones.
bool LiberaReceitasOticasDoDocumento(Connection &conexao, int idDocumento)
{
    Query receitas(conexao);
    abrePorId(receitas,
              QStringLiteral("select ID_OTICARECEITA from TB_OTICARECEITA where ID_DOC_IMPORTADO = :ID"),
              idDocumento);
    bool liberou = false;
    for (; !receitas.eof(); receitas.next()) {
        Query libera(conexao,
                     QStringLiteral("update TB_OTICARECEITA\n"
                                    "set ID_SITUACAO = '1', IMPORTADO = 'N', ID_DOC_IMPORTADO = null "
                                    "where ID_OTICARECEITA = :ID"));
        libera.param(QStringLiteral("ID"))
            .setInteger(receitas.field(QStringLiteral("ID_OTICARECEITA")).asInteger());
        libera.execute();
        // The update has already run by this point, so the short circuit skips only the row count
        // and never an update. One changed row is enough for true.
        liberou = liberou || libera.rowsAffected() > 0;
    }
    return liberou;
}

// The dataset must be open and on the item to be judged. Columns are looked up by index first
// because item queries may lack them, and a missing column answers false instead of being read.
bool RemessaCFOP5949Beneficiada(const Query &itens)
{
    if (itens.fieldIndex(QStringLiteral("CFOP")) < 0)
        return false;
    QString campoBeneficio;
    // The benefit code may come under either name; COD_BENEF wins when both are present.
    if (itens.fieldIndex(QStringLiteral("COD_BENEF")) >= 0)
        campoBeneficio = QStringLiteral("COD_BENEF");
    else if (itens.fieldIndex(QStringLiteral("COD_BENEFICIO")) >= 0)
        campoBeneficio = QStringLiteral("COD_BENEFICIO");
    else
        return false;
    // The index test has to stay on the left: it stops the evaluation before the field is read
    // from a dataset that lacks it.
    if (itens.fieldIndex(QStringLiteral("ID_CTAREC_NFCE5949")) < 0 ||
        itens.field(QStringLiteral("ID_CTAREC_NFCE5949")).asInt64() <= 0)
        return false;
    return itens.field(QStringLiteral("CFOP")).asString() == QLatin1String("5949") &&
           itens.field(campoBeneficio).asString() == QLatin1String("RS052999");
}

} // namespace tavil::shared
