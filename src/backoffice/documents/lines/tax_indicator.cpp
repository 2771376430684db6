/*
 * Fills the tax fields of the invoice line being edited, from an indicator's columns, the state
 * rate tables and the last purchase with ST. AplicaIndicadorTributacao leads: it writes the
 * indicator's values, has AtribuiFCPUFDestino set the FCP rate, then reads the state's row through
 * LeTaxaUF with the rate class it has just stored on the line. That order matters, because later
 * steps overwrite earlier ones. UFColuna stands before both queries that build column names from a
 * state. AplicaSTUltimaCompra is a separate entry that reports its outcome. The line is left in
 * edit state here, and posting it is up to the caller.
 */
#include "backoffice/documents/lines/tax_indicator.h"

#include "backoffice/documents/lines/dataset_values.h"
#include "fiscal/enums/state_codes.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/last_purchase_st.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::items {

using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;
using platform::db::Query;

namespace {

void EmEdicao(ClientDataSet &linha)
{
    // A line in insert state must stay there, so edit() is called from Browse alone.
    if (linha.state() == DataSetState::Browse)
        linha.edit();
}

// A NUMERIC column as Currency, null kept.
QVariant Numero(const Query &q, int i)
{
    return q.field(i).isNull() ? QVariant() : QVariant::fromValue(q.field(i).asCurrency());
}

QString Texto(const QVariantMap &m, const char *campo)
{
    return m.value(QString::fromLatin1(campo)).toString();
}

} // namespace

// A column name cannot be bound to a "?", so the state becomes part of the SQL text. This lookup
// is what limits that text to the fixed list. The match is exact: "SP" comes back as it is, while
// "EX" or "sp" gives an empty string, which callers take as no state column.
QString UFColuna(const QString &uf)
{
    return fiscal::UFsBrasil().contains(uf) ? uf : QString();
}

void AtribuiFCPUFDestino(platform::db::Connection &conexao, ClientDataSet &linha,
                         const TContextoTributacao &ctx, const QString &ctiPart)
{
    // Both conditions are tested before the line is touched, so a refused call keeps the rate the
    // line already had.
    const QString uf = UFColuna(ctx.ufCliente);
    if (!ctx.cabecalhoEmEdicao || uf.isEmpty())
        return;
    EmEdicao(linha);
    // The zero goes in before the query. A product without a rate row then ends with 0 instead of
    // the rate of the product chosen before it.
    DefineCampo(linha, QStringLiteral("POR_FCP_UF_DEST"), QVariant::fromValue(Currency()));
    // the state's column name comes from the fixed list of states
    QString sql =
        QStringLiteral("SELECT T.UF_%1 FROM TB_TAXA_UF T JOIN TB_ESTOQUE E ON E.ID_CTI_FCP = T.ID_CTI"
                       " WHERE E.ID_ESTOQUE = ?")
            .arg(uf);
    // The values must follow the order of the placeholders: the product first, then the sharing
    // rate, added together with its clause below.
    QVariantList valores{InteiroCampo(linha, QStringLiteral("ID_ESTOQUE"))};
    if (!ctiPart.isEmpty()) {
        sql += QStringLiteral(" AND E.ID_CTI_PART = ?");
        valores << ctiPart;
    }
    Query q(conexao);
    shared::PreparaConsulta(q, sql, valores);
    q.open();
    if (q.eof())
        return;
    // A row with a null rate counts as 0. The rate is rounded to the price decimals of the
    // context, 2 unless the caller sets another number.
    const double taxa = q.field(0).isNull() ? 0.0 : q.field(0).asCurrency().toDouble();
    DefineCampo(linha, QStringLiteral("POR_FCP_UF_DEST"),
                QVariant::fromValue(Currency::fromDouble(shared::ArredondaCasas(ctx.casasDecPreco, taxa))));
}

