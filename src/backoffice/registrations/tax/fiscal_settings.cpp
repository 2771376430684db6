/*
 * Reads and writes small groups of fiscal settings through free functions that keep no data
 * between calls; the connection and the values come in as arguments. The loaders run a query, walk
 * its rows and return plain structs or lists, so an empty result gives an empty list or a default
 * struct. The writers check their input first and answer false after showing a message when they
 * refuse. The MVA writer and the writer and delete of the tax rules also turn a DbError into a
 * message and false, while the loaders and the CFOP conversion let it travel to the caller.
 */
#include "backoffice/registrations/tax/fiscal_settings.h"

#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Query;

// Fills both lists in one pass over TB_CFOP_SIS, ordered by code. The sub-select counts the
// conversions of each CFOP that belong to rows other than idAtual. Example: if row 7 converts
// 5102, a call with idAtual 7 counts 0 and still offers 5102, so the dialog can show the row's own
// origin; a call with idAtual 0 counts 1 and leaves it out.
OpcoesConversaoCFOP CarregaOpcoesConversaoCFOP(platform::db::Connection &conexao, int idAtual)
{
    OpcoesConversaoCFOP o;
    Query q(conexao, QStringLiteral("select CFS.CFOP, CFS.DESCRICAO, (select count(*) from TB_CFOP_CONV CC"
                                    " where CC.CFOP_ORIGEM = CFS.CFOP and CC.ID <> :ID) as CONVERTIDO"
                                    " from TB_CFOP_SIS CFS order by CFS.CFOP"));
    q.param(QStringLiteral("ID")).setInteger(idAtual);
    for (q.open(); !q.eof(); q.next()) {
        const QString cfop = q.field(0).asString();
        const QString item = cfop + QStringLiteral(" - ") + q.field(1).asString();
        // An empty code gives a null QChar, which equals no digit, so the row lands in neither
        // list and at(0) is not called on an empty string.
        const QChar d = cfop.isEmpty() ? QChar() : cfop.at(0);
        // An exit already converted elsewhere fails this test and then the digit test of the else
        // branch too, so it drops out. The count matters for origins only: several origins may
        // share one destination.
        if ((d == u'5' || d == u'6' || d == u'7') && q.field(2).asInteger() == 0)
            o.origens << item;
        else if (d == u'1' || d == u'2' || d == u'3')
            o.destinos << item;
    }
    return o;
}

