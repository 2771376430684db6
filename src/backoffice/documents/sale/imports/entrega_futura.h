#pragma once

#include "platform/core/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice::sale_imports {

// The options of one consultation of future-delivery balances.
struct TDadosConsultaEntregasFuturas
{
    bool Detail = false;              // keep the detail rows of the first balance row
    bool FiltraSaldoPositivo = false; // only rows whose balance is above 0
    QString ID_Clientes_IN;           // "1, 7, 9" (built by ListaClientesIN); "0" or empty: every customer
    QString ID_Clientes_BETWEEN;      // built by FaixasClientesBETWEEN; "%s" stands for the table alias
    int ID_NFVenda = 0;               // the invoice being edited: its own delivery items do not count
    bool AgruparCliente = false;      // one row per product and customer
    QDate dt_ini, dt_fim;             // period of the billing invoices
    bool bUsaData = false;
    bool bConsiderarProdDevolv = false; // subtract what the customer returned
};

// A row of the balance query.
struct TSaldoEntregaFutura
{
    int id_identificador = 0;
    int id_estoque = 0;
    int id_cliente = 0;
    QString cliente;
    QString descricao;
    platform::Currency qtd_entrega_futura, qtd_entregue, saldo, qtd_atual;
};

// A row of the detail query: an invoice behind a balance.
struct TDetalheEntregaFutura
{
    int nf_numero = 0;
    QString nf_serie;
    QDate dt_emissao;
    platform::Currency qtd_item;
    QString tipo; // "Entregue" or "Futuro"
};

struct TDataSetsEntregasFuturas
{
    std::vector<TSaldoEntregaFutura> QueryEntregasFuturas;
    std::vector<TDetalheEntregaFutura> QueryEntregasFuturasDetail; // of the first row, with Detail
    QString sqlSaldos, sqlDetalhe;                                 // the statements as sent (values bound)
};

// Customer ids as an IN list ("1, 7, 9"); texts are only ever made from integers.
QString ListaClientesIN(const std::vector<int> &ids);
// Runs of consecutive ids as "(%s.id_cliente between 1 and 3 or %s.id_cliente between 10 and 12)".
QString FaixasClientesBETWEEN(const std::vector<std::pair<int, int>> &faixas);

// Billed ("922") and delivered ("116"/"117") quantities per product (and customer).
class TEntregaFutura
{
public:
    explicit TEntregaFutura(platform::db::Connection &conexao) : FConexao(conexao) {}

    platform::db::Connection &Conexao() const { return FConexao; }

    // The customer condition for one alias, ending in " and " (empty for every customer). Throws
    // std::logic_error when both lists are given and std::invalid_argument for a text that is not an id
    // list or a range text as built above.
    static QString MontaFiltroClientes(const QString &alias, const TDadosConsultaEntregasFuturas &dados);
    static QString SQLEntregasFuturas(const TDadosConsultaEntregasFuturas &dados);
    static QString SQLEntregasFuturasDetail(const TDadosConsultaEntregasFuturas &dados);

    TDataSetsEntregasFuturas ConsultaEntregasFuturas(const TDadosConsultaEntregasFuturas &dados);
    // From inner texts (several joined by "union all"); takes the flags, invoice and period of `dados`.
    TDataSetsEntregasFuturas ConsultaEntregasFuturas(const QString &sql, const QString &sqlDetail,
                                                     const TDadosConsultaEntregasFuturas &dados);

    // The invoices behind one balance row (customer 0: every customer), with the last period.
    std::vector<TDetalheEntregaFutura> RecarregaDetalhe(int idIdentificador, int idCliente) const;

private:
    platform::db::Connection &FConexao;
    QString FSQLDetalhe; // the last detail statement
};

// The customer list of the report compressed: runs of consecutive ids as BETWEEN ranges and isolated ids in
// IN lists of at most `maxIN` elements, each one a member of a "union all".
struct TConsultasClientes
{
    QString sql, sqlDetail;
    QStringList listasIN; // the IN lists made, in order
    QString faixas;       // the range condition made (empty when none)
};
TConsultasClientes CompactaClientes(std::vector<int> ids, const TDadosConsultaEntregasFuturas &base,
                                    int maxIN = 1500);

// The delivery dialog's rows without widgets.
struct TLinhaEntregaFutura
{
    int ID_Identificador = 0;
    int ID_Estoque = 0;
    QString Descricao;
    platform::Currency Qtd_entrega_futura, Qtd_entregue, Saldo, Qtd_entregar;
    bool SaldoSuficiente() const { return Saldo - Qtd_entregar >= platform::Currency(); }
};

class TSaldosEntregaFutura
{
public:
    // The balances of a customer (balance above 0), this invoice's own items left out.
    void CarregaSaldos(TEntregaFutura &entrega, int idCliente, int idNFVenda, bool considerarDevolvidos);
    // An item already on the invoice: added to the delivered quantity of its product's visible row.
    void AddItemNotaAtual(int idIdentificador, platform::Currency quantidade);
    // Rows still shown (balance above 0).
    std::vector<TLinhaEntregaFutura *> Visiveis();
    // The lines "Produto "x" com saldo insuficiente." of the rows that ask more than their balance.
    QStringList SaldosInsuficientes() const;

    std::vector<TLinhaEntregaFutura> linhas;
};

} // namespace tavil::backoffice::sale_imports
