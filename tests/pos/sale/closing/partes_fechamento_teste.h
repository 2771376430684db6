/*
 * Puts a std::function behind each virtual call of the closing's parts, so a test scripts the run
 * by assigning lambdas instead of writing a new subclass. The run holds an object through its
 * interface and calls the override, which looks at the member at that moment and forwards the
 * arguments unchanged. Functions can therefore be set or replaced between two confirmations on the
 * same object. The classes keep no counts or results of their own; a test records these in
 * variables its lambdas capture, and those variables and the object must outlive the run.
 */
#pragma once

// The parts a closing run is handed, as a closing test wants them: each call does what the test's function
// says. A part's call without its function does nothing and answers no (no focus, no customer, the
// supervisor refused, the service inactive); a window or a service call without its function fails the test,
// as the run was not meant to reach it (a test of a missing window hands the run no windows at all).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <QDateTime>
#include <QString>

#include "pos/sale/closing/sequence/sale_closing_sequence.h"

namespace tavil::test {

// None of these calls fails a test by itself, so a test that cares whether the hub was reached has
// to count inside its function.
class THubTeste : public pos::fechamento::IHubFechamento
{
public:
    std::function<void(pos::fechamento::TFocoFechamento)> foca;
    std::function<void(bool gravada)> fechaHub;
    std::function<bool()> informaCliente;
    std::function<bool()> aplicaConvenio;
    std::function<void()> informaClienteSC;
    std::function<void(platform::Currency saque, platform::Currency descontoPremio)> mostraCartao;
    // Can run several times in one confirmation: a card payment of 100 that the terminal split
    // into 50, 25 and 25 is expected to call it three times.
    std::function<void()> atualizaTotais;

    void Foca(pos::fechamento::TFocoFechamento foco) override
    {
        if (foca)
            foca(foco);
    }
    void Fecha(bool gravada) override
    {
        if (fechaHub)
            fechaHub(gravada);
    }
    // The left side is false for an empty std::function, so && stops there; calling an empty one
    // would throw std::bad_function_call.
    bool InformaCliente() override { return informaCliente && informaCliente(); }
    bool AplicaConvenio() override { return aplicaConvenio && aplicaConvenio(); }
    void InformaClienteSC() override
    {
        if (informaClienteSC)
            informaClienteSC();
    }
    void MostraCartao(platform::Currency saque, platform::Currency descontoPremio) override
    {
        if (mostraCartao)
            mostraCartao(saque, descontoPremio);
    }
    void AtualizaTotais() override
    {
        if (atualizaTotais)
            atualizaTotais();
    }
};

// Like the hub, this screen stays silent when nothing is set. With no function the supervisor's
// answer is a refusal, so a test whose run needs the authorisation must set autorizaSupervisor.
class TTelaTeste : public pos::fechamento::ITelaFechamento
{
public:
    std::function<bool()> autorizaSupervisor;
    std::function<void(bool congelado)> congela;
    // Receives the progress text itself, so a test can check which step was announced, such as the
    // request to the payment validator.
    std::function<void(const QString &texto)> aguarde;
    std::function<void(bool aberto)> cupomAberto;
    std::function<void(const pos::TDados_NF &venda, bool contingencia)> emitida;
    std::function<void()> contingenciaIniciada;

