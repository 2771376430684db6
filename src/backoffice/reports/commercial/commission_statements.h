#pragma once

#include <QString>

#include "platform/core/currency.h"

// The statements of the commission report, one per salesperson: the item rows of sale invoices, coupons and
// returns gathered with "union all" in the common table expression tabelatmp, and an outer select per
// document or per item. Every statement has the three parameters id_vend (the salesperson), datai and dataf
// (the period); nothing typed by the user is ever put into the text.
namespace tavil::backoffice {

enum class BaseComissao { Comissoes, Vendas };                // "A partir das:"
enum class ContasComissao { Recebidas, NaoRecebidas, Todas }; // the account choice

struct TOpcoesComissao
{
    BaseComissao base = BaseComissao::Comissoes;
    ContasComissao contas = ContasComissao::Todas;
    bool jurosAcrescimo = false; // "Considerar Juros e Acréscimo"
    bool itemPorItem = false;    // "Discriminado item por item"
    // "Considerar para a Base de Cálculo da Comissão"
    bool frete = true, freteEmitente = false, seguro = true, despesas = true, impostos = true;
    platform::Currency percentual; // "% de comissão (opcional):" (base "Vendas"; 0 when empty)
    bool totalizarCancelados = false;
};

// The options as the form lets them be: base "Vendas" takes every account (by issue date), the item detail
// exists only with every account, interest and additions count only for the accounts received.
TOpcoesComissao OpcoesEfetivas(const TOpcoesComissao &o);

// The document kind and number shown for a sale invoice (sTipo, sNumero): model "77" "Venda", "GR"
// "Venda Ger." (both by their id), any other "NF" with its invoice number.
QString TipoDocumentoComissao();
QString NumeroDocumentoComissao();

// Receipt kinds of the sources: 0 none, 1 received in the period, 2 due in the period, 3 (invoices) the
// NFC-e/CF-e SAT of the period paid in the system form 1, 4 (coupons) coupons without instalments.
QString SQLNotasFiscais(const TOpcoesComissao &o, int recebimento, bool cancelados);
QString SQLCupons(const TOpcoesComissao &o, int recebimento);
QString SQLDevolucoes(const TOpcoesComissao &o);
QString SQLPercCondicional();

struct TSQLComissao
{
    QString sql;
    int recebimento = 0; // the receipt kind the value rule follows (0, 1 or 2)
};
// The statement of the options: its sources and outer select.
TSQLComissao SQLComissoes(const TOpcoesComissao &o);
// The cancelled-invoices totals of one salesperson (one row per salesperson with cancelled invoices).
QString SQLCancelados(const TOpcoesComissao &o);

} // namespace tavil::backoffice
