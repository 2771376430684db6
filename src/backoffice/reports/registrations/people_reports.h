#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The customer and supplier record reports: "Histórico do Cliente" / "Ficha do Cliente" and
// "Histórico do Fornecedor" / "Ficha do Fornecedor".
namespace tavil::backoffice {

// The screen names under which the ticks of the check lists are kept per employee (TB_PARAMS_REL).
inline constexpr const char *TelaFichaCliente = "formRelClienteFichaFast";
inline constexpr const char *TelaFichaFornecedor = "formRelFornecedorFichaFast";
inline constexpr const char *ListaInformacoes = "chklbInformacoes";

// Items of the customer's check list: 0 to 3 always; 4 to 19 in history mode; 20 only for the line of
// business 26 (optics).
QStringList ItensFichaCliente(bool historico, bool ramoOtica);
// Items of the supplier's check list: "Endereço", "Dados Adicionais" and, in history mode, "Compras",
// "Contas a Pagar", "Contas Pagas".
QStringList ItensFichaFornecedor(bool historico);

// The credit line of the customer's additional data: "Ilimitado" for a limit of 0, otherwise
// "Disponível: 0.00" or "Ultrapassado: -0.00" from the current credit.
QString TextoLimiteCliente(platform::Currency limite, platform::Currency credito);

// A supplier's available amount: its own limit less its open payables (not tied to a cancelled
// purchase). Never another registration's figure.
platform::Currency DisponivelFornecedor(platform::db::Connection &conexao, int idFornecedor);
// "Lim. Crédito:" and "Disp./Ultr.:" of the supplier: ("Ilimitado", "", "") for a limit of 0; otherwise the
// limit as "R$ 0,00", the label "Disponível:" or "Ultrapassado:" and "R$ " with the absolute amount.
struct TLimiteFornecedor
{
    QString limite;
    QString rotulo;
    QString valor;
};
TLimiteFornecedor TextoLimiteFornecedor(platform::Currency limite, platform::Currency disponivel);

struct TOpcoesFicha
{
    bool historico = true;
    QList<bool> marcados; // one per item of the check list
    QDate inicial;
    QDate final;
    bool gerencial = false; // managerial documents count as sales (customer)
    bool ramoOtica = false; // the company is an optician's: pending prescriptions (customer)
};

// The customer's figures the record prints beside its registration.
struct TFigurasCliente
{
    platform::Currency credito;                // current credit (LimiteCreditoAtual)
    platform::Currency mediaAtraso;            // average delay of payments (MediaAtrasoPagamentos)
    platform::Currency mediaAtrasoRecebimento; // average delay over all receipts (MediaAtrasoCliente)
};

// "Média Atraso:" and "Média Atraso Recebimento:": days with one decimal and " Dias" ("3,5 Dias").
QString TextoDiasAtraso(platform::Currency dias);

// Reads the customer's datasets and builds the report into `relatorio` (already on the base design).
// `figuras` are the customer's credit and delay averages. Sections printed: the addresses, the
// additional data and, in history mode, sales, coupons, open and received receivables, pending quotes and
// orders, pending service orders, cheques to receive and received, collection contacts and e-mails sent (each
// on a page of its own, only when there is a row), rentals, conditional sales, the most used payment form,
// first and last purchase, the largest purchase, the store credit and (opticians) pending prescriptions.
void MontaRelatorioCliente(platform::report::Report &relatorio, platform::db::Connection &conexao,
                           int idCliente, const TOpcoesFicha &opcoes, const TFigurasCliente &figuras);
void MontaRelatorioFornecedor(platform::report::Report &relatorio, platform::db::Connection &conexao,
                              int idFornecedor, const TOpcoesFicha &opcoes);

} // namespace tavil::backoffice