    bool AutorizaSupervisor() override { return autorizaSupervisor && autorizaSupervisor(); }
    void Congela(bool congelado) override
    {
        if (congela)
            congela(congelado);
    }
    void Aguarde(const QString &texto) override
    {
        if (aguarde)
            aguarde(texto);
    }
    void CupomAberto(bool aberto) override
    {
        if (cupomAberto)
            cupomAberto(aberto);
    }
    void Emitida(const pos::TDados_NF &venda, bool contingencia) override
    {
        if (emitida)
            emitida(venda, contingencia);
    }
    void ContingenciaIniciada() override
    {
        if (contingenciaIniciada)
            contingenciaIniciada();
    }
};

// The answer of a window decides whether the run goes on: true means paid or accepted, false means
// cancelled. An unplanned window both marks the test as failed and answers false.
class TJanelasTeste : public pos::fechamento::IJanelasPagamento
{
public:
    // parcelas is a reference to the caller's list, so the function can add the instalments the
    // window would have created. Returning false leaves the sale unrecorded.
    std::function<bool(const QString &descricao, pos::TParcelasAbertas &parcelas, platform::Currency valor,
                       int idControle)>
        lancaParcelamento;
    std::function<bool(pos::fechamento::TPedidoShiPay &pedido)> pagaShiPay;
    // The request is passed by non-const reference, which lets the function write the payment's
    // data into it before answering true.
    std::function<bool(pos::fechamento::TPagamentoQr &pagamento)> pagaQrMercadoPago;
    std::function<bool(pos::fechamento::TPagamentoQr &pagamento)> pagaQrBancryp;
    // Everything here is input only, so the answer is the sole result. The order is already stored
    // and committed when this is called, and a false answer makes the run cancel that order and
    // keep its row as cancelled.
    std::function<bool(const QString &orderId, platform::Currency valor, const QString &qrCodeBase64)>
        pagaPixBanco;

    bool LancaParcelamento(const QString &descricao, pos::TParcelasAbertas &parcelas,
                           platform::Currency valor, int idControle) override
    {
        // Both branches give a bool, so the unexpected call takes the same path through the run as
        // a window the user cancelled.
        return lancaParcelamento ? lancaParcelamento(descricao, parcelas, valor, idControle)
                                 : inesperada("parcelamento");
    }
    bool PagaShiPay(pos::fechamento::TPedidoShiPay &pedido) override
    {
        return pagaShiPay ? pagaShiPay(pedido) : inesperada("ShiPay");
    }
    bool PagaQrMercadoPago(pos::fechamento::TPagamentoQr &pagamento) override
    {
        return pagaQrMercadoPago ? pagaQrMercadoPago(pagamento) : inesperada("QR Mercado Pago");
    }
    bool PagaQrBancryp(pos::fechamento::TPagamentoQr &pagamento) override
    {
        return pagaQrBancryp ? pagaQrBancryp(pagamento) : inesperada("QR Bancryp");
    }
    bool PagaPixBanco(const QString &orderId, platform::Currency valor, const QString &qrCodeBase64) override
    {
        return pagaPixBanco ? pagaPixBanco(orderId, valor, qrCodeBase64) : inesperada("PIX do banco");
    }

private:
    // Static because it needs nothing from the object; the name passed in tells which window was
    // opened.
    static bool inesperada(const char *janela)
    {
        // ADD_FAILURE records a failure without leaving the function. The fatal FAIL cannot be
        // used here, since it returns no value and this function must return a bool.
        ADD_FAILURE() << "janela não esperada: " << janela;
        return false;
    }
};

// Ativo answers no by default, which is the ordinary case of a station without the service. Once a
// test turns it on, it must also set the functions of the charge or delivery calls it expects,
// while the progress and result notices may stay unset.
class TTrocoCarteiraTeste : public pos::fechamento::ITrocoCarteira
{
public:
    std::function<bool()> trocoSimplesAtivo;
    std::function<bool(pos::fechamento::TCobrancaTrocoSimples &cobranca)> janelaCobrancaTroco;
    std::function<int(const QString &cpf, platform::Currency valor)> cobraTroco;
    std::function<bool(int idCobranca)> confereCobrancaTroco;
    std::function<void(const QString &texto)> progressoTroco;
    std::function<bool(const QString &cpf, platform::Currency valor)> entregaTroco;
    std::function<void(const QString &detalhes, platform::Currency valor, const QString &cpf, bool sucesso)>
        resultadoEntrega;

