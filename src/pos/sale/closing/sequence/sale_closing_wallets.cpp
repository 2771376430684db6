// The payments a service takes before the recording: the Mercado Pago row, the wallet order of ShiPay and
// the change-to-wallet charge with its polling.
#include "pos/sale/closing/sequence/sale_closing_wallets.h"

#include <chrono>

#include <QDateTime>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/grava_operacao_qr_venda.h"
#include "pos/sale_data/grava_troco_carteira_venda.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::MessageKind;

namespace {

const QString kNaoDisponivel = QStringLiteral("Ainda não disponível nesta versão");

// The first payment row of the form; null when there is none.
TPagamentoAberto *primeiraLinha(TPagamentosFechamento &pag, int forma)
{
    const int i = PagamentoDaForma(pag.Pagamentos(), forma);
    return i < 0 ? nullptr : &pag.Pagamentos()[size_t(i)];
}

// The payment row rewritten to the form the recording expects.
void reescreveLinha(TPagamentosFechamento &pag, TPagamentoAberto &p, int forma, const QString &descricao,
                    const QString &meio = QString())
{
    p.idForma = forma;
    p.descricao = descricao;
    p.id = 0;
    if (!meio.isEmpty())
        p.meio = meio;
    pag.AvisaAlteracao();
}

// A failure inside a service's step: its text unless the window was cancelled ("aborted").
void mostraFalha(const std::exception &e)
{
    const QString texto = QString::fromUtf8(e.what());
    if (!texto.contains(QLatin1String("aborted"), Qt::CaseInsensitive))
        shared::MostraMensagem(shared::MensagemParaUsuario(e), MessageKind::Error);
}

// The pause between two polls: the events go on meanwhile, so the screen keeps painting.
void aguardaSemCongelar(std::chrono::milliseconds pausa)
{
    QEventLoop laco;
    QTimer::singleShot(pausa, &laco, &QEventLoop::quit);
    laco.exec();
}

// Whether the record of a payment taken (found by its key :K) was written already.
bool existeRegistro(platform::db::Transaction &t, const QString &sql, const QString &chave)
{
    platform::db::Query q(t.connection(), sql, &t);
    q.param(QStringLiteral("K")).setString(chave);
    q.open();
    return q.field(0).asInteger() > 0;
}

} // namespace

std::vector<TLinhaShiPay> ListaProdutosShiPay(TGravacaoVenda &g, Currency valorPagamento)
{
    const std::vector<TItemVendaPdv> &itens = g.Aberta.itens.linhas;
    const Currency descontoNota = g.Aberta.cabecalho.desconto;
    const Currency subtotal = g.Aberta.cabecalho.subtotal;
    Currency descontosItens;
    if (descontoNota > Currency())
        for (const TItemVendaPdv &i : itens)
            descontosItens = (descontosItens + i.descontoItem).rounded(2);
    std::vector<TLinhaShiPay> linhas;
    Currency listado, parteDesconto;
    for (const TItemVendaPdv &i : itens) {
        const Currency unitario = i.unitario;
        if (valorPagamento < listado + unitario - parteDesconto) {
            linhas.push_back({0, Currency(1), valorPagamento - listado});
            return linhas;
        }
        if (descontoNota > Currency() && subtotal + descontosItens != Currency())
            parteDesconto = unitario * descontoNota / (subtotal + descontosItens);
        const Currency qtde = i.quantidade;
        const Currency descontoUnitario = qtde != Currency() ? i.descontoItem / qtde : Currency();
        const Currency valor = (unitario - descontoUnitario - parteDesconto).rounded(2);
        linhas.push_back({i.idIdentificador, qtde, valor});
        listado += qtde * valor;
    }
    if (valorPagamento - listado != Currency())
        linhas.push_back({0, Currency(1), valorPagamento - listado});
    return linhas;
}

// Mercado Pago: the QR-code integration (Tipo 2) takes the payment through its window; every kind then
// rewrites the row to the form the recording expects.
bool TSequenciaFechamento::mercadoPago()
{
    if (!primeiraLinha(m_pag, 12))
        return true;
    if (tipoMercadoPago == 2 && !pagamentoQr(12))
        return false;
    reescreveLinha(m_pag, *primeiraLinha(m_pag, 12), 12, QStringLiteral("Mercado Pago"));
    return true;
}