// The column list depends on which states are known, so results are read by position. With "SP"
// for both states the columns are 0 BASE_ICMS, 1 BASE_ICMSFE, 2 BC_UF_SP, 3 UF_SP and 4 CST_SP.
// With an unknown customer state just the first two are asked for. The left joins keep a rate
// class that has no base or CST row; its columns then come back null.
TTaxaEstadoLinha LeTaxaUF(platform::db::Connection &conexao, const QString &idCti, const QString &ufEmitente,
                          const QString &ufCliente, const QString &ufCST)
{
    // the state's column names come from the fixed list of states
    const QString uf = UFColuna(ufCliente);
    // The CST column depends on the customer's state too. Whenever it is present, the two state
    // columns stand before it, and the index below relies on this.
    const QString ufCst = uf.isEmpty() ? QString() : UFColuna(ufCST);
    QString colunas = QStringLiteral("T.BASE_ICMS, T.BASE_ICMSFE");
    if (!uf.isEmpty())
        colunas += QStringLiteral(", B.BC_UF_%1, T.UF_%1").arg(uf);
    if (!ufCst.isEmpty())
        colunas += QStringLiteral(", C.CST_%1").arg(ufCst);
    Query q(conexao);
    shared::PreparaConsulta(
        q,
        QStringLiteral("SELECT %1 FROM TB_TAXA_UF T LEFT JOIN TB_TAXA_UF_BC B ON B.ID_CTI = T.ID_CTI"
                       " LEFT JOIN TB_TAXA_UF_BC_ST S ON S.ID_CTI = T.ID_CTI"
                       " LEFT JOIN TB_TAXA_UF_CST C ON C.ID_CTI = T.ID_CTI WHERE T.ID_CTI = ?")
            .arg(colunas),
        {idCti});
    q.open();
    TTaxaEstadoLinha r;
    // No row leaves `encontrada` false, which tells the caller to keep the values already on the
    // line.
    if (q.eof())
        return r;
    r.encontrada = true;
    shared::TCalcBase calc;
    calc.base = Numero(q, 0);
    calc.baseFe = Numero(q, 1);
    calc.ufEmitente = ufEmitente;
    calc.ufDestino = ufCliente;
    // The index moves on in the order in which the columns were added above; a new column must be
    // added at the same place in both.
    int i = 2;
    if (!uf.isEmpty()) {
        calc.bcIcmsUF = Numero(q, i++);
        r.aliquota = Numero(q, i++);
    }
    // A null CST leaves `cst` empty, and the caller then keeps the indicator's CST.
    if (!ufCst.isEmpty() && !q.field(i).isNull())
        r.cst = q.field(i).asString().trimmed();
    r.baseCalculada = shared::DefineBaseCalculo(calc).baseCalculada;
    return r;
}

void AplicaIndicadorTributacao(platform::db::Connection &conexao, ClientDataSet &linha,
                               const QVariantMap &ind, const TContextoTributacao &ctx)
{
    EmEdicao(linha);
    DefineCampo(linha, QStringLiteral("ID_TRIBUTACAO"), ind.value(QStringLiteral("ID_TRIBUTACAO")));
    DefineCampo(linha, QStringLiteral("ID_MOTIVO_DESO"), ind.value(QStringLiteral("ID_MOTIVO_DESO")));
    if (!ctx.transferenciaSaida && !ctx.cfopMostrado.isEmpty()) {
        // The first digit of the shown CFOP is kept and the rest comes from the indicator. With
        // "6102" shown and "5405" in CFOP_NF the candidate is "6405". It replaces the CFOP only if
        // the editor's list contains it.
        const QString candidato = ctx.cfopMostrado.left(1) + Texto(ind, "CFOP_NF").mid(1);
        if (ctx.cfopsPermitidos.contains(candidato))
            DefineCampo(linha, QStringLiteral("CFOP"), candidato);
    }
    AtribuiFCPUFDestino(conexao, linha, ctx, Texto(ind, "ID_CTI_FCP"));
    DefineCampo(linha, QStringLiteral("MVA"), ind.value(QStringLiteral("MVA")));
    // The contributor's class is the default. A buyer who is not a contributor gets the other
    // class only when the parameter TAXA_CFE_NFVENDA is "1", but takes the CFE codes either way.
    DefineCampo(linha, QStringLiteral("ID_CTI"), ind.value(QStringLiteral("ID_CTI_CONTRIB")));
    if (ctx.naoContribuinte) {
        if (shared::LeParametro(conexao, QStringLiteral("TAXA_CFE_NFVENDA")) == QLatin1String("1"))
            DefineCampo(linha, QStringLiteral("ID_CTI"), ind.value(QStringLiteral("ID_CTI_N_CONTRIB")));
        DefineCampo(linha, QStringLiteral("CSOSN"), ind.value(QStringLiteral("CSOSN_CFE")));
        DefineCampo(linha, QStringLiteral("CST"), ind.value(QStringLiteral("CST_CFE")));
    } else {
        DefineCampo(linha, QStringLiteral("CSOSN"), ind.value(QStringLiteral("CSOSN_NFE")));
        DefineCampo(linha, QStringLiteral("CST"), ind.value(QStringLiteral("CST_NFE")));
    }

    // The state's rate, base and CST of the line's rate class.
    const TTaxaEstadoLinha taxa = LeTaxaUF(conexao, TextoCampo(linha, QStringLiteral("ID_CTI")),
                                           ctx.ufEmitente, ctx.ufCliente, ctx.ufCliente);
    // The class was read back from the line, so ID_CTI has to be final by now. A state CST found
    // here replaces the one written above. POR_ICMS is skipped for an unknown state, since
    // `aliquota` was never read then.
    if (taxa.encontrada) {
        if (!UFColuna(ctx.ufCliente).isEmpty() && ctx.produtoNaoEhServico)
            DefineCampo(linha, QStringLiteral("POR_ICMS"), taxa.aliquota);
        if (!taxa.cst.isEmpty())
            DefineCampo(linha, QStringLiteral("CST"), taxa.cst);
        DefineCampo(linha, QStringLiteral("POR_BC_ICMS"), taxa.baseCalculada);
    }
    // A rate of zero or less does not overwrite the destination rate already on the line.
    if (ComoMoeda(ind.value(QStringLiteral("ALIQ_INTERNA"))) > Currency())
        DefineCampo(linha, QStringLiteral("ALIQ_ST_DEST"), ind.value(QStringLiteral("ALIQ_INTERNA")));
    // Each pair is the line's field, then the indicator's column; the names differ in places, as
    // with POR_IPI and IPI. One benefit code fills both COD_BENEF and COD_BENEF_CFE.
    static const char *const copias[][2] = {{"CST_IPI", "CST_IPI"},
                                            {"POR_IPI", "IPI"},
                                            {"CENQ", "CENQ"},
                                            {"CST_PIS", "CST_PIS"},
                                            {"POR_PIS", "PIS"},
                                            {"CST_COFINS", "CST_COFINS"},
                                            {"POR_COFINS", "COFINS"},
                                            {"COD_BENEF", "COD_BENEFICIO_NFE"},
                                            {"COD_BENEF_CFE", "COD_BENEFICIO_NFE"}};
    for (const auto &c : copias)
        DefineCampo(linha, QString::fromLatin1(c[0]), ind.value(QString::fromLatin1(c[1])));
}