    bool Ativo() override { return trocoSimplesAtivo && trocoSimplesAtivo(); }
    bool JanelaCobranca(pos::fechamento::TCobrancaTrocoSimples &cobranca) override
    {
        return janelaCobrancaTroco ? janelaCobrancaTroco(cobranca) : inesperada("janela da cobrança");
    }
    int Cobra(const QString &cpf, platform::Currency valor) override
    {
        // The two branches have different types, int and bool, so the false of an unexpected call
        // is converted and the run receives 0 as the charge's id.
        return cobraTroco ? cobraTroco(cpf, valor) : inesperada("cobrança");
    }
    bool ConfereCobranca(int idCobranca) override
    {
        return confereCobrancaTroco ? confereCobrancaTroco(idCobranca) : inesperada("consulta da cobrança");
    }
    void Progresso(const QString &texto) override
    {
        if (progressoTroco)
            progressoTroco(texto);
    }
    bool Entrega(const QString &cpf, platform::Currency valor) override
    {
        return entregaTroco ? entregaTroco(cpf, valor) : inesperada("entrega");
    }
    void ResultadoEntrega(const QString &detalhes, platform::Currency valor, const QString &cpf,
                          bool sucesso) override
    {
        if (resultadoEntrega)
            resultadoEntrega(detalhes, valor, cpf, sucesso);
    }

private:
    static bool inesperada(const char *chamada)
    {
        ADD_FAILURE() << "chamada do Troco Simples não esperada: " << chamada;
        return false;
    }
};

// Drawer, credit receipt and fiscal answer are notices without a result, so a test that expects
// one must record it in the function.
class TDispositivosTeste : public pos::fechamento::IDispositivosFechamento
{
public:
    std::function<void()> abreGaveta;
    std::function<void(const QString &obs, const QString &cliente, platform::Currency valor)>
        imprimeReciboCredito;
    std::function<void(int idFila)> respostaFiscalVFPe;

    void AbreGaveta() override
    {
        if (abreGaveta)
            abreGaveta();
    }
    void ImprimeReciboCredito(const QString &obs, const QString &cliente, platform::Currency valor) override
    {
        if (imprimeReciboCredito)
            imprimeReciboCredito(obs, cliente, valor);
    }
    void RespostaFiscalVFPe(int idFila) override
    {
        if (respostaFiscalVFPe)
            respostaFiscalVFPe(idFila);
    }
};

class TConfirmacaoCartoesTeste : public pos::fechamento::IConfirmacaoCartoes
{
public:
    // The two functions are alternatives for the end of a sale: this one for cards to be
    // confirmed, the other for a sale that was not issued. Tests of the card step's own
    // confirmation hand the run no object of this class.
    std::function<void()> confirmaTEF;
    std::function<void()> naoEmitida;

    void Confirma() override
    {
        if (confirmaTEF)
            confirmaTEF();
    }
    void NaoEmitida() override
    {
        if (naoEmitida)
            naoEmitida();
    }
};

// The station's card terminals: no solution and no mode stored without their functions; a form or a terminal
// without its function fails the test.
class TTerminaisCartaoTeste : public pos::fechamento::ITerminaisCartao
{
public:
    // With no function it answers that the station has no card solutions, and the card step can
    // then go to the POS form without asking for a mode.
    std::function<bool()> temSolucoes;
    // Fills modo and, for the mode "TEF", also tipoTEF with the client to start. The choice is
    // kept with the sale, so a second confirmation after a refused card does not call it again.
    std::function<bool(QString &modo, QString &tipoTEF)> escolheModo;
    std::function<void(const QString &valor)> gravaTipoCartao;
    // The function writes the terminal's answer into cartao: operation, brand, authorisation and,
    // when the terminal split the payment, one entry in transacoes for each part.
    std::function<bool(pos::fechamento::TCartaoPOS &cartao)> pagaPOS;
    // resposta counts only with a true answer: a refusal that still fills it leaves the card row
    // open and without card data.
    std::function<bool(platform::Currency valor, pos::fechamento::TRespostaZoop &resposta)> pagaZoop;

