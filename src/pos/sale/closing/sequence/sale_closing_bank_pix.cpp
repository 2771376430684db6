// The bank connection's PIX of the closing: each "Conexão Itaú (PIX)" row's order placed and stored before
// the recording (kept when the sale is given up), its window, the PIX instalment of a paid order or the
// cancellation of an unpaid one; then, in the recording's commit, the order linked to the sale and its
// receivable settled.
#include <algorithm>
#include <optional>
#include <stdexcept>

#include <QDate>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/payments/pix/itau_orders.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/le_venda.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;

namespace {

const QString kPixBanco = QStringLiteral("Conexão Itaú (PIX)");

struct TPlanoPixBanco
{
    int idParcela = 0, idPortador = 0, idConta = 0;
};

// The instalment plan of the bank connection's PIX on an active bank account.
TPlanoPixBanco planoPixBanco(platform::db::Connection &c)
{
    Query q(c, QStringLiteral("select first 1 P.ID_PARCELA, P.ID_PORTADOR, P.ID_CONTA from TB_PARCELAMENTO P "
                              "join TB_BANCO_CTA B on B.ID_CONTA = P.ID_CONTA and B.STATUS = 'A' "
                              "where P.DESCRICAO = :D"));
    q.param(QStringLiteral("D")).setString(QStringLiteral("Conexão Itaú(PIX)"));
    q.open();
    TPlanoPixBanco p;
    if (!q.eof()) {
        p.idParcela = int(q.field(0).asInteger());
        p.idPortador = int(q.field(1).asInteger());
        p.idConta = int(q.field(2).asInteger());
    }
    return p;
}

} // namespace

bool TSequenciaFechamento::pixConexaoItau()
{
    auto &g = m_pag.gravacao();
    std::vector<TPagamentoAberto> &p = m_pag.Pagamentos();
    auto &c = g.Connection();
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].descricao != kPixBanco || p[i].pagamentoBancoFeito == 1)
            continue;
        if (!janelas) {
            shared::MostraMensagem(QStringLiteral("Ainda não disponível nesta versão"),
                                   platform::MessageKind::Information);
            return false;
        }
        shared::pix::TAPI().AtualizaTokenItau(c);
        QString orderId = p[i].pedidoPixBanco.trimmed();
        if (orderId.isEmpty()) {
            shared::pix::TPIXRet pedido;
            if (!pix::CriaPedidoItau(c, p[i].valor, pedido)) {
                foca(TFocoFechamento::BotaoOk);
                return false;
            }
            orderId = pedido.order_id;
            p[i].pedidoPixBanco = orderId;
        }
        Currency valor;
        QString qr;
        pix::LePedidoItau(c, orderId, valor, qr);
        const bool pago = janelas->PagaPixBanco(orderId, valor, qr);
        aguarde(QStringLiteral("Finalizando..."));
        TPagamentoAberto &linha = p[i];
        if (pago) {
            int controle = linha.idControle;
            linha.pagamentoBancoFeito = 1;
            if (controle <= 0) {
                controle = ++m_pag.idControle;
                linha.idControle = controle;
            }
            m_pag.AvisaAlteracao();
            const TPlanoPixBanco plano = planoPixBanco(c);
            TGravacaoVenda::Add_Parcela(g.Aberta.parcelas.pix, QStringLiteral("1"), QDate::currentDate(),
                                        linha.valor, plano.idParcela, plano.idPortador, plano.idConta,
                                        controle);
            aguarde(QString());
            continue;
        }
        pix::CancelaPedidoItau(c, orderId, QStringLiteral("Erro ao Cancelar Registro. \rErro: "));
        linha.pedidoPixBanco.clear();
        linha.pagamentoBancoFeito = 0;
        m_pag.AvisaAlteracao();
        aguarde(QString());
        foca(TFocoFechamento::BotaoOk);
        return false;
    }
    return true;
}

// In the recording's transaction: each paid order linked to the sale, and the receivable its PIX
// instalment made (the sale's open receivable of the row's value) settled in full on CTA_CAIXA.
void TSequenciaFechamento::liquidaPixConexaoItau(const TDados_NF &venda)
{
    auto &g = m_pag.gravacao();
    platform::db::Transaction &t = g.TransactionGravacao();
    auto &c = g.Connection();
    std::optional<TPlanoPixBanco> plano; // read at the first paid order
    for (const TPagamentoAberto &p : m_pag.Pagamentos()) {
        const QString orderId = p.pedidoPixBanco.trimmed();
        if (p.descricao != kPixBanco || orderId.isEmpty())
            continue;
        Query u(c, QStringLiteral("update TB_PEDIDO_CONEXAO_ITAU set ID_NFCE = :ID where ORDER_ID = :ORDER_ID"), &t);
        u.param(QStringLiteral("ID")).setInteger(venda.id_NFVenda);
        u.param(QStringLiteral("ORDER_ID")).setString(orderId);
        u.execute();
        // The instalment's receivable is the one of the bank plan's bearer and account: a term instalment or
        // another PIX of the same value on the same sale is left alone.
        if (!plano)
            plano = planoPixBanco(c);
        const std::vector<TParcelaVendaPdv> parcelas =
            LeVenda(t, venda.id_NFVenda).value_or(TDadosVendaPdv()).parcelas;
        const auto aberta = std::find_if(parcelas.cbegin(), parcelas.cend(), [&](const TParcelaVendaPdv &r) {
            return !r.recebida && r.valor == p.valor && r.idPortador == std::max(1, plano->idPortador) &&
                   r.idContaBancaria == std::max(0, plano->idConta);
        });
        if (aberta == parcelas.cend())
            continue;
        const int conta = aberta->id;
        const Currency valor = aberta->valor;
        bool ok = false;
        const int caixa = shared::LeParametro(c, QStringLiteral("CTA_CAIXA")).trimmed().toInt(&ok);
        if (shared::LancaBaixaContaReceber(t, conta, shared::financeiro::DataServidor(c),
                                           shared::financeiro::HoraServidor(c), valor, Currency(), Currency(),
                                           Currency(), ok ? caixa : 0, Currency(), QStringLiteral("T"), QString(), 0,
                                           0) == shared::kBaixaTituloFalhou)
            throw std::runtime_error(shared::UltimoErroFinanceiro().toStdString());
    }
}

} // namespace tavil::pos::fechamento
