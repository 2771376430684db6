/*
 * Writes the money of a purchase: payment records, one payable for each positive instalment, the
 * immediate settlement of what is paid at sight or as a down payment, and two daily movements for
 * the total. gravaFinanceiro drives it; for an alteration it first asks financeiroMudou and then
 * undoes the old money. escreveFinanceiro is the common gate, used both here and in that
 * comparison, so the two agree on whether there is money to write. The keys written gather in
 * contasPagar and their sum in totalContasPagar, from which the closing movements are made.
 */
#include "backoffice/documents/purchase/save/gravacao_nfcompra_impl.h"

#include <map>

#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/payment_forms.h"
#include "shared/routines/finance/postings.h"

namespace tavil::backoffice::purchase_save {

using namespace campos;

namespace {

// The payment code of the purchase's payment record, by the header's payment form.
int codigoFormaPagamento(int idFmapgto)
{
    // Forms 2 and 5 share a code, and a form not listed here, including a missing one read as 0,
    // falls to 10.
    switch (idFmapgto) {
    case 2:
    case 5:
        return 1;
    case 3:
        return 5;
    case 4:
        return 3;
    case 6:
        return 2;
    default:
        return 10;
    }
}

} // namespace

// Gives the short text of a payment form. With a form key and a filled payment list, the text
// comes from the matching row; otherwise from the name passed in. The search moves the cursor of
// cdsPagamentos and leaves it on the first row, so this must not be called from within a loop over
// that list.
QString DescricaoFormaPagamentoPagar(TDadosNFCompra &dados, const QString &formaPagamento, int idFmanfce)
{
    auto &pagamentos = dados.cdsPagamentos();
    if (idFmanfce > 0 && pagamentos.active() && !pagamentos.isEmpty()) {
        QString r;
        for (pagamentos.first(); !pagamentos.eof(); pagamentos.next())
            if (inteiro(pagamentos, "ID_FMANFCE") == idFmanfce) {
                // The text is taken while the cursor stands on the match. If no row matches, the
                // answer is empty and the name passed in is not used instead.
                r = shared::DescricaoCurtaFormaPagamento(pagamentos, QStringLiteral("DESC_FORMAPAGAMENTO"));
                break;
            }
        pagamentos.first();
        return r;
    }
    return shared::AbreviaFormaPagamento(shared::CodigoFormaPagamentoNFCe(formaPagamento.trimmed()), QString());
}

// True when the nature and plan allow payables and at least one instalment is above zero. It
// rewinds the instalment list on the way out, so it must not be called while that list is being
// walked.
bool TGravacaoNFCompra::Impl::escreveFinanceiro()
{
    const auto &ctx = g.m_contexto;
    // A nature that generates no payables writes no money, nor does the plan "Nenhum".
    if (ctx.gfrNatureza != QLatin1String("F") || ctx.idParcela == 1)
        return false;
    // With the setting "M" the instalments of all payments are in one list; otherwise the purchase
    // has a single list of its own. gravaFinanceiro and financeiroMudou make the same choice and
    // have to stay in step with it.
    auto &parcelas = ctx.utilizacaoFormaPagamento == QLatin1String("M") ? g.m_dados.cdsPagarTotal()
                                                                         : g.m_dados.CDSCONTA_PAGAR();
    if (!parcelas.active())
        return false;
    for (parcelas.first(); !parcelas.eof(); parcelas.next())
        if (moeda(parcelas, "VLR_CTAPAG") > Currency()) {
            parcelas.first();
            return true;
        }
    parcelas.first();
    return false;
}

// Builds the payment records without storing them, so that the same list serves the comparison of
// an alteration and the writing. With several forms the key is the window's ID_NUMPAG; with a
// single form it is 0, the key gravaFinanceiro later looks up for its payables.
std::vector<TPagamentoCompra> TGravacaoNFCompra::Impl::pagamentosAGravar()
{
    const auto &ctx = g.m_contexto;
    std::vector<TPagamentoCompra> r;
    if (ctx.utilizacaoFormaPagamento == QLatin1String("M")) {
        auto &pagamentos = g.m_dados.cdsPagamentos();
        for (pagamentos.first(); !pagamentos.eof(); pagamentos.next())
            r.push_back({inteiro(pagamentos, "ID_NUMPAG"), inteiro(pagamentos, "ID_FMANFCE"),
                         inteiro(pagamentos, "ID_PARCELA"), moeda(pagamentos, "VLR_PAGTO")});
        pagamentos.first();
    } else if (ctx.nParcelasPlano == 0) {
        // A plan with no instalments is recorded with fixed codes for form and plan, whatever the
        // header says, and with the whole total of the purchase.
        r.push_back({0, 1, 2, moeda(cab, "VLR_TOTAL")});
    } else {
        r.push_back({0, codigoFormaPagamento(inteiro(cab, "ID_FMAPGTO")), inteiro(cab, "ID_PARCELA"),
                     moeda(cab, "VLR_TOTAL")});
    }
    return r;
}

// Writes the money in the order its keys require: payment records first, because each payable
// names one, then the payables with their settlements, then the movements, which need the final
// sum and all payable keys.
void TGravacaoNFCompra::Impl::gravaFinanceiro()
{
    const auto &ctx = g.m_contexto;
    Connection &c = t.connection();
    // A return writes no money (and an altered one keeps what it had).
    if (devolucao)
        return;
    const std::vector<TPagamentoCompra> pagamentos = pagamentosAGravar();
    // An alteration rewrites the money only when it changed: the old payables are undone first.
    if (!nova) {
        if (!financeiroMudou(pagamentos))
            return;
        desfazFinanceiro();
    }
    // This test comes after the undoing on purpose: an altered purchase that no longer generates
    // payables loses the old ones and gets none in return.
    if (!escreveFinanceiro())
        return;
    const bool multiplas = ctx.utilizacaoFormaPagamento == QLatin1String("M");
    auto &parcelas = multiplas ? g.m_dados.cdsPagarTotal() : g.m_dados.CDSCONTA_PAGAR();
    const int numero = inteiro(cab, "NF_NUMERO");
    const QString serie = texto(cab, "NF_SERIE");
    const QString modelo = texto(cab, "NF_MODELO");
    const QString historico = HistoricoCompra(numero, serie, modelo);
    // Cuts the ten characters of the prefix to leave only the purchase's code, which relies on
    // HistoricoCompra beginning with exactly that text.
    const QString codigoCompra = historico.mid(QStringLiteral("Compra NF ").size());
    const int fornecedor = inteiro(cab, "ID_FORNEC");
    const QDate emissao = data(cab, "DT_EMISSAO");
    // Date and time come from the server and are read once, so the settlements and movements of
    // one save carry the same moment.
    const QDate hoje = shared::financeiro::DataServidor(t);
    const QString hora = shared::financeiro::HoraServidor(t);
    const int contaCaixa = shared::financeiro::ContaDoParametro(t, QStringLiteral("CTA_CAIXA"));
    const int contaPagar = shared::financeiro::ContaDoParametro(t, QStringLiteral("CTA_CTAS_PAGAR"));
    const QString nomeFornecedor =
        le(QStringLiteral("select NOME from TB_FORNECEDOR where ID_FORNEC = :F"), {{"F", fornecedor}}).toString();

    // The payment records: one for a single form, one per payment with several (their numbers new keys).
    const bool aVistaUnica = ctx.nParcelasPlano == 0;
    std::map<int, int> numerosPagamento; // the payment's key in the window -> the stored one
    for (const auto &p : pagamentos) {
        const int n = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_NFCOMPRA_FMAPAGTO_ID"), 1);
        executa(QStringLiteral("insert into TB_NFCOMPRA_FMAPAGTO (ID_NUMPAG, ID_NFCOMPRA, ID_FMANFCE, ID_PARCELA, "
                               "VLR_PAGTO) values (:N, :ID, :F, :P, :V)"),
                {{"N", n}, {"ID", id}, {"F", p.idFmanfce}, {"P", p.idParcela}, {"V", QVariant::fromValue(p.valor)}},
                QStringLiteral("Erro ao gravar forma de pagamento."));
        // Payables refer to their payment by the window's key, which is exchanged here for the key
        // just generated.
        numerosPagamento[p.chave] = n;
    }

    // The payable's history: the short text of its payment form, "Ref. NF " and the purchase's code.
    const auto formaDaParcela = [&] {
        return DescricaoFormaPagamentoPagar(g.m_dados, ctx.textoFormaPagamento,
                                            multiplas ? inteiro(parcelas, "ID_FMANFCE") : 0);
    };
    int n = 0;
    for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
        const Currency valor = moeda(parcelas, "VLR_CTAPAG");
        // An instalment of 0 or less writes no payable and is linked to nothing.
        if (valor <= Currency())
            continue;
        // Only instalments that are written are counted, so the document numbers have no gaps:
        // amounts of 100, 0 and 50 become payables 1 and 2.
        ++n;
        const QString documento = DocumentoParcelaCompra(numero, n);
        int portador = inteiro(parcelas, "ID_PORTADOR");
        if (portador < 1)
            portador = 1;
        const int contaBanco = inteiro(parcelas, "ID_CONTA");
        const QDate vencimento = data(parcelas, "DT_VENCTO");
        const int numPag = numerosPagamento[multiplas ? inteiro(parcelas, "ID_NUMPAG") : 0];
        // With several forms each row tells by its own N_PARCELAS whether it is at sight; with a
        // single form the plan decides for all rows.
        const bool aVista = multiplas ? inteiro(parcelas, "N_PARCELAS") == 0 : aVistaUnica;
        const int idConta = shared::GravaContaPagar(
            t, fornecedor, portador, ctx.idPlanoContas, documento,
            formaDaParcela() + QStringLiteral("Ref. NF ") + codigoCompra, QStringLiteral("N"), emissao,
            vencimento, valor, id, QString::number(numPag), contaBanco);
        if (idConta == 0)
            throw TFalhaEtapaCompra{aVista ? QStringLiteral("Não foi possível gravar a conta à pagar.")
                                           : QStringLiteral("Não foi possível gravar a conta a pagar"),
                                    QStringLiteral("Erro ao gravar contas a pagar.")};
        contasPagar.push_back(idConta);
        totalContasPagar += valor;
        // A down payment (the first payable of a plan with one) due on the issue date, or a payment at sight:
        // settled at once, with one payment form or several.
        const bool entrada = ctx.planoComEntrada && n == 1 && vencimento == emissao;
        // Other instalments stay open. On a plan with a down payment, the first payable due on the
        // issue date is settled and a second one due a month later is only recorded.
        if (!(entrada || aVista))
            continue;
        const int planoBanco =
            contaBanco >= 1 ? shared::ContaPlanoDaContaBancaria(t, QString::number(contaBanco)) : 0;
        // The settlement names the bank account's chart entry when paid from a bank (also a down payment), so
        // that an alteration's reversal gives the money back to that account.
        if (shared::LancaBaixaContaPagar(t, idConta, hoje, hora, valor, Currency(), Currency(), Currency(),
                                         planoBanco, QStringLiteral("T"), true) != shared::kBaixaFeita)
            throw TFalhaEtapaCompra{shared::UltimoErroFinanceiro(), shared::UltimoErroFinanceiro()};
        // Without a bank account the money leaves the cash account through the daily movement;
        // with one, it is posted in that bank account instead.
        if (contaBanco < 1) {
            if (shared::LancaMovimentoDiario(c, contaCaixa, platform::TDateTime::fromDate(hoje), hora,
                                             QStringLiteral("Pagto. Compra NF ") + codigoCompra + QStringLiteral(" - ") +
                                                 nomeFornecedor,
                                             QStringLiteral("C"), valor, -1, QString(), QString(), QString(), &t) == 0)
                throw TFalhaEtapaCompra{QString(), QStringLiteral("Erro ao gravar movimento diário.")};
        } else if (!shared::LancaMovimentoBancario(
                       t, contaBanco, planoBanco, contaPagar,
                       QStringLiteral("Pag. ") + formaDaParcela() + QStringLiteral("Compra NF ") +
                           codigoCompra + QStringLiteral("-") + nomeFornecedor,
                       QStringLiteral("D"), QStringLiteral("P"), Currency() - valor, hoje)) {
            // The bank posting above gets the amount negated, so a payment of 150.00 enters the
            // account as -150.00.
            throw TFalhaEtapaCompra{QString(), shared::UltimoErroFinanceiro()};
        }
    }
    parcelas.first();
    if (contasPagar.empty())
        return;