    bool TemSolucoes() override { return temSolucoes && temSolucoes(); }
    bool EscolheModo(QString &modo, QString &tipoTEF) override
    {
        return escolheModo ? escolheModo(modo, tipoTEF) : inesperada("escolha do cartão");
    }
    void GravaTipoCartao(const QString &valor) override
    {
        if (gravaTipoCartao)
            gravaTipoCartao(valor);
    }
    bool PagaPOS(pos::fechamento::TCartaoPOS &cartao) override
    {
        return pagaPOS ? pagaPOS(cartao) : inesperada("POS");
    }
    bool PagaZoop(platform::Currency valor, pos::fechamento::TRespostaZoop &resposta) override
    {
        return pagaZoop ? pagaZoop(valor, resposta) : inesperada("Zoop");
    }

private:
    static bool inesperada(const char *janela)
    {
        ADD_FAILURE() << "terminal de cartão não esperado: " << janela;
        return false;
    }
};

// The TEF as the test starts and finalises it (without its functions: not started, nothing finalised).
class TTefCartoesTeste : public pos::fechamento::ITefCartoes
{
public:
    // Returns a plain pointer that the test keeps owning, so the process object must live until
    // after the run. A null pointer means the TEF did not start.
    std::function<shared::tef::TProcessoTEF *(const QString &tipoTEF)> inicia;
    std::function<void()> finaliza;

    shared::tef::TProcessoTEF *Inicia(const QString &tipoTEF) override
    {
        return inicia ? inicia(tipoTEF) : nullptr;
    }
    // Tests compare the number of starts with the number of finalisations, so a path that starts
    // the TEF must also end here, even when a card is refused.
    void Finaliza() override
    {
        if (finaliza)
            finaliza();
    }
};

// The CE payment validator: a request without its function fails the test.
class TValidadorPagamentosTeste : public pos::fechamento::IValidadorPagamentos
{
public:
    // The number returned is the payment id. With 5 the row keeps id 5; with -6 it keeps 6 and is
    // marked local; with 0 the request is refused and no card goes to the TEF.
    std::function<int(platform::Currency baseIcms, platform::Currency valor)> enviarPagamento;
    // The returned number is kept on the row as the record's id: a function returning 70 plus the
    // payment id gives 75 for payment 5.
    std::function<int(const pos::fechamento::TStatusPagamentoVFPe &status)> enviaStatusPagamento;

    int EnviarPagamento(platform::Currency baseIcms, platform::Currency valor) override
    {
        if (enviarPagamento)
            return enviarPagamento(baseIcms, valor);
        // The failure is recorded and the run goes on with 0, which it treats as a refused payment
        // id.
        ADD_FAILURE() << "pedido ao validador não esperado";
        return 0;
    }
    int EnviaStatusPagamento(const pos::fechamento::TStatusPagamentoVFPe &status) override
    {
        if (enviaStatusPagamento)
            return enviaStatusPagamento(status);
        ADD_FAILURE() << "relato ao validador não esperado";
        return 0;
    }
};

// The clock: the instant the test's function gives (none: the local clock) and pauses that pass at once,
// each told to the test's function.
class TRelogioTeste : public pos::fechamento::IRelogioFechamento
{
public:
    // Pauses do not move this clock. A test of a wait that ends at a deadline should give a
    // function whose instant advances, for instance by the pauses collected in aguarda.
    std::function<QDateTime()> agora;
    std::function<void(std::chrono::milliseconds pausa)> aguarda;

    // Without a function the real local time is read afresh at each call, so two readings in one
    // run may differ.
    QDateTime Agora() override { return agora ? agora() : QDateTime::currentDateTime(); }
    void Aguarda(std::chrono::milliseconds pausa) override
    {
        if (aguarda)
            aguarda(pausa);
    }
};

} // namespace tavil::test
