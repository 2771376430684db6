/*
 * Computes a sale price from a cost and a set of percentages that are taken out of the price
 * itself, not added to the cost. CustoAssistente settles the cost, PadroesAssistente proposes the
 * percentages, CalculaPrecoVenda turns both into a price and ExplicacaoAssistente puts that result
 * into words. AplicaAssistente stores the figures worth keeping and needs the margin
 * PadroesAssistente handed out, to tell whether it was changed. The functions share no state: the
 * caller carries the structures from one to the next.
 */
#include "backoffice/registrations/prices/price_assistant.h"

#include <stdexcept>

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::RoundingMode;
namespace db = platform::db;

namespace {
const Currency kCem = Currency(100);

// Text that is not a number counts as zero, so a badly filled parameter does not stop the
// assistant.
Currency ParametroNumero(db::Connection &conexao, const QString &chave)
{
    return platform::StrToCurrDef(shared::LeParametro(conexao, chave).trimmed(), Currency());
}

QString Moeda(Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}
} // namespace

TCustoAssistente CustoAssistente(db::Connection &conexao, int idEstoque, Currency custo)
{
    TCustoAssistente r;
    // A cost above zero wins without reading the database; zero or a negative one leads to the
    // composition.
    if (custo > Currency()) {
        r.custo = custo;
        r.rotulo1 = QStringLiteral("Valor pago na última compra");
        r.rotulo2 = QStringLiteral("c/ Frete + IPI + outras despesas + ST - Desconto");
        return r;
    }
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao,
                QStringLiteral("select CI.QTD_ITEM, E.PRC_CUSTO from TB_EST_COMPOSICAO C "
                               "join TB_EST_IDENTIFICADOR PI on PI.ID_IDENTIFICADOR = C.ID_IDENTIFICADOR "
                               "join TB_EST_COMP_ITEM CI on CI.ID_COMPOSICAO = C.ID_COMPOSICAO "
                               "join TB_EST_IDENTIFICADOR I on I.ID_IDENTIFICADOR = CI.ID_IDENTIFICADOR "
                               "join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE where PI.ID_ESTOQUE = :ID"),
                &tr);
    q.param(QStringLiteral("ID")).setInteger(idEstoque);
    // Adds quantity times cost over the components: 2 at 3.50 and 1 at 4.00 give 11.00. A product
    // without a composition returns no rows, so the sum stays zero and the exception below is
    // raised.
    Currency soma;
    for (q.open(); !q.eof(); q.next())
        soma += q.field(0).asCurrency() * q.field(1).asCurrency();
    r.custo = soma;
    r.daComposicao = true;
    r.rotulo1 = QStringLiteral("Valor de custo do produto");
    r.rotulo2 = QStringLiteral("considerando a composição");
    if (soma.isZero())
        throw std::runtime_error(
            QStringLiteral("Valor do custo do produto não foi definido.\rInforme o custo de compra "
                           "no cadastro de produtos.\rSe o produto for uma composição, verifique o "
                           "custo da composição")
                .toStdString());
    return r;
}