bool TSequenciaFechamento::bancryp()
{
    if (!primeiraLinha(m_pag, 13))
        return true;
    if (!pagamentoQr(13))
        return false;
    reescreveLinha(m_pag, *primeiraLinha(m_pag, 13), 13, QStringLiteral("Bancryp"));
    return true;
}

// The QR window over the first row of the form; a row already paid (its operation id kept) is not charged
// again. The payment's record is written at once in a transaction of its own (the customer has paid, the sale
// may still be given up); the recording gives it the sale.
bool TSequenciaFechamento::pagamentoQr(int forma)
{
    TPagamentoAberto *linha = primeiraLinha(m_pag, forma);
    if (!linha)
        return true;
    if (!linha->qr.idOperacao.trimmed().isEmpty())
        return gravaRegistroQr(forma);
    if (!janelas) {
        shared::MostraMensagem(kNaoDisponivel, MessageKind::Information);
        return false;
    }
    TPagamentoQr pagamento;
    pagamento.valor = linha->valor;
    try {
        if (!(forma == 12 ? janelas->PagaQrMercadoPago(pagamento) : janelas->PagaQrBancryp(pagamento)))
            return false;
        // The row is marked paid first, with what its record keeps: should the record fail below, the next
        // confirmation does not charge the customer again and writes the record from the row.
        TPagamentoAberto &pago = *primeiraLinha(m_pag, forma);
        pago.qr.idOperacao = QString::number(pagamento.idOperacao);
        pago.qr.referencia = forma == 12 ? pagamento.externalRef : pagamento.sequenceId;
        pago.qr.idNumPag = pagamento.idNumPag;
        m_pag.AvisaAlteracao();
    } catch (const std::exception &e) {
        mostraFalha(e);
        return false;
    }
    if (!gravaRegistroQr(forma))
        return false;
    foca(TFocoFechamento::BotaoOk);
    return true;
}

// The record of the paid QR payment of the first row of the form, when it is not written yet.
bool TSequenciaFechamento::gravaRegistroQr(int forma)
{
    auto &g = m_pag.gravacao();
    try {
        const TPagamentoAberto p =
            primeiraLinha(m_pag, forma) ? *primeiraLinha(m_pag, forma) : TPagamentoAberto{};
        const qint64 operacao = p.qr.idOperacao.trimmed().toLongLong();
        GravaOperacaoQrVenda(g.Connection(), forma, operacao, p.qr.referencia, p.qr.idNumPag);
    } catch (const std::exception &e) {
        mostraFalha(e);
        return false;
    }
    return true;
}

// In the recording's transaction: the QR payments' rows take the sale, then the bank connection's PIX.
void TSequenciaFechamento::vinculaPagamentosServicos(const TDados_NF &venda)
{
    auto &g = m_pag.gravacao();
    for (const TPagamentoAberto &p : m_pag.Pagamentos()) {
        const int forma = p.idForma;
        bool ok = false;
        const qint64 operacao = p.qr.idOperacao.trimmed().toLongLong(&ok);
        if (!ok || (forma != 12 && forma != 13))
            continue;
        VinculaOperacaoQrVenda(g.TransactionGravacao(), forma, operacao, venda.id_NFVenda);
    }
    liquidaPixConexaoItau(venda);
}

bool TSequenciaFechamento::shiPay()
{
    auto &g = m_pag.gravacao();
    const TPagamentoAberto *linha = primeiraLinha(m_pag, 14);
    if (!linha)
        return true;
    // An order already taken for the row (a confirmation stopped after it) is not taken again.
    if (!linha->shipay.idOrdem.trimmed().isEmpty())
        return gravaPedidoShiPay();
    if (!janelas) {
        shared::MostraMensagem(kNaoDisponivel, MessageKind::Information);
        return false;
    }
    try {
        TPedidoShiPay pedido;
        pedido.valor = linha->valor;
        pedido.idNFVenda = g.Aberta.cabecalho.idNFVenda;
        // A sale not yet recorded takes its key now (a key, not a row).
        if (pedido.idNFVenda <= 0)
            pedido.idNFVenda = shared::GeraNovoCodigo(g.Connection(), QStringLiteral("GEN_TB_NFVENDA_ID"));
        const TClienteAberto &c = g.Aberta.cliente;
        pedido.idCliente = c.idCliente;
        pedido.cliente = c.nome;
        pedido.email = c.email;
        pedido.cpf = c.cpfCnpj;
        pedido.produtos = ListaProdutosShiPay(g, pedido.valor);
        if (!janelas->PagaShiPay(pedido))
            return false;
        // The row keeps the order taken, with what its record keeps, before the record is written.
        TPagamentoAberto &pago = *primeiraLinha(m_pag, 14);
        pago.shipay.idOrdem = pedido.idOrdem;
        pago.shipay.status = pedido.status.left(10);
        pago.shipay.qrCode = pedido.qrCodeText;
        g.ShiPayOrderId = pedido.idOrdem;
        reescreveLinha(m_pag, pago, 14, QStringLiteral("ShiPay"), pedido.meioPagamento);
    } catch (const std::exception &e) {
        mostraFalha(e);
        return false;
    }
    return gravaPedidoShiPay();
}

