// The closing's step that completes what a payment still lacks before the recording: the customer of a
// term sale, of a cash-back payment and of change taken as store credit, and the instalments of the forms
// settled in instalments.
#include <QDate>

#include "platform/dataset/client_dataset.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;

namespace {

const QString kPix = QStringLiteral("Pagamento Instantâneo (PIX)");

struct Somas
{
    Currency prazo, deposito, transferencia, fidelidade, creditoLoja, cashback;
};

Somas somaPorTipo(const std::vector<TPagamentoAberto> &pagamentos)
{
    Somas s;
    for (const TPagamentoAberto &p : pagamentos) {
        const Currency v = p.valor;
        const int forma = p.idForma;
        const QString nfce = p.codigoFiscal.trimmed();
        const QString descricao = p.descricao;
        if (forma == 5)
            s.prazo += v;
        if (nfce == QLatin1String("16"))
            s.deposito += v;
        if (nfce == QLatin1String("18"))
            s.transferencia += v;
        if (descricao == QStringLiteral("Fidelidade, Créd. Virtual"))
            s.fidelidade += v;
        if (descricao == QStringLiteral("Crédito Loja"))
            s.creditoLoja += v;
        if (descricao == QLatin1String("Cashback"))
            s.cashback += v;
    }
    return s;
}

} // namespace

bool TSequenciaFechamento::exigeCliente(const QString &finalidade)
{
    return verificaCliente(QStringLiteral("Para ") + finalidade +
                           QStringLiteral(" é necessário informar um cliente cadastrado no sistema."));
}

bool TSequenciaFechamento::lancaParcelas(const QString &descricao, TParcelasAbertas &parcelas, Currency valor,
                                         int idControle)
{
    if (!janelas) {
        shared::MostraMensagem(QStringLiteral("Ainda não disponível nesta versão"), MessageKind::Information);
        foca(TFocoFechamento::Pagamentos);
        return false;
    }
    return janelas->LancaParcelamento(descricao, parcelas, valor, idControle);
}

bool TSequenciaFechamento::completaPagamentos()
{
    auto &g = m_pag.gravacao();
    std::vector<TPagamentoAberto> &p = m_pag.Pagamentos();
    TParcelasVendaAberta &listas = g.Aberta.parcelas;
    const Somas s = somaPorTipo(p);
    const auto cliente = [&g] { return g.Aberta.cliente.idCliente; };
    // Term sale: pre-dated cheques make one instalment of the term due today; otherwise a customer who may
    // buy on term, and its instalments.
    if (g.TemFormaPagamento(5)) {
        if (!g.Aberta.cheques.empty()) {
            listas.prazo.clear();
            TGravacaoVenda::Add_Parcela(listas.prazo, QStringLiteral("1"),
                                        shared::financeiro::DataServidor(g.Connection()), s.prazo, 0, 0, 0);
        } else {
            if (!exigeCliente(QStringLiteral("vendas a prazo")))
                return false;
            if (g.Aberta.cliente.deRisco()) {
                shared::MostraMensagem(QStringLiteral("Forma de Pagamento Prazo não permitida para esse Cliente."),
                                       MessageKind::Information);
                foca(TFocoFechamento::Pagamentos);
                return false;
            }
            if (listas.prazo.empty() && !lancaParcelas(QStringLiteral("Prazo"), listas.prazo, s.prazo, 0))
                return false;
        }
    }
    // Cash-back: a customer whose balance covers the payment.
    if (g.TemFormaPagamentoDescricao(QStringLiteral("Cashback"))) {
        if (!exigeCliente(QStringLiteral("usar o Cashback")))
            return false;
        if (!shared::TCashbackCliGravacao::Validar_Cashback(cliente(), 0, shared::TCashbackCliGravacao::GetSaldoCliente_Vazio(),
                                                            s.cashback, Currency(), false))
            return false;
    }
    // Change taken as store credit.
    if (valorTrocoComoCredito > Currency() && cliente() < 1) {
        if (!verificaCliente(
                QStringLiteral("Para atribuir crédito ao cliente é necessário informar um cliente "
                               "cadastrado."),
                false))
            return false;
    }
    // The forms settled in instalments, when their instalments were not given yet.
    const struct
    {
        bool tem;
        const char *descricao;
        TParcelasAbertas &parcelas;
        Currency valor;
    } formas[] = {{g.TemFormaPagamentoID_NFCe(QStringLiteral("16")), "Depósito Bancário",
                   listas.depositoBancario, s.deposito},
                  {g.TemFormaPagamentoID_NFCe(QStringLiteral("18")), "Transf. bancária, Carteira Digital",
                   listas.transferenciaCarteira, s.transferencia},
                  {g.TemFormaPagamentoDescricao(QStringLiteral("Fidelidade, Créd. Virtual")),
                   "Fidelidade, Créd. Virtual", listas.fidelidadeCredito, s.fidelidade},
                  {g.TemFormaPagamentoDescricao(QStringLiteral("Crédito Loja")), "Crédito Loja",
                   listas.creditoLoja, s.creditoLoja}};
    for (const auto &f : formas)
        if (f.tem && f.parcelas.empty() &&
            !lancaParcelas(QString::fromUtf8(f.descricao), f.parcelas, f.valor, 0))
            return false;
    // Each PIX row (but a terminal's) with its own instalment, found by its control number.
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].codigoFiscal.trimmed() != QLatin1String("17"))
            continue;
        if (p[i].descricao == kPix && p[i].CartaoLido().formaEnvio == 1)
            continue;
        // The bank connection's PIX gets its instalment when its order is paid.
        if (p[i].descricao == QStringLiteral("Conexão Itaú (PIX)"))
            continue;
        const int controle = p[i].idControle;
        if (!TemParcelaDoControle(listas.pix, controle) &&
            !lancaParcelas(kPix, listas.pix, p[i].valor, controle))
            return false;
    }
    return true;
}

} // namespace tavil::pos::fechamento
