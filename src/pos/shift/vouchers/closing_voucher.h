#pragma once

#include <memory>
#include <vector>

#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"
#include "pos/shift/totais_fechamento.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The closing voucher of a register movement ("Comprovante de Fechamento de Caixa"), 48 mm wide whatever the
// roll: the emitter, the register, the employee and the closing time, the amounts per payment form, the
// totals block and, for a blind closing, the counts and their differences. Its amounts are the computed
// ones (TTotaisFechamento), never a screen's text. No widgets.
namespace tavil::pos {

struct TContagemGravada
{
    QString especie;
    platform::Currency valor;
};

// What the voucher shows besides the amounts.
struct TDadosComprovanteFechamento
{
    QString emitente; // name, " - " and the fantasy name when it has one
    QString endereco; // "CNPJ: … - Insc. Estadual: … - " and the address
    QString caixa;    // three digits
    QString vendedor;
    QDateTime fechamento;
    std::vector<TContagemGravada> contagens; // TB_FECHAMENTO_CAIXA_CEGO of the movement
    bool secaoCega = false;                  // the blind-closing section is printed
    // The expected amount and the difference of each kind ("Dinheiro", "Cheque", "Cartão de Crédito",
    // "Cartão de Débito", "PIX").
    platform::Currency Diferenca(const TTotaisFechamento &t, int especie) const;
};

// The voucher's data of the movement: for the current closing (`reimpressao` false) the register `iCaixa`
// and the logged-in employee; for a reprint the movement's own register and closing employee.
TDadosComprovanteFechamento DadosComprovanteFechamento(platform::db::Connection &conexao, int movimento,
                                                       int iCaixa, const QString &vendedorLogado,
                                                       bool reimpressao);

// The voucher prepared (page "Page2"), named "Fechamento de Caixa 001 - 31-12-2026 - 18.00.00".
std::unique_ptr<platform::report::Report> PreparaFechamento(platform::db::Connection &conexao,
                                                            const TTotaisFechamento &totais,
                                                            const TDadosComprovanteFechamento &dados,
                                                            const QString &arquivoEstacao);

// ImprimeFechamento: reads the movement's voucher data and prints it on the station's queue, no dialog; any
// error is shown ("[n]" a line break) and nothing else happens.
void ImprimeFechamento(platform::db::Connection &conexao, const TTotaisFechamento &totais, int iCaixa,
                       const QString &vendedorLogado, bool reimpressao, const QString &arquivoEstacao);

} // namespace tavil::pos