// The record of the order taken for the first ShiPay row, when it is not written yet. The order is kept even
// when the sale is abandoned: its own transaction, committed at once.
bool TSequenciaFechamento::gravaPedidoShiPay()
{
    auto &g = m_pag.gravacao();
    try {
        const TPagamentoAberto p = primeiraLinha(m_pag, 14) ? *primeiraLinha(m_pag, 14) : TPagamentoAberto{};
        const QString ordem = p.shipay.idOrdem.trimmed();
        g.ShiPayOrderId = ordem;
        platform::db::Transaction t(g.Connection());
        if (existeRegistro(t, QStringLiteral("select count(*) from TB_PAG_SHIPAY where ORDER_ID = :K"), ordem))
            return true;
        platform::db::Query q(g.Connection(),
                              QStringLiteral("insert into TB_PAG_SHIPAY (ID_NUMPAG, ID_NFVENDA, ORDER_ID, "
                                             "QR_CODE_TEXT, STATUS, VALOR, DATA) values (:ID, 0, :ORDEM, :QR, "
                                             ":STATUS, :VALOR, :DATA)"),
                              &t);
        // The wallet's own order row, keyed from the payment rows' generator.
        q.param(QStringLiteral("ID")).setInteger(
            shared::GeraNovoCodigo(g.Connection(), QStringLiteral("GEN_TB_NFVENDA_FMAPAGTO_NFCE_ID")));
        q.param(QStringLiteral("ORDEM")).setString(ordem);
        q.param(QStringLiteral("QR")).setString(p.shipay.qrCode);
        q.param(QStringLiteral("STATUS")).setString(p.shipay.status);
        q.param(QStringLiteral("VALOR")).setCurrency(p.valor);
        q.param(QStringLiteral("DATA")).setDateTime(QDateTime::currentDateTime());
        q.execute();
        t.commit();
    } catch (const std::exception &e) {
        mostraFalha(e);
        return false;
    }
    return true;
}