TResultadoSTCompra AplicaSTUltimaCompra(platform::db::Connection &conexao, ClientDataSet &linha,
                                        const QString &cstMostrado, const QString &csosnMostrado)
{
    // The first CST character is skipped: "060" and "160" both give "60" and pass. A bare "60"
    // gives "0" and does not. A CSOSN of "500" is enough by itself.
    if (cstMostrado.mid(1, 2) != QLatin1String("60") && csosnMostrado != QLatin1String("500")) {
        shared::CaixaMensagem(QString::fromUtf8(shared::kMsgSTSoCST60),
                              QStringLiteral("Morvane Software e Sistemas"),
                              platform::MbOk | platform::MbIconInformation);
        return TResultadoSTCompra::CSTNaoPermite;
    }
    shared::TST st;
    st.ID_IDENTIFICADOR = InteiroCampo(linha, QStringLiteral("ID_IDENTIFICADOR"));
    st.QTD_ITEM = MoedaCampo(linha, QStringLiteral("QTD_ITEM"));
    // The product and quantity have to be set before UltimaST runs. A database error returns
    // before the line enters edit state, so its fields stay as they were.
    try {
        st.UltimaST(conexao);
    } catch (const platform::db::DbError &) {
        shared::MostraMensagem(QString::fromUtf8(shared::kMsgSTFalhou), MessageKind::Information);
        return TResultadoSTCompra::FalhaConsulta;
    }
    // Without a purchase entry the user is told, but the method goes on: the three fields are
    // still written with what `st` holds, and the result is SemNotaEntrada.
    if (st.B_RESULT)
        shared::MostraMensagem(QString::fromUtf8(shared::kMsgSTSemCompra), MessageKind::Information);
    EmEdicao(linha);
    DefineCampo(linha, QStringLiteral("VLR_BC_ICMS_ST_DG"), QVariant::fromValue(st.VLR_BC_ICMS_ST_DG));
    DefineCampo(linha, QStringLiteral("VLR_ICMS_ST_DG"), QVariant::fromValue(st.VLR_ICMS_ST_DG));
    DefineCampo(linha, QStringLiteral("ALIQ_ST_DEST"), QVariant::fromValue(st.ALIQ_ST_DEST));
    return st.B_RESULT ? TResultadoSTCompra::SemNotaEntrada : TResultadoSTCompra::Aplicado;
}

} // namespace tavil::backoffice::items
