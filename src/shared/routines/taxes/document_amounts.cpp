/*
 * Does the money arithmetic of the invoices directly on their client datasets: header fields are
 * read, items are walked and rewritten, and totals are summed from them. The small field helpers
 * tolerate absent fields, so the same routines serve datasets with different columns. Amounts
 * travel as Currency with four decimals and pass through double only for proportions and
 * percentages, after which they are rounded again. The decimal settings must be loaded before
 * amounts are spread, ModuloAtual selects the sale-only rules, and HaItensForaFatura is a side
 * result of the last totalling.
 */
#include "shared/routines/taxes/document_amounts.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/discount_gate.h"
#include "shared/routines/taxes/rateio_centavos.h"
#include "shared/routines/taxes/tax_code_rules.h"
#include "shared/routines/text/numbers.h"

namespace tavil::shared {

int CasasDecimaisPreco = 2;
int CasasDecimaisQtde = 3;
bool HaItensForaFatura = false;

void LeCasasDecimais(platform::db::Connection &conexao)
{
    DefineCasasDecimais(LeParametro(conexao, QStringLiteral("CASAS_DEC_PRECO")),
                        LeParametro(conexao, QStringLiteral("CASAS_DEC_QTDE")));
}

void DefineCasasDecimais(const QString &preco, const QString &quantidade)
{
    // The default replaces only text that is not a number. A number outside the usable range is
    // stored as it is, and casas() limits it at the point of use.
    CasasDecimaisPreco = platform::StrToIntDef(preco.trimmed(), 2);
    CasasDecimaisQtde = platform::StrToIntDef(quantidade.trimmed(), 3);
}

using platform::Currency;
using platform::MessageKind;
using platform::RoundingMode;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;

namespace {

// Limits a configured number of decimals to 0..4, four being what Currency can hold: -1 becomes 0
// and 6 becomes 4.
int casas(int n)
{
    return n < 0 ? 0 : (n > 4 ? 4 : n);
}

// A field's amount, 0 when the dataset has no such field.
Currency valor(const ClientDataSet &ds, const QString &campo)
{
    const auto *f = ds.findField(campo);
    return f ? f->asCurrency() : Currency();
}

// Empty for an absent field, so a comparison with a flag such as "S" or "D" is simply false.
QString texto(const ClientDataSet &ds, const QString &campo)
{
    const auto *f = ds.findField(campo);
    return f ? f->asString() : QString();
}

// Does nothing when the field is absent. The dataset must already be in an editing state, which is
// what editaSePreciso is called for first.
void grava(ClientDataSet &ds, const QString &campo, Currency v)
{
    if (auto *f = ds.findField(campo))
        f->setAsCurrency(v);
}

// Only a browsing dataset is switched to editing; one that is already being edited or inserted
// keeps its state and pending values.
void editaSePreciso(ClientDataSet &ds)
{
    if (ds.state() == DataSetState::Browse)
        ds.edit();
}

// Brings a double back to four decimals with halves going away from zero, so equal positive and
// negative amounts round alike.
Currency doDouble(double v)
{
    return Currency::fromDouble(v, RoundingMode::HalfAwayFromZero);
}

// Percentages of the question: two decimals with ",".
QString percentual(double p)
{
    // Anything that would print as zero is passed as exactly 0, so a tiny negative rest does not
    // print with a minus sign.
    return platform::FormatFloat(QStringLiteral("0.00"), std::fabs(p) < 0.005 ? 0.0 : p);
}

// Walks the items, then returns to the item that was current.
template <typename F> void percorre(ClientDataSet &itens, F &&f)
{
    // Record numbers start at 1, so a position that is not positive means there is no item to go
    // back to. The callback may edit and post the current item but must not move the cursor, which
    // drives the loop.
    const int atual = itens.recNo();
    for (itens.first(); !itens.eof(); itens.next())
        f();
    if (atual > 0)
        itens.setRecNo(atual);
}

} // namespace

// Works in two passes: the first gives each item its rounded share and sums the shares, the second
// spreads the cents by which that sum misses the header amount. It leaves the cursor where the
// last pass ended, unlike the routines that use percorre.
void RateiaValorNosItens(ClientDataSet &cabecalho, ClientDataSet &itens, const QString &campoCabecalho,
                         const QString &campoItem, const QString &rotulo)
{
    if (itens.isEmpty())
        return;
    const Currency montante = valor(cabecalho, campoCabecalho);
    const Currency base =
        valor(cabecalho, QStringLiteral("VLR_TOTPROD")) + valor(cabecalho, QStringLiteral("VLR_TOTSERV"));
    const bool desconto = campoItem == QLatin1String("VLR_DESC");
    // This limit applies to the header discount alone; freight and similar amounts may exceed the
    // products. The header is cleared and the items are left untouched.
    if (campoCabecalho == QLatin1String("VLR_DESC") && montante > Currency() && montante > base) {
        MostraMensagem(QStringLiteral("Valor de ") + rotulo +
                           QStringLiteral(" maior que o total dos produtos."),
                       MessageKind::Information);
        // The header is posted only if it was browsing before. If the user was already editing it,
        // the edit stays open with the cleared amount.
        const bool navegando = cabecalho.state() == DataSetState::Browse;
        editaSePreciso(cabecalho);
        grava(cabecalho, campoCabecalho, Currency());
        if (navegando)
            cabecalho.post();
        return;
    }

    const int dp = casas(CasasDecimaisPreco);
    const int dq = casas(CasasDecimaisQtde);
    Currency soma;
    for (itens.first(); !itens.eof(); itens.next()) {
        editaSePreciso(itens);
        Currency quantidade = valor(itens, QStringLiteral("QTD_ITEM"));
        // A quantity of zero, or an absent field, counts as one, so the item still has a weight in
        // the proportion.
        if (quantidade == Currency())
            quantidade = Currency(1);
        quantidade = quantidade.rounded(dq);
        const Currency unitario = valor(itens, QStringLiteral("VLR_UNIT"));
        Currency bruto = unitario.multiplied(quantidade, RoundingMode::HalfAwayFromZero).rounded(dp);
        // Discounts are shared on the gross amount at the price's own decimals, other amounts on
        // the gross rounded to cents.
        if (!desconto)
            bruto = bruto.rounded(2);
        if (base != Currency()) {
            // With 10.00 to spread over three items of 10.00 (base 30.00), each one gets 3.33 and
            // the sum is 9.99; the missing cent is left to the second pass.
            grava(itens, campoItem,
                  doDouble(ArredondaCasas(2, montante.toDouble() * bruto.toDouble() / base.toDouble())));
            // Reads VLR_DESC after the share was written, because when the discount is what is
            // being spread the total must already contain the new value.
            Currency total = (unitario.multiplied(quantidade, RoundingMode::HalfAwayFromZero) -
                              valor(itens, QStringLiteral("VLR_DESC")))
                                 .rounded(dp);
            if (!desconto)
                total = total.rounded(2);
            grava(itens, QStringLiteral("VLR_TOTAL"), total);
        } else {
            grava(itens, campoItem, Currency());
        }
        // Adds what the field now holds rather than the computed share, so the comparison below is
        // made with the stored amounts.
        soma += valor(itens, campoItem);
        itens.post();
    }
    if (soma == montante)
        return;
    // Without a products and services total there is no proportion to share by, so the last item
    // takes the whole amount.
    if (base == Currency()) {
        itens.last();
        editaSePreciso(itens);
        grava(itens, campoItem, montante);
        itens.post();
        return;
    }

    // The shares in cents, corrected by the one cents walk; a discount's total moves the opposite cent.
    std::vector<std::int64_t> partes;
    // The raw value counts ten-thousandths, so dividing by 100 gives cents: 3.33 is raw 33300 and
    // becomes 333.
    for (itens.first(); !itens.eof(); itens.next())
        partes.push_back(valor(itens, campoItem).raw() / 100);
    const std::vector<std::int64_t> antes = partes;
    // The second argument is the surplus in cents: 9.99 shared out of 10.00 passes -1, and 10.01
    // would pass 1.
    AcertaCentavos(partes, (soma - montante).raw() / 100);
    for (std::size_t k = 0; k < partes.size(); ++k) {
        const std::int64_t diferenca = partes[k] - antes[k];
        if (diferenca == 0)
            continue;
        // Position k in the vector is record k + 1, which holds only while the item order is the
        // same as in the walk that filled the vector.
        itens.setRecNo(int(k) + 1);
        editaSePreciso(itens);
        grava(itens, campoItem, valor(itens, campoItem) + Currency::fromRaw(diferenca * 100));
        // One cent more discount is one cent less total. Other spread amounts are not part of
        // VLR_TOTAL, so their correction leaves it alone.
        if (desconto)
            grava(itens, QStringLiteral("VLR_TOTAL"),
                  valor(itens, QStringLiteral("VLR_TOTAL")) - Currency::fromRaw(diferenca * 100));
        itens.post();
    }
}

// In a sale, an item whose original amount is above its present total counts with the original:
// original 100.00 and total 90.00 add 100.00. Other items, and every item outside NFVENDA, add
// VLR_TOTPROD.
Currency TotalProdutosOriginal(ClientDataSet &itens)
{
    Currency total;
    const bool venda = ModuloAtual == QLatin1String("NFVENDA");
    percorre(itens, [&] {
        const Currency original = valor(itens, QStringLiteral("VLR_TOTPROD_ORIGINAL"));
        if (venda && original > Currency() && original > valor(itens, QStringLiteral("VLR_TOTAL")))
            total += original;
        else
            total += valor(itens, QStringLiteral("VLR_TOTPROD"));
    });
    return total;
}

// The steps run in a fixed order: work out the percentage, ask the user, pass the discount gate,
// then rewrite the items. Nothing is written before the last step, so a refusal or an abort leaves
// the invoice as it was.
void AplicaPercentualTotalProdutos(ClientDataSet &cabecalho, ClientDataSet &itens, const QString &digitado)
{
    const Currency atual = valor(cabecalho, QStringLiteral("VLR_TOTPROD"));
    if (atual == Currency() || digitado.isEmpty())
        return;
    const QString limpo = digitado.trimmed();
    const Currency novo = platform::StrToCurrDef(limpo, Currency());
    if (novo == atual)
        return;
    // A sign makes the number a percentage, otherwise it is the wanted total. With 200.00 at
    // present, "-10" means -10%, while "190" means (190 / 200 - 1) * 100 = -5%.
    const bool comSinal = limpo.startsWith(QLatin1Char('+')) || limpo.startsWith(QLatin1Char('-'));
    const double p = comSinal ? novo.toDouble() : (novo.toDouble() / atual.toDouble() - 1.0) * 100.0;
    // Unsigned text that is not a number was read as 0, which gives -100% and stops here too.
    if (p < -99.0) {
        MostraMensagem(QStringLiteral("Valor máximo de desconto: 99%"), MessageKind::Information);
        throw platform::dataset::Abort();
    }
    const bool venda = ModuloAtual == QLatin1String("NFVENDA");
    const Currency base = venda ? TotalProdutosOriginal(itens) : atual;

    // Earlier reductions as percentages of the original total: `d` from the header discount, `a`
    // from products totals lowered before. With an original of 200.00, a present total of 190.00
    // and a header discount of 10.00, both are 5.
    double d = 0;
    double a = 0;
    if (venda && p < 0 && base != Currency()) {
        const Currency descontoCabecalho = valor(cabecalho, QStringLiteral("VLR_DESC"));
        if (descontoCabecalho > Currency())
            d = descontoCabecalho.toDouble() * 100.0 / base.toDouble();
        a = (base - atual).toDouble() * 100.0 / base.toDouble();
    }
    QString pergunta =
        QStringLiteral("Confirma um ") + (p > 0 ? QStringLiteral("acréscimo") : QStringLiteral("desconto")) +
        QStringLiteral(" de ") + percentual(std::fabs(p)) + QStringLiteral("%") + QStringLiteral("?");
    const double acumulado = d + a + std::fabs(p);
    // The breakdown appears only when something was granted before this change; the small
    // tolerance keeps floating-point residue from counting as an earlier discount.
    if (venda && acumulado - std::fabs(p) > 1e-9) {
        pergunta += QStringLiteral("\r\n\r\nDesconto total acumulado: ") + percentual(acumulado) +
                    QStringLiteral("%");
        if (d > 0)
            pergunta += QStringLiteral("\r\nDesconto: ") + percentual(d) + QStringLiteral("%");
        if (a > 0)
            pergunta += QStringLiteral("\r\nTotal Produtos (concedido anteriormente): ") + percentual(a) +
                        QStringLiteral("%");
        pergunta +=
            QStringLiteral("\r\nTotal Produtos (atual): ") + percentual(std::fabs(p)) + QStringLiteral("%");
    }
    if (CaixaMensagem(pergunta, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return;

    // The gate judges the whole reduction, not just this step. With an original of 200.00, a
    // present total of 190.00, a header discount of 10.00 and "-10" typed, the new total is 171.00
    // and the discount tested is 10 + 29 = 39.00, or 19.5%.
    if (venda && p < 0) {
        const Currency novoTotal = comSinal ? doDouble(atual.toDouble() * (100.0 + p) / 100.0) : novo;
        const Currency descontoTotal = valor(cabecalho, QStringLiteral("VLR_DESC")) + (base - novoTotal);
        if (!AutorizaDescontoGerente(descontoTotal, base))
            throw platform::dataset::Abort();
    }

    percorre(itens, [&] {
        editaSePreciso(itens);
        const Currency total = valor(itens, QStringLiteral("VLR_TOTAL"));
        // The percentage is taken on the amount before the item's discount, since that discount
        // stays fixed. Total 90.00 with discount 10.00 at -10% falls by 10.00 to 80.00, matching
        // products of 100.00 lowered to 90.00 less the same 10.00.
        grava(itens, QStringLiteral("VLR_TOTAL"),
              total + doDouble((total + valor(itens, QStringLiteral("VLR_DESC"))).toDouble() * p / 100.0));
        const Currency produtos = valor(itens, QStringLiteral("VLR_TOTPROD"));
        const Currency novoProdutos =
            doDouble(ArredondaCasas(2, produtos.toDouble() + produtos.toDouble() * p / 100.0));
        grava(itens, QStringLiteral("VLR_TOTPROD"), novoProdutos);
        const Currency servicos = valor(itens, QStringLiteral("VLR_TOTSERV"));
        grava(itens, QStringLiteral("VLR_TOTSERV"), servicos + doDouble(servicos.toDouble() * p / 100.0));
        const Currency unitario = valor(itens, QStringLiteral("VLR_UNIT"));
        // The unit price keeps four decimals while the products amount above is rounded to cents,
        // so quantity times price may differ slightly from it.
        grava(itens, QStringLiteral("VLR_UNIT"),
              doDouble(ArredondaCasas(4, unitario.toDouble() * (1.0 + p / 100.0))));
        // An increase lifts the original amount with it. A reduction leaves it alone, which is how
        // TotalProdutosOriginal can later tell what was conceded.
        if (venda && p > 0 && valor(itens, QStringLiteral("VLR_TOTPROD_ORIGINAL")) < novoProdutos)
            grava(itens, QStringLiteral("VLR_TOTPROD_ORIGINAL"), novoProdutos);
        itens.post();
    });
}

bool SubtraiDesoneracaoDoTotal(const QString &subtraiIcmsDeson, const QString &parametroSubtrair)
{
    // Any filled text other than "N" counts as yes, and so does an empty parameter when the header
    // is blank. The comparison is case-sensitive.
    const QString campo = subtraiIcmsDeson.trimmed();
    if (!campo.isEmpty())
        return campo != QLatin1String("N");
    return parametroSubtrair.trimmed() != QLatin1String("N");
}

TotaisNFVenda CalculaTotaisNFVenda(ClientDataSet &itens, bool subtraiDesoneracao)
{
    TotaisNFVenda totais;
    HaItensForaFatura = false;
    const QString campoCst =
        itens.findField(QStringLiteral("CST_ICMS")) ? QStringLiteral("CST_ICMS") : QStringLiteral("CST");
    int simples = -1; // read once, when an item needs it
    percorre(itens, [&] {
        if (texto(itens, QStringLiteral("STATUSGRAVACAO")) == QLatin1String("D"))
            return;
        const Currency acessorias =
            valor(itens, QStringLiteral("VLR_FRETE")) + valor(itens, QStringLiteral("VLR_SEGURO")) +
            valor(itens, QStringLiteral("VLR_DESPESA")) + valor(itens, QStringLiteral("VLR_FCP_ST"));
        // An item outside the bill still adds its freight, insurance, expenses and FCP-ST to the
        // total, but nothing to products or relief.
        if (texto(itens, QStringLiteral("INCLUIR_FATURA")) != QLatin1String("S")) {
            totais.total += acessorias;
            HaItensForaFatura = true;
            return;
        }
        // Both levels must agree: the invoice has to subtract the relief, and the item must not
        // say "N". A blank item follows the invoice.
        const Currency desoneracao =
            subtraiDesoneracao && texto(itens, QStringLiteral("SUBTRAI_ICMS_DESON")) != QLatin1String("N")
                ? valor(itens, QStringLiteral("VLR_ICM_DESO"))
                : Currency();
        // The first character of the CST is the origin of the goods, so "060" and "160" both give
        // "60", the code for ICMS already collected earlier by substitution. Such items add no ST
        // and subtract no relief.
        bool semSt = texto(itens, campoCst).mid(1, 2) == QLatin1String("60");
        // CSOSN 500 is the counterpart under Simples Nacional and counts only when the issuer is
        // in that regime.
        if (!semSt && texto(itens, QStringLiteral("CSOSN")) == QLatin1String("500")) {
            if (simples < 0)
                simples = EmitenteSimplesNacional() ? 1 : 0;
            semSt = simples == 1;
        }
        const Currency item = valor(itens, QStringLiteral("VLR_TOTAL"));
        Currency soma = totais.total + item + valor(itens, QStringLiteral("VLR_IPI")) + acessorias;
        if (!semSt)
            soma = soma + valor(itens, QStringLiteral("VLR_ICMS_ST")) - desoneracao;
        // The running total is rounded at each billed item, which can give a different cent from
        // rounding once after the walk.
        totais.total = soma.rounded(2);
        totais.produtos += item;
        totais.desoneracao += desoneracao;
    });
    return totais;
}

// Any module name other than NFVENDA is read as a purchase.
Currency TotalDocumento(int id, const QString &modulo)
{
    auto query = NovaQuery();
    const QString sql = modulo == QLatin1String("NFVENDA")
                            ? QStringLiteral("select TOTALNF from SP_TOTAL_NFV(:ID)")
                            : QStringLiteral("select TOTALNF from SP_TOTAL_NFC(:ID, 0)");
    if (!AbreConsulta(*query, sql, true,
                      [id](platform::db::Query &q) { q.param(QStringLiteral("ID")).setInteger(id); }) ||
        query->eof())
        return Currency();
    return query->field(QStringLiteral("TOTALNF")).asCurrency();
}

// The caller's variable is already zero when the message appears; the return value tells the
// caller that it changed.
bool ZeraDescontoPromocao(Currency &desconto, bool emPromocao)
{
    if (!emPromocao || desconto <= Currency())
        return false;
    desconto = Currency();
    MostraMensagem(QStringLiteral("Produto em Promoção!\rNão é permitido o desconto sobre o item."),
                   MessageKind::Information);
    return true;
}

Currency PrecoPelaMargem(bool informa, const QString &rotulo, Currency custo, Currency margem)
{
    if (custo <= Currency() || margem <= Currency())
        return Currency();
    // Cost 80.00 with margin 25 gives 80 + 80 * 25 / 100 = 100.00. Multiplying before dividing
    // keeps the decimals that a divided margin would lose.
    const Currency preco = custo + custo.multiplied(margem).divided(Currency(100));
    if (informa)
        MostraMensagem(QStringLiteral("O preço de ") + rotulo +
                           QStringLiteral(" será alterado automaticamente para ") + QStringLiteral("R$") +
                           QStringLiteral(" ") + FormataPreco(preco),
                       MessageKind::Information);
    return preco;
}

// The inverse of PrecoPelaMargem: cost 80.00 and price 100.00 give 25. A price below cost gives a
// negative margin, so 60.00 on the same cost gives -25.
Currency MargemPeloPreco(bool informa, Currency custo, Currency preco, Currency margemAtual)
{
    if (custo <= Currency() || preco <= Currency())
        return Currency();
    const Currency margem = preco.multiplied(Currency(100)).divided(custo) - Currency(100);
    if (informa && margem != margemAtual)
        MostraMensagem(QStringLiteral("O percentual de lucro bruto será alterado automaticamente para ") +
                           platform::FormatFloat(QStringLiteral("0.00"), margem) + QStringLiteral("%"),
                       MessageKind::Information);
    return margem;
}

} // namespace tavil::shared
