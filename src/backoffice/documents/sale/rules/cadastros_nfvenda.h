#pragma once

#include <QByteArray>

#include <optional>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// What the sale invoice window reads besides the invoice itself: the store's CNPJ and state, whether a
// model-55 invoice exists, the store's tax regime, a CFOP of the system, a nature's billing and price-table
// flags, the customer's delivery address, company registration and open receivables, and the salespeople,
// carriers and a carrier's vehicles its lists offer. Each read runs in a read-only transaction of its own;
// every value is bound, never written into the SQL text.
namespace tavil::backoffice::sale_form {

// The store as the window opens: CNPJ and state trimmed (nothing read without a store).
struct TLojaNFVenda
{
    std::optional<QString> cnpj, uf;
    bool existeModelo55 = false;
    QByteArray logo; // the store's logo (JPEG; empty: none)
};

// A customer's company registration (TB_CLI_PJ).
struct TClientePJ
{
    QString inscEstad, indIE;
};

// What a recorded invoice's own instalments give back to its customer's available credit while it is
// changed (its receivables already use that credit): with a single payment form, the invoice's total when its
// plan has instalments; with several forms, the payments made in instalments whose kind is a term one
// (ID_FMANFCE above 4) or, when CARTAO_LIMITE_CREDITO is "S", a credit card (3). 0 otherwise.
platform::Currency LimiteDaPropriaNota(platform::db::Connection &conexao, int idNFVenda, int idFmaPgto,
                                       int idParcela, platform::Currency vlrTotal);

class TCadastrosNFVenda
{
public:
    explicit TCadastrosNFVenda(platform::db::Connection &conexao) : m_conexao(conexao) {}

    TLojaNFVenda Loja() const;
    // Whether the store is in the simplified regime (V_EMITENTE.SIMPLES "S").
    bool EmitenteSimples() const;
    // Whether the CFOP is one of the system's (TB_CFOP_SIS).
    bool ExisteCFOP(const QString &cfop) const;

    // The nature's GFR trimmed ("F": it bills); empty for an id of 0 or less or an unknown nature.
    QString GFRNatureza(int idNatureza) const;
    // The nature's NAO_APLICA_TAB_PRECO as stored; empty for an id of 0 or less or an unknown nature.
    QString NaoAplicaTabPrecoNatureza(int idNatureza) const;
    // The nature adds the relieved ICMS to the lines' price (ACRES_ITEM_COMP_DESO "S").
    bool AcrescentaDesoneracaoNatureza(int idNatureza) const;

    // Whether the customer has a delivery address (TB_CLI_END_CMPL of type 2).
    bool ClienteTemEnderecoEntrega(int idCliente) const;
    // Whether the customer has open receivables (V_CLIENTE_EM_ABERTO).
    bool ClienteEmAberto(int idCliente) const;
    // The customer's company registration; nothing when the customer has none.
    std::optional<TClientePJ> ClientePJ(int idCliente) const;

    // The active salespeople (ID_FUNCIONARIO, NOME) by name.
    void CarregaVendedores(platform::dataset::ClientDataSet &ds) const;
    // The carriers with their address, city, state and registration, by name.
    void CarregaTransportadoras(platform::dataset::ClientDataSet &ds) const;
    // The carrier's vehicles by plate, each marked recorded (STATUSGRAVACAO "X").
    void CarregaVeiculos(platform::dataset::ClientDataSet &ds, int idTransportadora) const;

private:
    bool existe(const QString &sql, int id) const;
    std::optional<QString> colunaNatureza(const QString &coluna, int idNatureza) const;

    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice::sale_form
