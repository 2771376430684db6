/*
 * Builds document codes for receivables and payables and answers yes-or-no questions about
 * invoices, employees, the issuer and document items. The database checks share one pattern:
 * abrePorId binds :ID and opens the query, then the caller reads eof() and the first row.
 * Releasing prescriptions is the only routine here that writes. The three overloads for CFOP 5949
 * all end in the one that takes plain values, so the rule itself is stated once.
 */
#include "shared/routines/parameters/document_routines.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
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
    // Surrounding blanks are ignored, but any other stray character makes the whole text count as
    // 0.
    const qlonglong numero = texto.trimmed().toLongLong(&ok);
    // The width is a minimum: with 3 digits "1" gives "001", while "1234" stays whole.
    return QStringLiteral("%1").arg(ok ? numero : 0, digitos, 10, QLatin1Char('0'));
}

} // namespace

// Origin decides both the letter and the padding. For example, NFCECREDITO with model "65", series
// "2" and number 45 gives C65002000000045. Origins are compared exactly, including case, and an
// unknown one falls to the last branch.
QString MontaDocumentoTitulo(int numero, const QString &modelo, const QString &serie, const QString &origem)
{
    const QString numeroTexto = QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'));
    const QLatin1String gr("GR");
    QString letra;
    if (origem == QLatin1String("NFVENDA")) {
        // Model NS keeps its series as given, so series "1" and number 12 give NNS1000000012.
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
        // Returns before the GR exception below, so a model that is not a number becomes "00" for
        // these two origins.
        return letra + comZeros(modelo, 2) + comZeros(serie, 3) + numeroTexto;
    } else {
        // Model and series are joined unpadded here: model "1", series "2" and number 45 give
        // N12000000045.
        return QStringLiteral("N") + modelo + serie + numeroTexto;
    }
    // GR has to bypass comZeros, which would turn it into "00".
    const QString modeloTexto = modelo == gr ? QString(gr) : comZeros(modelo, 2);
    return letra + modeloTexto + comZeros(serie, 3) + numeroTexto;
}

namespace {

// Opens a statement with one integer parameter :ID.
void abrePorId(Query &query, const QString &sql, int id)
{
    // The statement must be set first and must contain :ID, since the next line binds that
    // parameter.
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

bool NotaConvertidaSemPagamento(Connection &conexao, int idNFVenda)
{
    Query query(conexao);
    // The left join keeps the converted invoice in the result even when it has no payment row; an
    // inner join would lose exactly the case being looked for.
    abrePorId(query,
              QStringLiteral("select tconv.ID_NFVENDA, tpag.id_numpag from TB_GR_CONVERTIDO tconv "
                             "left join TB_NFVENDA_FMAPAGTO_NFCE tpag on tpag.ID_NFVENDA = tconv.ID_NFVENDA "
                             "where tconv.ID_NFVENDA = :ID"),
              idNFVenda);
    // An invoice that was not converted yields no row, so the answer is false for it as well.
    return !query.eof() && query.field(QStringLiteral("ID_NUMPAG")).asInteger() <= 0;
}

bool FuncionarioSupervisor(Connection &conexao, int idFuncionario)
{
    Query query(conexao);
    // The joins admit only active employees with role 4, and role 5 is then counted separately to
    // give S or N. An employee missing either role therefore gets false, by no row or by N.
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

bool EmitenteRamoOtica(Connection &conexao)
{
    Query query(conexao, QStringLiteral("select id_ramo from tb_emitente"));
    query.open();
    // The eof() test comes first, so an empty TB_EMITENTE gives false without a field being read.
    return !query.eof() && query.field(QStringLiteral("ID_RAMO")).asInteger() == 26;
}

bool LiberaReceitasOticasDoDocumento(Connection &conexao, int idDocumento, platform::db::Transaction *t)
{
    // The reading query and the updates receive the same transaction pointer.
    Query receitas(conexao, t);
    abrePorId(receitas,
              QStringLiteral("select ID_OTICARECEITA from TB_OTICARECEITA where ID_DOC_IMPORTADO = :ID"),
              idDocumento);
    bool liberou = false;
    for (; !receitas.eof(); receitas.next()) {
        Query libera(conexao,
                     QStringLiteral("update TB_OTICARECEITA\n"
                                    "set ID_SITUACAO = '1', IMPORTADO = 'N', ID_DOC_IMPORTADO = null "
                                    "where ID_OTICARECEITA = :ID"),
                     t);
        libera.param(QStringLiteral("ID"))
            .setInteger(receitas.field(QStringLiteral("ID_OTICARECEITA")).asInteger());
        // Runs for each prescription, before the flag is worked out, so the short-circuit in the
        // next line skips no update.
        libera.execute();
        liberou = liberou || libera.rowsAffected() > 0;
    }
    return liberou;
}

namespace {

// The rule over a row read by name: `tem` tells whether a field exists, `texto` and `inteiro` read it.
template <typename Tem, typename Texto, typename Inteiro>
bool remessa5949(Tem tem, Texto texto, Inteiro inteiro)
{
    // Every field is checked before it is read, so a result set lacking one gives false. When both
    // benefit fields exist, COD_BENEF wins.
    if (!tem(QStringLiteral("CFOP")))
        return false;
    QString campoBeneficio;
    if (tem(QStringLiteral("COD_BENEF")))
        campoBeneficio = QStringLiteral("COD_BENEF");
    else if (tem(QStringLiteral("COD_BENEFICIO")))
        campoBeneficio = QStringLiteral("COD_BENEFICIO");
    else
        return false;
    if (!tem(QStringLiteral("ID_CTAREC_NFCE5949")))
        return false;
    return RemessaCFOP5949Beneficiada(texto(QStringLiteral("CFOP")), texto(campoBeneficio),
                                      inteiro(QStringLiteral("ID_CTAREC_NFCE5949")));
}

} // namespace

bool RemessaCFOP5949Beneficiada(const QString &cfop, const QString &beneficio, qint64 idCtaRecNFCe)
{
    // Texts must match exactly: "5.949" or a lower-case benefit code does not qualify.
    return idCtaRecNFCe > 0 && cfop == QLatin1String("5949") && beneficio == QLatin1String("RS052999");
}

bool RemessaCFOP5949Beneficiada(const Query &itens)
{
    return remessa5949([&](const QString &n) { return itens.fieldIndex(n) >= 0; },
                       [&](const QString &n) { return itens.field(n).asString(); },
                       [&](const QString &n) { return itens.field(n).asInt64(); });
}

bool RemessaCFOP5949Beneficiada(const platform::dataset::ClientDataSet &itens)
{
    if (!itens.active())
        return false;
    // Turns a missing field into -1, which the presence test below reads as absent.
    const auto indice = [&](const QString &n) {
        const platform::dataset::Field *f = itens.findField(n);
        return f ? f->index() : -1;
    };
    // Rows are read by number, which leaves the cursor alone, and the search ends at the first
    // match.
    for (int linha = 0; linha < itens.recordCount(); ++linha) {
        if (remessa5949([&](const QString &n) { return indice(n) >= 0; },
                        [&](const QString &n) { return itens.valueAt(linha, indice(n)).toString(); },
                        [&](const QString &n) { return itens.valueAt(linha, indice(n)).toLongLong(); }))
            return true;
    }
    return false;
}

} // namespace tavil::shared
