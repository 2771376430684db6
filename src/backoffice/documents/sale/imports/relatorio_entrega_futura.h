#pragma once

#include "entrega_futura.h"

namespace tavil::platform::report {
class Report;
}

namespace tavil::backoffice::sale_imports {

// The layout of "Relatório de Entregas Futuras" on the report's first page (added when it has none): the
// header lines with `nome_cliente` and `Filtro`, a group per customer (shown with `bAgruparCliente`), one row
// per product ("Ent. Futura", "Entregue", "Saldo", "Estoque", "Entregar") and, with `detalhado`, the invoices
// behind each figure.
void MontaRelatorioEntregaFutura(platform::report::Report &relatorio);

struct TOpcoesRelatorioEntregaFutura
{
    QString nome_cliente; // "", "CLIENTES FILTRADOS" or the customer's name
    QString Filtro;
    bool bAgruparCliente = false;
    bool detalhado = false;
};

// Binds the balance rows (and, with `detalhado`, the invoices of each row read through `entrega`) and sets
// the variables.
void CarregaRelatorioEntregaFutura(platform::report::Report &relatorio, const TEntregaFutura &entrega,
                                   const std::vector<TSaldoEntregaFutura> &saldos,
                                   const TOpcoesRelatorioEntregaFutura &opcoes);

// A quantity as the report shows it: thousands separated, two decimals ("1.234,50").
QString QuantidadeRelatorio(platform::Currency valor);

} // namespace tavil::backoffice::sale_imports