bool TSequenciaFechamento::cobrancaTroco()
{
    auto &g = m_pag.gravacao();
    const TPagamentoAberto *linha = primeiraLinha(m_pag, 11);
    if (!linha)
        return true;
    // A charge already taken for the row (a confirmation stopped after it) is not taken again.
    if (linha->cobrancaTrocoTomada)
        return true;
    if (!trocoCarteira) {
        shared::MostraMensagem(kNaoDisponivel, MessageKind::Information);
        return false;
    }
    const auto cabecalho = [&g](Currency valor, const QString &cpf) {
        g.Aberta.cabecalho.cobrancaCarteira.valor = valor;
        g.Aberta.cabecalho.cobrancaCarteira.cpf = cpf.left(TCabecalhoVendaAberta::kTamanhoCpfCarteira);
    };
    TCobrancaTrocoSimples cobranca;
    cobranca.valor = linha->valor;
    const QString cpfCliente =
        QString(g.Aberta.cliente.cpfCnpj).remove(QRegularExpression(QStringLiteral("\\D")));
    if (cpfCliente.size() == 11)
        cobranca.cpf = cpfCliente;
    try {
        if (!trocoCarteira->JanelaCobranca(cobranca))
            return false;
        cabecalho(cobranca.valor, cobranca.cpf);
        progressoTroco(QStringLiteral("Efetuando cobrança de R$ ") +
                       platform::FormatFloat(QStringLiteral("###,##0.00"), cobranca.valor) +
                       QStringLiteral(" ao Troco Simples para o CPF ") + cobranca.cpf);
        const int id = trocoCarteira->Cobra(cobranca.cpf, cobranca.valor);
        int semConfirmacao = 0;
        while (!trocoCarteira->ConfereCobranca(id)) {
            if (++semConfirmacao == 10) {
                semConfirmacao = 0;
                if (shared::CaixaMensagem(QStringLiteral("Não foi possível verificar o retorno da cobrança do Troco "
                                                         "Simples.\r\rDeseja aguardar mais tempo?"),
                                          QStringLiteral("Atenção"),
                                          platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
                    throw std::runtime_error(
                        "Não foi possível efetuar a cobrança através do Troco Simples.");
            }
            if (relogio)
                relogio->Aguarda(std::chrono::milliseconds(2000));
            else
                aguardaSemCongelar(std::chrono::milliseconds(2000));
        }
        primeiraLinha(m_pag, 11)->cobrancaTrocoTomada = true;
        m_pag.AvisaAlteracao();
        progressoTroco(QString());
    } catch (const std::exception &e) {
        progressoTroco(QString());
        cabecalho(Currency(), QString());
        mostraFalha(e);
        return false;
    }
    return true;
}

// After an issued sale: the change the customer asked to keep in the wallet is deposited; the deposit row is
// written once the service took it.
void TSequenciaFechamento::depositaTroco()
{
    auto &g = m_pag.gravacao();
    const QString cpf = g.Aberta.cabecalho.trocoCarteira.cpf.trimmed();
    const Currency valor = g.Aberta.cabecalho.trocoCarteira.valor;
    if (cpf.isEmpty() || valor <= Currency() || !trocoCarteiraAtivo())
        return;
    progressoTroco(QStringLiteral("Transferindo R$ ") +
                   platform::FormatFloat(QStringLiteral("###,##0.00"), valor) +
                   QStringLiteral(" ao Troco Simples para o CPF ") + cpf);
    QString erro;
    try {
        trocoCarteira->Entrega(cpf, valor);
        platform::db::Transaction t(g.Connection());
        GravaTrocoCarteiraVenda(t, m_venda.id_NFVenda, {cpf, valor, QStringLiteral("D")});
        t.commit();
    } catch (const std::exception &e) {
        erro = shared::MensagemParaUsuario(e);
    }
    progressoTroco(QString());
    trocoCarteira->ResultadoEntrega(erro, valor, cpf, erro.isEmpty());
}

// A sale not issued gives the change-to-wallet charge back to the customer's wallet.
void TSequenciaFechamento::devolveCobrancaTroco()
{
    auto &g = m_pag.gravacao();
    const QString cpf = g.Aberta.cabecalho.cobrancaCarteira.cpf.trimmed();
    const Currency valor = g.Aberta.cabecalho.cobrancaCarteira.valor;
    if (!g.TemFormaPagamento(11) || cpf.isEmpty() || valor <= Currency() || !trocoCarteiraAtivo())
        return;
    const QString texto = platform::FormatFloat(QStringLiteral("###,##0.00"), valor);
    progressoTroco(QStringLiteral("Devolvendo R$ ") + texto +
                   QStringLiteral(" ao Troco Simples para o CPF ") + cpf);
    bool devolvido = false;
    try {
        devolvido = trocoCarteira->Entrega(cpf, valor);
    } catch (const std::exception &) {
        devolvido = false; // the cashier is told to refund through the service's own app
    }
    progressoTroco(QString());
    if (devolvido)
        shared::MostraMensagem(QStringLiteral("Atenção!\r\rO valor de R$ ") + texto +
                                   QStringLiteral(" através do Troco Simples foi devolvido para o CPF ") + cpf +
                                   QStringLiteral(".\r\rPara finaliza o CFe, o mesmo deve ser reaberto, informando "
                                                  "novamente as formas de pagamento."),
                               MessageKind::Information);
    else
        shared::MostraMensagem(QStringLiteral("Atenção!\r\rNão foi possível devolver o valor de R$ ") + texto +
                                   QStringLiteral(" para o CPF ") + cpf +
                                   QStringLiteral(" através do Troco Simples.\r\rA devolução deve ser feita pelo "
                                                  "aplicativo do Troco Simples."),
                               MessageKind::Error);
}

bool TSequenciaFechamento::trocoCarteiraAtivo()
{
    return trocoCarteira && trocoCarteira->Ativo();
}

void TSequenciaFechamento::progressoTroco(const QString &texto)
{
    if (trocoCarteira)
        trocoCarteira->Progresso(texto);
}

} // namespace tavil::pos::fechamento
