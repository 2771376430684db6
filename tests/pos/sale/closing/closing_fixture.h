/*
 * Sets up a sale in memory that is ready to be paid, so a test can type payments and look at the
 * rows they leave. Fechamento owns the recording and the payments object built over it; what paga
 * adds shows up in gravacao->Aberta.pagamentos, which linhas counts. The free functions fill
 * header, customer and items directly. The form list is assigned by hand, so the forms table plays
 * no part until a test calls AbrePagamentos.
 */
#pragma once

// The closing hub tests' surroundings: a sale's recording with its header and customer rows, the payment
// forms as the hub lists them, and the message recorder.

#include <gtest/gtest.h>

#include <memory>

#include "../routines/routines_fixture.h"
#include "platform/core/currency.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "support/recording_message_hook.h"

namespace fechamento_teste {

using rotinas_teste::conexao;
using rotinas_teste::executa;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;
using namespace tavil::pos::fechamento;

inline Currency C(double v)
{
    return Currency::fromDouble(v);
}

inline std::vector<TFormaPagamento> FormasPadrao()
{
    return {
        {1, QStringLiteral("Dinheiro"), QStringLiteral("01"), QStringLiteral("F5"), QStringLiteral("116")},
        {2, QStringLiteral("Cheque"), QStringLiteral("02"), {}, {}},
        {3, QStringLiteral("Cartão de Crédito"), QStringLiteral("03"), {}, {}},
        {4, QStringLiteral("Cartão de débito"), QStringLiteral("04"), {}, {}},
        {5, QStringLiteral("Prazo"), QStringLiteral("05"), {}, {}},
        {17, QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"), QStringLiteral("Shift+F12"),
         QStringLiteral("16, 123")},
        {22, QStringLiteral("ShiPay"), QStringLiteral("18"), {}, {}},
    };
}

// Header and customer are replaced by fresh values before being filled, so nothing set on them
// earlier survives; the recording's items and payments stay as they are.
inline void CabecalhoVenda(tavil::pos::TGravacaoVenda &g, Currency subtotal, int idCliente = 0,
                           const QString &perfilRisco = QString())
{
    g.Aberta.cabecalho = tavil::pos::TCabecalhoVendaAberta{};
    g.Aberta.cabecalho.subtotal = subtotal;
    tavil::pos::TClienteAberto &c = g.Aberta.cliente;
    c = tavil::pos::TClienteAberto{};
    c.idCliente = idCliente;
    c.perfilDeRisco = perfilRisco;
}

inline void Item(tavil::pos::TGravacaoVenda &g, int numero, const QString &cst, Currency qtd,
                 Currency unitario, const QString &cti = QStringLiteral("1"), const QVariant &motivo = {})
{
    tavil::pos::TItemVendaPdv p;
    p.numero = numero;
    p.idIdentificador = 100 + numero;
    p.aberto.descricao = QStringLiteral("PRODUTO %1").arg(numero);
    p.aberto.cst = cst;
    p.quantidade = qtd;
    p.unitario = unitario;
    p.aberto.ctiCfe = cti;
    // An invalid QVariant means that no reason was given, and the field keeps its default.
    if (motivo.isValid())
        p.aberto.motivoDesoneracao = motivo.toInt();
    g.Aberta.itens.Acrescenta(p);
}

// A closing with its recording on the test database's connection.
struct Fechamento
{
    explicit Fechamento(Currency subtotal, int idCliente = 0, const QString &perfil = QString())
        : gravacao(std::make_unique<tavil::pos::TGravacaoVenda>(&conexao())),
          pagamentos(std::make_unique<TPagamentosFechamento>(*gravacao))
    {
        CabecalhoVenda(*gravacao, subtotal, idCliente, perfil);
        pagamentos->qryPag = FormasPadrao();
        pagamentos->DefineTotal(subtotal);
        pagamentos->DefineRestante(subtotal);
    }
    // Types the amount and presses Enter with the entry selected.
    TResultadoPagamento paga(const QString &entrada, double valor)
    {
        // The remainder doubles as the amount field: AdicionaPagamento gets just the entry's text,
        // so the amount has to be in place before the call.
        pagamentos->DefineRestante(C(valor));
        return pagamentos->AdicionaPagamento(entrada);
    }
    int linhas() const { return int(gravacao->Aberta.pagamentos.size()); }
    // Declared before pagamentos because members are built in this order and pagamentos is
    // constructed from *gravacao; destruction runs the other way round, so the recording outlives
    // it.
    std::unique_ptr<tavil::pos::TGravacaoVenda> gravacao;
    std::unique_ptr<TPagamentosFechamento> pagamentos;
};

} // namespace fechamento_teste
