#pragma once

#include <array>
#include <set>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The amounts of a register movement's closing, computed from the database rows: the sales per payment
// form, what the general cash book already has, the debit-card withdrawals, the change given on card-only
// sales, the Troco Simples deposits, the change kept as store credit, the receipts of accounts, the
// opening, supplies and bleeds, and from them the drawer and the general-cash amount. The same numbers fill
// the closing screen, the amounts the closing posts, the voucher and the reprint by date. No widgets.
namespace tavil::pos {

// The screen lines of the payment forms, in the voucher's dataset order.
enum class TFormaFechamento {
    Prazo,
    Credito,
    Debito,
    Cheque,
    Dinheiro,
    ValeAlimentacao,
    ValeRefeicao,
    ValePresente,
    ValeCombustivel,
    TrocoSimples,
    MercadoPago,
    Bancryp,
    Shipay,
    DepBancario,
    PIX,
    TransfCartDigi,
    FidelidadeCred,
    CredLoja,
    Cashback,
    ConexaoItau,
    Condicional,
    Outros,
    Nenhuma // a form the closing does not know: it counts in the total of sales only
};
inline constexpr int kFormasFechamento = int(TFormaFechamento::Nenhuma);

// How a form's total counts.
enum class TTratamentoForma {
    Gaveta,     // cash-like: toward the drawer (the four vouchers can be switched off)
    JaLancado,  // accounted elsewhere (receivables, card, bank)
    SoMostrada, // shown only
    Fora        // "Condicional": left out of every total
};

// A payment form of TB_FORMA_PAGTO_NFCE as the closing recognises it: by ID_FMANFCE 1 to 14, then by the
// NFC-e code "16", "17", "18", then by the description.
TFormaFechamento ClassificaFormaFechamento(int idFmaNfce, const QString &idNfce, const QString &descricao);
TTratamentoForma TratamentoForma(TFormaFechamento forma);
// The four meal, food, gift and fuel vouchers, which the cashier can switch off.
bool FormaDesligavel(TFormaFechamento forma);
// The screen's caption ("Dinheiro R$", …) and the voucher's field name ("Dinheiro", …).
QString LegendaForma(TFormaFechamento forma);
QString CampoForma(TFormaFechamento forma);

// What the computation takes besides the movement.
struct TOpcoesFechamento
{
    // Documents not yet authorised count (parameter NFCE_PENDENTES_FECHAMENTO not "N").
    bool consideraPendentes = true;
    // The voucher lines the cashier switched off: their totals go to "Desconsiderados".
    std::set<TFormaFechamento> desligadas;

    static TOpcoesFechamento DosParametros(platform::db::Connection &conexao);
};

struct TTotaisFechamento
{
    int movimento = 0;
    int idPdv = 0;
    // The payment lines; the cash line is already less the card-only change.
    std::array<platform::Currency, kFormasFechamento> formas{};
    platform::Currency cTotalFormas, cTotalLiquido, cTotalJaLancado, cTotalDesconsiderado, cTotalSaque,
        cTotalTrocoCartao, cTotalDepositoTrocoSimples, cValorTrocoCredito;
    platform::Currency Abertura, Sangria, Suprimento, Recebimentos, RecBancos, RecCredito;
    bool pdvMovimentaCaixaGeral = false;

    platform::Currency forma(TFormaFechamento f) const
    {
        return f == TFormaFechamento::Nenhuma ? platform::Currency() : formas[size_t(f)];
    }
    // "( = ) Total na Gaveta R$".
    platform::Currency TotalGaveta() const;
    // "( = ) Total de Entrada no Caixa Geral R$".
    platform::Currency TotalCaixaGeral() const;
    // "Total de Vendas R$".
    platform::Currency TotalVendas() const;
    // The amount the closing posts on the cash and sales accounts: what the sales brought into the drawer.
    platform::Currency ValorLancamento() const;
    // What comes back to the general cash book from the drawer's fund when the movement posts to it: the
    // opening, supplies and bleeds, already posted against the general cash book's counterpart when they
    // happened, return from it (opening + supplies - bleeds; 0 when the movement does not post to it).
    // The closing's total entry (TotalCaixaGeral) is ValorLancamento + RetornoCaixaGeral + the Troco
    // Simples deposit.
    platform::Currency RetornoCaixaGeral() const;
};

// The condition on a sale (alias `nv`, the sale's header) that its fiscal document counts in the closing:
// program text, used inside the closing's statements and passed to TPdv::ValorTrocoCreditoMovimento.
QString CondicaoDocumentosFechamento(bool consideraPendentes);

// Every amount of the movement's closing, read in `transacao` when given (the closing computes what it
// posts inside its own transaction). A movement that does not exist gives zeros.
TTotaisFechamento CalculaFechamento(platform::db::Connection &conexao, int movimento,
                                    const TOpcoesFechamento &opcoes,
                                    platform::db::Transaction *transacao = nullptr);

} // namespace tavil::pos