TEntradasAssistente PadroesAssistente(db::Connection &conexao, int idEstoque, bool simplesNacional,
                                      Currency *margemAnterior)
{
    TEntradasAssistente e;
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    QString idCti;
    {
        db::Query q(
            conexao,
            QStringLiteral("select POR_COMISSAO, ID_CTI, MARGEM_PV from TB_ESTOQUE where ID_ESTOQUE = :ID"),
            &tr);
        q.param(QStringLiteral("ID")).setInteger(idEstoque);
        q.open();
        if (!q.eof()) {
            // Only a null commission falls back to the highest one of TB_FUNC_COMISSAO; a stored 0
            // is kept as the product's own. The max() query returns one row even for an empty
            // table, hence no eof test.
            if (q.field(0).isNull()) {
                db::Query c(conexao, QStringLiteral("select max(POR_COMISSAO) from TB_FUNC_COMISSAO"), &tr);
                c.open();
                e.comissao = c.field(0).asCurrency();
            } else {
                e.comissao = q.field(0).asCurrency();
            }
            idCti = q.field(1).asString();
            e.lucroDesejado = q.field(2).asCurrency();
        }
    }
    // The caller keeps this value and passes it to AplicaAssistente, which writes the margin only
    // when it differs. A null pointer is accepted by callers that do not need it.
    if (margemAnterior)
        *margemAnterior = e.lucroDesejado;

    // The effective ICMS rate: the emitter's state rate of the row times the row's base.
    const QString sqlTaxa = QStringLiteral(
        "select T.TAXA * coalesce(X.BASE_ICMS, 100) / 100 from TB_TAXA_UF X "
        "cross join SP_UF_EMITENTE U cross join SP_RETORNA_TAXA_UF(X.ID_CTI, U.UF) T where X.ID_CTI = :CTI");
    // Set only when a rate was really read, so that a rate of 0 is not mistaken for a missing one.
    bool achou = false;
    if (!idCti.isEmpty()) {
        db::Query q(conexao, sqlTaxa, &tr);
        q.param(QStringLiteral("CTI")).setString(idCti);
        q.open();
        if (!q.eof() && !q.field(0).isNull()) {
            e.icmsSaida = q.field(0).asCurrency() / kCem;
            achou = true;
        }
    }
    // Reached when the product has no ID_CTI, when that code has no row, or when its rate is null.
    // The rate then comes from the codes SP_RETORNA_CTI gives for 5102 and 6102, null rates left
    // out.
    if (!achou) {
        db::Query q(
            conexao,
            QStringLiteral("select T.TAXA * coalesce(X.BASE_ICMS, 100) / 100 from SP_UF_EMITENTE U "
                           "cross join (select ID_CTI from SP_RETORNA_CTI('5102') union "
                           "select ID_CTI from SP_RETORNA_CTI('6102')) C "
                           "join TB_TAXA_UF X on X.ID_CTI = C.ID_CTI "
                           "cross join SP_RETORNA_TAXA_UF(X.ID_CTI, U.UF) T where T.TAXA is not null"),
            &tr);
        q.open();
        if (!q.eof())
            e.icmsSaida = q.field(0).asCurrency() / kCem;
    }
    // Takes the rate of the product's latest purchase; undated purchases come last and the higher
    // item id breaks a tie. Without simplesNacional icmsEntrada stays zero, and CalculaPrecoVenda
    // then deducts no credit.
    if (simplesNacional) {
        db::Query q(conexao,
                    QStringLiteral(
                        "select first 1 I.ALIQ_ICMS from TB_NFC_ITEM I "
                        "join TB_NFCOMPRA N on N.ID_NFCOMPRA = I.ID_NFCOMPRA "
                        "join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                        "where EI.ID_ESTOQUE = :ID order by N.DT_ENTRADA desc nulls last, I.ID_NFCITEM desc"),
                    &tr);
        q.param(QStringLiteral("ID")).setInteger(idEstoque);
        q.open();
        if (!q.eof())
            e.icmsEntrada = q.field(0).asCurrency();
    }
    // The reading transaction ends here because the two parameters below are read through the
    // connection alone.
    tr.commit();
    e.custoOperacional = ParametroNumero(conexao, QStringLiteral("CUSTO_OPERACIONAL_PERCENTUAL"));
    e.outrosImpostos = ParametroNumero(conexao, QStringLiteral("OUTROS_IMPOSTOS_PERCENTUAL"));
    return e;
}

// Divides the cost, less the ICMS credit, by the part of the price that the percentages leave
// over. Cost 100 with 18, 10, 2, 5 and 15 percent gives a CTV of 50 and an MKD of 0.5; an entry
// ICMS of 12 gives a credit of 12, so the price is 88 / 0.5 = 176.
TResultadoAssistente CalculaPrecoVenda(Currency custo, const TEntradasAssistente &e)
{
    TResultadoAssistente r;
    r.ctv = e.icmsSaida + e.custoOperacional + e.outrosImpostos + e.comissao + e.lucroDesejado;
    // Keeps the divisor below above zero: at exactly 100 it would be a division by zero, and
    // beyond that the price would turn negative.
    if (r.ctv >= kCem)
        throw std::runtime_error(
            QStringLiteral("A soma do Custo Total da Venda não pode exceder 100% do custo do preço de venda.")
                .toStdString());
    r.creditoIcms = (custo * e.icmsEntrada / kCem).rounded(2, RoundingMode::HalfEven);
    r.mkd = (kCem - r.ctv) / kCem;
    r.precoVenda = (custo - r.creditoIcms) / r.mkd;
    const Currency percentuais[5] = {e.icmsSaida, e.custoOperacional, e.outrosImpostos, e.comissao,
                                     e.lucroDesejado};
    // The amount of each percentage within the price, not within the cost: 18% of 176 is 31.68.
    for (int i = 0; i < 5; ++i)
        r.parcelas[size_t(i)] = percentuais[i] * r.precoVenda / kCem;
    // Gain of the price over the full cost, without the credit: 176 on 100 is 76%. A cost of zero
    // has no such ratio, so the field keeps its initial value.
    if (custo > Currency())
        r.lucroBruto = (r.precoVenda / custo - Currency(1)) * kCem;
    return r;
}

void AplicaAssistente(db::Connection &conexao, int idEstoque, const TEntradasAssistente &e,
                      Currency margemAnterior)
{
    // Parameters and margin are written through the same transaction and become final together at
    // the commit.
    db::Transaction tr(conexao);
    shared::GravaParametroTransacao(conexao, tr, QStringLiteral("CUSTO_OPERACIONAL_PERCENTUAL"),
                                    platform::CurrToStr(e.custoOperacional), QString());
    shared::GravaParametroTransacao(conexao, tr, QStringLiteral("OUTROS_IMPOSTOS_PERCENTUAL"),
                                    platform::CurrToStr(e.outrosImpostos), QString());
    if (e.lucroDesejado != margemAnterior) {
        // The desired profit is the priced product's own figure, in single-company use as well.
        db::Query q(conexao,
                    QStringLiteral("update TB_ESTOQUE set MARGEM_PV = :MARGEM where ID_ESTOQUE = :ID"), &tr);
        q.param(QStringLiteral("MARGEM")).setCurrency(e.lucroDesejado);
        q.param(QStringLiteral("ID")).setInteger(idEstoque);
        q.execute();
    }
    tr.commit();
}

// Recomputes nothing, so `r` must be the result of CalculaPrecoVenda for this same cost and these
// same inputs; otherwise the steps shown would not lead to the price shown.
QStringList ExplicacaoAssistente(Currency custo, const TEntradasAssistente &e, const TResultadoAssistente &r)
{
    const QString ctv = platform::FormatFloat(QStringLiteral("#,#0.00"), r.ctv);
    const QString mkd = platform::FormatFloat(QStringLiteral("#,#0.0000"), r.mkd);
    const QString custoTxt = platform::FormatFloat(QStringLiteral("R$ #,#0.00"), custo);
    // Same order as the formula line names the percentages, since the values carry no label of
    // their own.
    const Currency p[5] = {e.icmsSaida, e.custoOperacional, e.outrosImpostos, e.comissao, e.lucroDesejado};
    QString linha5 = QStringLiteral("CTV = ");
    for (int i = 0; i < 5; ++i)
        linha5 += platform::CurrToStr(p[i]) + (i < 4 ? QStringLiteral("% + ") : QStringLiteral("% "));
    return {QStringLiteral("Preço de Custo: ") + custoTxt,
            QString(),
            QStringLiteral(
                "Custo Total da Venda (CTV) = % ICMS Saída + % Custo Operacional + % Outros Impostos + "
                "% Comissão  + % Lucro."),
            QString(),
            linha5,
            QStringLiteral("CTV = ") + ctv + QStringLiteral("%"),
            QString(),
            QStringLiteral("Markup Divisor(MKD) = (Preço Venda - CTV) / 100"),
            QStringLiteral("MKD = (100% - ") + ctv + QStringLiteral("%) / 100"),
            QStringLiteral("MKD = ") + mkd,
            QString(),
            QStringLiteral("Preço de Venda (PV) = (Custo Compra - ICMS Entrada) / MKD"),
            QStringLiteral("PV = (") + custoTxt + QStringLiteral(" - R$ ") + Moeda(r.creditoIcms) +
                QStringLiteral(") / ") + mkd,
            QStringLiteral("PV = R$ ") + Moeda(r.precoVenda)};
}

} // namespace tavil::backoffice
