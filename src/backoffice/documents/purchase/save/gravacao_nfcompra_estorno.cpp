/*
 * Compares the stored payables and payment records with those the window would produce, and takes
 * the stored ones back when asked to. The comparison writes nothing to the database, but it moves
 * the cursor of the instalment list. The reversal works only from database rows and
 * cabecalhoGravado, so the stored header must have been read before and the new payables must not
 * have been written yet. A step that is refused leaves by TFalhaEtapaCompra.
 */
#include "backoffice/documents/purchase/save/gravacao_nfcompra_impl.h"

#include <algorithm>
#include <tuple>

#include "shared/routines/db/audit.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/desfaz_pagamento.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivable_codes.h"

// The money of an altered purchase: whether what would be written differs from what the database holds,
// and the reversal of the old payables (their purchase movements, each payment taken back in the daily
// movement and in its bank account, the payables deleted) before they are written again.
namespace tavil::backoffice::purchase_save {

using namespace campos;

namespace {

// One payable as compared: due date, amount, bank account, bearer.
using TParcelaComparada = std::tuple<QDate, qint64, int, int>;
// One payment record: form code, plan, amount.
using TPagamentoComparado = std::tuple<int, int, qint64>;

// Whole cents, so that amounts compare and sort exactly. The raw value counts ten-thousandths:
// 12.345 rounds to 12.35, raw 123500, and gives 1235.
qint64 centavos(Currency v)
{
    return qint64(v.rounded(2, platform::RoundingMode::HalfAwayFromZero).raw() / 100);
}

} // namespace

// Answers whether the money has to be rewritten, going from the cheapest test to the queries:
// header fields, then payables, then payment records. It returns at the first difference. A false
// answer leaves the stored payables, with any payments made on them, as they are.
bool TGravacaoNFCompra::Impl::financeiroMudou(const std::vector<TPagamentoCompra> &pagamentos)
{
    Connection &c = t.connection();
    const auto &ctx = g.m_contexto;
    // Another supplier, payment form or plan is enough, even if dates and amounts stay the same.
    if (inteiro(cab, "ID_FORNEC") != cabecalhoGravado.fornecedor ||
        inteiro(cab, "ID_FMAPGTO") != cabecalhoGravado.fmapgto || inteiro(cab, "ID_PARCELA") != cabecalhoGravado.parcela)
        return true;

    std::vector<TParcelaComparada> gravadas, novas;
    int planoGravado = 0;
    {
        Query q(c,
                QStringLiteral("select CP.DT_VENCTO, CP.VLR_CTAPAG, coalesce(CP.ID_CONTA, 0), coalesce(CP.ID_PORTADOR, 1), "
                               "coalesce(CP.ID_CTAPLA_ORIGEM, 0) from TB_NFC_CTAPAG NCP join TB_CONTA_PAGAR CP on "
                               "CP.ID_CTAPAG = NCP.ID_CTAPAG where NCP.ID_NFCOMPRA = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        for (q.open(); !q.eof(); q.next()) {
            // A null or zero bearer is read as 1, because gravaFinanceiro stores 1 in that case;
            // otherwise such an instalment would look changed at each save.
            gravadas.emplace_back(q.field(0).asDate(), centavos(q.field(1).asCurrency()), int(q.field(2).asInteger()),
                                  std::max(1, int(q.field(3).asInteger())));
            planoGravado = int(q.field(4).asInteger());
        }
    }
    // If the purchase is to write no money, novas stays empty, and any stored payable then counts
    // as a difference. Instalments of zero or less are left out, as they are when payables are
    // written.
    if (escreveFinanceiro()) {
        auto &parcelas = ctx.utilizacaoFormaPagamento == QLatin1String("M") ? g.m_dados.cdsPagarTotal()
                                                                             : g.m_dados.CDSCONTA_PAGAR();
        for (parcelas.first(); !parcelas.eof(); parcelas.next())
            if (moeda(parcelas, "VLR_CTAPAG") > Currency())
                novas.emplace_back(data(parcelas, "DT_VENCTO"), centavos(moeda(parcelas, "VLR_CTAPAG")),
                                   inteiro(parcelas, "ID_CONTA"), std::max(1, inteiro(parcelas, "ID_PORTADOR")));
        parcelas.first();
        // The account plan is compared only if a payable is stored. With none, planoGravado is
        // still 0 and says nothing; the lists decide.
        if (!gravadas.empty() && planoGravado != ctx.idPlanoContas)
            return true;
    }
    // Sorting makes the order of rows irrelevant while repeats still count: two instalments of
    // 50.00 on one date differ from a single one of 50.00, and also from one of 100.00.
    std::sort(gravadas.begin(), gravadas.end());
    std::sort(novas.begin(), novas.end());
    if (gravadas != novas)
        return true;

    std::vector<TPagamentoComparado> registrados, aRegistrar;
    {
        Query q(c,
                QStringLiteral("select coalesce(ID_FMANFCE, 0), coalesce(ID_PARCELA, 0), VLR_PAGTO from "
                               "TB_NFCOMPRA_FMAPAGTO where ID_NFCOMPRA = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        for (q.open(); !q.eof(); q.next())
            registrados.emplace_back(int(q.field(0).asInteger()), int(q.field(1).asInteger()),
                                     centavos(q.field(2).isNull() ? Currency() : q.field(2).asCurrency()));
    }
    // Payment records are written only together with payables, so without any payable the expected
    // list is empty.
    if (!novas.empty())
        for (const auto &p : pagamentos)
            aRegistrar.emplace_back(p.idFmanfce, p.idParcela, centavos(p.valor));
    std::sort(registrados.begin(), registrados.end());
    std::sort(aRegistrar.begin(), aRegistrar.end());
    return registrados != aRegistrar;
}

// Undoes the stored money in a fixed order: payment records, the purchase's movements, the payment
// of each payable, and last the payables. The movements and payables are found through
// TB_NFC_CTAPAG, so those links have to exist until the end.
void TGravacaoNFCompra::Impl::desfazFinanceiro()
{
    Connection &c = t.connection();
    const auto &ctx = g.m_contexto;
    // The links let go of their payment record first, since the next statement deletes the records
    // they name.
    executa(QStringLiteral("update TB_NFC_CTAPAG set ID_NUMPAG = null where ID_NFCOMPRA = :ID"), {{"ID", id}},
            QStringLiteral("Erro ao excluir pagamento."));
    executa(QStringLiteral("delete from TB_NFCOMPRA_FMAPAGTO where ID_NFCOMPRA = :ID"), {{"ID", id}},
            QStringLiteral("Erro ao excluir Forma de pagamento."));
    const std::vector<int> antigas =
        ids(QStringLiteral("select NCP.ID_CTAPAG from TB_NFC_CTAPAG NCP join TB_CONTA_PAGAR CP on CP.ID_CTAPAG = "
                           "NCP.ID_CTAPAG where NCP.ID_NFCOMPRA = :ID order by CP.DT_VENCTO, CP.ID_CTAPAG"),
            {{"ID", id}});
    // A purchase without payables has no movement or payment to reverse; its payment records are
    // already gone at this point.
    if (antigas.empty())
        return;
    const auto estorna = [&](int movimento) {
        if (!shared::EstornaMovimentoDiario(c, movimento, &t))
            throw TFalhaEtapaCompra{QString(), QStringLiteral("Erro ao extornar Movimento diário.")};
    };

    // The purchase's two movements (shared by all its payables).
    const std::vector<int> movimentos =
        ids(QStringLiteral("select distinct M.ID_MOVTO from TB_CTAPAG_MOVTO M join TB_NFC_CTAPAG N on N.ID_CTAPAG = "
                           "M.ID_CTAPAG where N.ID_NFCOMPRA = :ID"),
            {{"ID", id}});
    // The movements are read as distinct because each one is linked to every payable. Three
    // payables with two movements give six link rows but two reversals; without the distinct, each
    // movement would be reversed three times.
    for (const int m : movimentos)
        estorna(m);
    // The audit names the purchase by its stored number, series and model, the ones the reversed
    // movements were written under, and is made only if a movement was reversed.
    if (!movimentos.empty() &&
        !shared::GravaAuditoria(c,
                                QStringLiteral("Estorno NFCompra %1/%2/%3 - alteração no valor das parcelas.")
                                    .arg(cabecalhoGravado.numero)
                                    .arg(cabecalhoGravado.serie.trimmed(), cabecalhoGravado.modelo.trimmed()),
                                ctx.versaoPrograma, 11, qint16(ctx.idFuncionario), &t))
        throw TFalhaEtapaCompra{QString(), QStringLiteral("Falha ao gravar a auditoria do estorno.")};

    // Each payment is undone by the payment's undo: the money back the way it left (or the supplier's
    // credit, the cheques passed on back in the cash), its own movements counter-posted.
    for (const int conta : antigas) {
        QString documento;
        int fornecedor = 0;
        {
            Query q(c,
                    QStringLiteral(
                        "select DOCUMENTO, coalesce(ID_FORNEC, 0) from TB_CONTA_PAGAR where ID_CTAPAG = :ID"),
                    &t);
            q.param(QStringLiteral("ID")).setInteger(conta);
            q.open();
            if (!q.eof()) {
                documento = q.field(0).asString().trimmed();
                fornecedor = int(q.field(1).asInteger());
            }
        }
        // A refused cheque arrives as an exception and the other refusals as a return value; both
        // are turned into the failure the save understands, with the reason kept.
        try {
            // The payment back on its account is named by the payable's document and the purchase's code.
            const QString historico =
                QStringLiteral("Estorno Pagto. Doc. %1 NF %2")
                    .arg(documento, shared::MontaDocumentoConta(
                                        cabecalhoGravado.numero, cabecalhoGravado.modelo.trimmed(),
                                        cabecalhoGravado.serie.trimmed(), QStringLiteral("NFCOMPRA")));
            // Only Recusado stops the save; any other answer goes on to the next payable. All
            // payments are undone before the first payable is deleted in the loop below.
            if (shared::DesfazPagamento(t, conta, fornecedor, documento, nullptr, nullptr, historico) ==
                shared::TEstornoPagamento::Recusado)
                throw TFalhaEtapaCompra{QString(), shared::UltimoErroFinanceiro()};
        } catch (const shared::ERecusaCheque &recusa) {
            throw TFalhaEtapaCompra{QString(), recusa.mensagem};
        }
    }
    // The payables go with their links and payments.
    for (const int conta : antigas)
        if (!shared::RemoveContaPagar(c, conta, &t))
            throw TFalhaEtapaCompra{QStringLiteral("Não foi possível excluir a conta a pagar."),
                                    QStringLiteral("Não foi possível excluir a conta a pagar.")};
}

} // namespace tavil::backoffice::purchase_save