// The two texts are items in the format built by CarregaOpcoesConversaoCFOP, so the code is
// recovered by position and not looked up again. An id above 0 updates that row; 0 or less inserts
// a new one. Both texts must hold a code even for a change, although the origin is not written
// then.
bool GravaConversaoCFOP(platform::db::Connection &conexao, int id, const QString &origem,
                        const QString &destino)
{
    const QString cfopOrigem = origem.left(4).trimmed();
    const QString cfopDestino = destino.left(4).trimmed();
    // left(4) already caps the length, so this catches texts that are too short. An empty choice
    // gives size 0, and "510 - X" gives "510 ", which trims to 3 characters and is refused.
    if (cfopOrigem.size() != 4 || cfopDestino.size() != 4) {
        shared::MostraMensagem(QStringLiteral("Informe o CFOP de origem e o CFOP de conversão."),
                               MessageKind::Information);
        return false;
    }
    Query q(conexao);
    if (id > 0) {
        // The origin of an existing conversion stays as stored. This statement has no CFOP_ORIGEM
        // marker, which is why that parameter is bound in the insert branch alone, while CFOP_CONV
        // is bound after both.
        q.setSql(QStringLiteral("update TB_CFOP_CONV set CFOP_CONV = :CFOP_CONV where ID = :ID"));
        q.param(QStringLiteral("ID")).setInteger(id);
    } else {
        q.setSql(
            QStringLiteral("insert into TB_CFOP_CONV (ID, CFOP_ORIGEM, CFOP_CONV) values (:ID, :CFOP_ORIGEM,"
                           " :CFOP_CONV)"));
        q.param(QStringLiteral("ID"))
            .setInteger(shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CFOP_CONV_ID")));
        q.param(QStringLiteral("CFOP_ORIGEM")).setString(cfopOrigem);
    }
    q.param(QStringLiteral("CFOP_CONV")).setString(cfopDestino);
    q.execute();
    return true;
}

// Builds the statement from fixed fragments chosen by `venda`, the text and `modo`; the typed text
// itself goes in only as the parameter TEXTO. Only natures with status 'A', a key above 0 and a
// CFOP marked DEV_RET 'S' can appear. An empty text adds no filter and lists all such natures of
// the chosen side.
QList<NaturezaEncontrada> PesquisaNaturezaDevolucao(platform::db::Connection &conexao, bool venda,
                                                    const QString &texto, int modo)
{
    QString sql = QStringLiteral("select TNO.ID_NATOPE, TNO.DESCRICAO, TNO.CFOP from TB_NAT_OPERACAO TNO"
                                 " join TB_CFOP_SIS CFS on CFS.CFOP = TNO.CFOP"
                                 " where TNO.STATUS = 'A' and TNO.ID_NATOPE > 0 and CFS.DEV_RET = 'S' and ");
    // The first character is compared as text. CFOP 1202 gives '1' <= '3' and belongs to the sale
    // return; 5202 gives '5' >= '5' and belongs to the purchase return.
    sql += venda ? QStringLiteral("substring(TNO.CFOP from 1 for 1) <= '3'")
                 : QStringLiteral("substring(TNO.CFOP from 1 for 1) >= '5'");
    const QString busca = texto.trimmed().toUpper();
    // Static, so the pattern is compiled once and reused by later searches. The anchors demand the
    // whole text: "1202" is a CFOP, while "120" or "1202 A" is searched in the descriptions.
    static const QRegularExpression cfop(QStringLiteral("^\\d{4}$"));
    if (!busca.isEmpty()) {
        // The four-digit case is tested first and therefore wins over `modo`. Any `modo` other
        // than 0 and 2 ends up as "starting with".
        if (cfop.match(busca).hasMatch())
            sql += QStringLiteral(" and TNO.CFOP = :TEXTO");
        else if (modo == 0)
            sql += QStringLiteral(" and TNO.DESCRICAO collate UNICODE_CI_AI = :TEXTO");
        else if (modo == 2)
            sql += QStringLiteral(" and TNO.DESCRICAO collate UNICODE_CI_AI containing :TEXTO");
        else
            sql += QStringLiteral(" and TNO.DESCRICAO collate UNICODE_CI_AI starting with :TEXTO");
    }
    sql += QStringLiteral(" order by TNO.DESCRICAO");
    Query q(conexao, sql);
    // The marker TEXTO exists only when one of the filters above was added, so the binding has to
    // follow the same condition.
    if (!busca.isEmpty())
        q.param(QStringLiteral("TEXTO")).setString(busca);
    QList<NaturezaEncontrada> lista;
    for (q.open(); !q.eof(); q.next())
        lista.append({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString()});
    return lista;
}

// The series is compared as text after trimming, so "1" and "001" are different series.
bool SerieNFeCadastrada(platform::db::Connection &conexao, const QString &serie)
{
    Query q(conexao, QStringLiteral("select count(*) from TB_NFVENDA_GEN_ID where NF_MODELO = '55'"
                                    " and NF_SERIE = :SERIE"));
    q.param(QStringLiteral("SERIE")).setString(serie.trimmed());
    q.open();
    // A count without grouping returns exactly one row, 0 included, so the field can be read
    // without testing eof().
    return q.field(0).asInteger() > 0;
}

// The sale nature and the sale series go together, both or neither, while the purchase nature is
// always required. All checks come before the first write, so a refused input changes no
// parameter. When both sale values are left out, their parameters are not touched and keep what
// was stored before.
bool GravaDevolucaoAutomatica(platform::db::Connection &conexao, int idNatOperVenda,
                              const QString &serieVenda, int idNatOperCompra, QString *foco)
{
    // Shows the text, names the field in `foco` when the caller passed one, and returns false so
    // that each refusal is a single return statement.
    auto recusa = [foco](const QString &texto, const char *campo) {
        shared::MostraMensagem(texto, MessageKind::Information);
        if (foco)
            *foco = QString::fromLatin1(campo);
        return false;
    };
    const QString serie = serieVenda.trimmed();
    // Compares two yes/no answers: is there a nature, is there a series. Nature 12 with an empty
    // series gives true != false and is refused; 12 with "1" gives true != true and passes; 0 with
    // an empty series gives false != false and passes too.
    if ((idNatOperVenda > 0) != !serie.isEmpty())
        return recusa(QStringLiteral("É necessário informar a natureza de operação e a série padrão para a "
                                     "devolução automática de venda."),
                      "VENDA");
    if (idNatOperCompra <= 0)
        return recusa(QStringLiteral("É necessário informar a natureza de operação padrão para a devolução "
                                     "automática de compra."),
                      "COMPRA");
    // GravaParametro answers true for a failure, the reverse of the functions here. The |=
    // operator does not short-circuit, so the later parameters are still written after one fails
    // and a single message covers them all.
    bool falhou = false;
    if (idNatOperVenda > 0)
        falhou |= shared::GravaParametro(conexao, QStringLiteral("DEVOL_AUTO_VENDA_ID_NATOPER"),
                                         QString::number(idNatOperVenda), QString());
    if (!serie.isEmpty())
        falhou |= shared::GravaParametro(conexao, QStringLiteral("DEVOL_AUTO_VENDA_SERIE"), serie, QString());
    falhou |= shared::GravaParametro(conexao, QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER"),
                                     QString::number(idNatOperCompra), QString());
    if (falhou)
        return recusa(QStringLiteral("Não foi possível gravar os dados."), "VENDA");
    return true;
}

// Keeps one row per identifier, with one column per state. The "matching" clause makes the
// database update the row of that identifier or insert it when there is none, so the caller need
// not know which applies. `descricao` belongs to the product and is not written.
bool GravaMVAPorEstado(platform::db::Connection &conexao, const MVAPorEstado &mva)
{
    QStringList colunas, marcas;
    // The column list, the markers and the bindings below all come from EstadosBrasileiros(),
    // which keeps them in step. An entry "SP" gives the column UF_SP and the marker :UF_SP.
    for (const auto &uf : EstadosBrasileiros()) {
        colunas << QStringLiteral("UF_") + uf;
        marcas << QStringLiteral(":UF_") + uf;
    }
    try {
        Query q(conexao, QStringLiteral("update or insert into TB_EST_MVA_UF (ID_IDENTIFICADOR, %1) values "
                                        "(:ID_IDENTIFICADOR, %2) matching (ID_IDENTIFICADOR)")
                             .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(mva.idIdentificador);
        // Walks the full list of states and not the hash. A state missing from the hash yields a
        // default value, so no marker is left unbound.
        for (const auto &uf : EstadosBrasileiros())
            VinculaValor(q, QStringLiteral("UF_") + uf, mva.mva.value(uf), true);
        q.execute();
        return true;
    } catch (const platform::db::DbError &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Warning);
        return false;
    }
}

// Both joins are left joins, so a row whose identifier or product no longer exists is still
// listed. The fields are read by name because the position of DESCRICAO depends on how many
// columns TMVA.* brings.
QList<MVAPorEstado> ListaMVAPorEstado(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral(
                         "select TMVA.*, TES.DESCRICAO from TB_EST_MVA_UF TMVA"
                         " left join TB_EST_IDENTIFICADOR TEI on TEI.ID_IDENTIFICADOR = TMVA.ID_IDENTIFICADOR"
                         " left join TB_ESTOQUE TES on TES.ID_ESTOQUE = TEI.ID_ESTOQUE"
                         " order by TMVA.ID_IDENTIFICADOR"));
    QList<MVAPorEstado> lista;
    for (q.open(); !q.eof(); q.next()) {
        MVAPorEstado m;
        m.idIdentificador = q.field(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        m.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
        // Inserts an entry for each state even when its column holds nothing, so a listed item can
        // be given back to GravaMVAPorEstado unchanged.
        for (const auto &uf : EstadosBrasileiros())
            m.mva.insert(uf, LeValor(q, QStringLiteral("UF_") + uf));
        lista.append(m);
    }
    return lista;
}

// Answers a missing row with a default struct. Its id is 0, which GravaParametrizacaoTributos
// takes as a new rule, so a caller that means to edit has to look at the id first.
ParametrizacaoTributos CarregaParametrizacaoTributos(platform::db::Connection &conexao, int id)
{
    ParametrizacaoTributos r;
    Query q(conexao, QStringLiteral("select * from TB_CFOP_CST where ID = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return r;
    auto texto = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
    // Set only once a row was found; until here the struct still has id 0, the sign of a missing
    // rule.
    r.id = id;
    r.cfop = texto("CFOP");
    r.cst = texto("CST");
    r.csosn = texto("CSOSN");
    r.ncm = texto("NCM");
    r.taxaIcms = LeValor(q, QStringLiteral("TAXA_ICMS"));
    // Only an exact "A" turns the option on; "I", an empty text or another value reads as off.
    r.ignorarPrimeiroDigitoCST = texto("IGNORARPRICST") == QLatin1String("A");
    r.cfopNfe = texto("CFOP_NFE");
    r.cstNfe = texto("CST_NFE");
    r.csosnNfe = texto("CSOSN_NFE");
    // The NF-e and NFC-e rates are kept as text, unlike TAXA_ICMS, which goes through LeValor. The
    // save binds them in the same two ways, so the load and the save must change together.
    r.taxaIcmsNfe = texto("TAXA_ICMS_NFE");
    r.cfopNfce = texto("CFOP_NFCE");
    r.cstNfce = texto("CST_NFCE");
    r.csosnNfce = texto("CSOSN_NFCE");
    r.taxaIcmsNfce = texto("TAXA_ICMS_NFCE");
    r.cstCofins = texto("CST_COFINS");
    r.cstPis = texto("CST_PIS");
    r.cofins = LeValor(q, QStringLiteral("COFINS"));
    r.pis = LeValor(q, QStringLiteral("PIS"));
    r.cstIpi = texto("CST_IPI");
    r.cenq = texto("CENQ");
    r.mva = LeValor(q, QStringLiteral("MVA"));
    return r;
}

bool GravaParametrizacaoTributos(platform::db::Connection &conexao, ParametrizacaoTributos &r)
{
    if (r.cfop.trimmed().isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("É necessário informar ao menos o campo CFOP de origem para cadastrar "
                           "uma parametrização."),
            MessageKind::Information);
        return false;
    }
    try {
        // Declared before the query that uses it, so the query is destroyed first when the block
        // ends or an exception leaves it.
        platform::db::Transaction transacao(conexao);
        const int id =
            r.id != 0 ? r.id : shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CFOP_CST_ID"));
        Query q(conexao, &transacao);
        if (r.id == 0)
            q.setSql(QStringLiteral(
                "insert into TB_CFOP_CST (ID, CFOP, CST, CSOSN, TAXA_ICMS, CFOP_NFE, CFOP_NFCE, CST_NFE, "
                "CST_NFCE, "
                "CSOSN_NFE, CSOSN_NFCE, TAXA_ICMS_NFE, TAXA_ICMS_NFCE, CST_COFINS, CST_PIS, COFINS, PIS, "
                "NCM, "
                "CST_IPI, CENQ, MVA, IGNORARPRICST) values (:ID, :CFOP, :CST, :CSOSN, :TAXA_ICMS, :CFOP_NFE, "
                ":CFOP_NFCE, :CST_NFE, :CST_NFCE, :CSOSN_NFE, :CSOSN_NFCE, :TAXA_ICMS_NFE, :TAXA_ICMS_NFCE, "
                ":CST_COFINS, :CST_PIS, :COFINS, :PIS, :NCM, :CST_IPI, :CENQ, :MVA, :IGNORARPRICST)"));
        else
            q.setSql(QStringLiteral(
                "update TB_CFOP_CST set CFOP = :CFOP, CST = :CST, CSOSN = :CSOSN, TAXA_ICMS = :TAXA_ICMS, "
                "CFOP_NFE = :CFOP_NFE, CFOP_NFCE = :CFOP_NFCE, CST_NFE = :CST_NFE, CST_NFCE = :CST_NFCE, "
                "CSOSN_NFE = :CSOSN_NFE, CSOSN_NFCE = :CSOSN_NFCE, TAXA_ICMS_NFE = :TAXA_ICMS_NFE, "
                "TAXA_ICMS_NFCE = :TAXA_ICMS_NFCE, CST_COFINS = :CST_COFINS, CST_PIS = :CST_PIS, COFINS = "
                ":COFINS, "
                "PIS = :PIS, NCM = :NCM, CST_IPI = :CST_IPI, CENQ = :CENQ, MVA = :MVA, "
                "IGNORARPRICST = :IGNORARPRICST where ID = :ID"));
        // Both statements use the same parameter names, so one set of bindings serves the insert
        // and the update.
        q.param(QStringLiteral("ID")).setInteger(id);
        // Pairs each text column with the address of its field. A new text column needs an entry
        // here and a place in both statements above, and a line in CarregaParametrizacaoTributos
        // to be read back.
        const std::pair<const char *, const QString *> textos[] = {{"CFOP", &r.cfop},
                                                                   {"CST", &r.cst},
                                                                   {"CSOSN", &r.csosn},
                                                                   {"CFOP_NFE", &r.cfopNfe},
                                                                   {"CFOP_NFCE", &r.cfopNfce},
                                                                   {"CST_NFE", &r.cstNfe},
                                                                   {"CST_NFCE", &r.cstNfce},
                                                                   {"CSOSN_NFE", &r.csosnNfe},
                                                                   {"CSOSN_NFCE", &r.csosnNfce},
                                                                   {"TAXA_ICMS_NFE", &r.taxaIcmsNfe},
                                                                   {"TAXA_ICMS_NFCE", &r.taxaIcmsNfce},
                                                                   {"CST_COFINS", &r.cstCofins},
                                                                   {"CST_PIS", &r.cstPis},
                                                                   {"NCM", &r.ncm},
                                                                   {"CST_IPI", &r.cstIpi},
                                                                   {"CENQ", &r.cenq}};
        for (const auto &[nome, valor] : textos)
            VinculaTexto(q, QString::fromLatin1(nome), *valor);
        VinculaValor(q, QStringLiteral("TAXA_ICMS"), r.taxaIcms);
        VinculaValor(q, QStringLiteral("COFINS"), r.cofins);
        VinculaValor(q, QStringLiteral("PIS"), r.pis);
        VinculaValor(q, QStringLiteral("MVA"), r.mva, true);
        q.param(QStringLiteral("IGNORARPRICST"))
            .setString(r.ignorarPrimeiroDigitoCST ? QStringLiteral("A") : QStringLiteral("I"));
        q.execute();
        // The query is closed while its transaction is still open; the commit then ends the work.
        q.close();
        transacao.commit();
        r.id = id;
        return true;
    } catch (const platform::db::DbError &e) {
        // Both parts must be present. The first alone would also match a primary key violation,
        // which is not a repeated set of input codes and gets the general message instead.
        if (e.contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")) &&
            e.contains(QStringLiteral("UNK_CONFIG")))
            shared::MostraMensagem(
                QStringLiteral("Não é possível cadastrar mais de uma parametrização com o mesmo "
                               "conjunto dos códigos de entrada: CFOP, CST, CSOSN, Taxa ICMS e NCM"),
                MessageKind::Information);
        else
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                                   MessageKind::Information);
        return false;
    }
}

// An id without a row deletes nothing and still returns true, since the statement itself succeeds.
// The result says that the rule is not there, not that it was there before.
bool ExcluiParametrizacaoTributos(platform::db::Connection &conexao, int id)
{
    try {
        Query q(conexao, QStringLiteral("delete from TB_CFOP_CST where ID = :ID"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        return true;
    } catch (const platform::db::DbError &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível excluir."), MessageKind::Information);
        return false;
    }
}

} // namespace tavil::backoffice