    // The two purchase movements, each linked to every payable written, for the sum of those payables.
    const auto movimento = [&](int conta, const QString &tipo, const QString &mensagem, const QString &erro) {
        // Both movements carry the sum of the payables written, not the header's total. Payables
        // of 100 and 50 give two movements of 150, and four link rows in all.
        const int mov = shared::LancaMovimentoDiario(c, conta, platform::TDateTime::fromDate(hoje), hora, historico, tipo,
                                                     totalContasPagar, -1, QString(), QString(), QString(), &t);
        if (mov == 0)
            throw TFalhaEtapaCompra{mensagem, erro};
        // Inside this loop conta is a payable and hides the account passed to the lambda. These
        // links are what desfazFinanceiro follows to find the movements to reverse.
        for (const int conta : contasPagar)
            executa(QStringLiteral("insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (:C, :M)"),
                    {{"C", conta}, {"M", mov}},
                    QStringLiteral("Erro na gravação da tabela TB_CTAPAG_MOVTO."));
    };
    // The pair balances: the payables account is credited and the purchase's account plan debited
    // with the same sum.
    movimento(contaPagar, QStringLiteral("C"),
              QStringLiteral("O sistema não gravou o lançamento no movimento diário"),
              QStringLiteral("Erro ao gravar lançamento no movimento diário."));
    movimento(ctx.idPlanoContas, QStringLiteral("D"),
              QStringLiteral("O sistema não gravou o lançamento no movimento diário (2)"),
              QStringLiteral("O sistema não gravou o lançamento no movimento diário (2)"));
}

} // namespace tavil::backoffice::purchase_save
