#pragma once

#include <optional>

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db
namespace tavil::platform::dataset {
class ClientDataSet;
}

// What the purchase invoice window reads besides the purchase itself: the store's state, city and CNPJ, the
// buyers, carriers and bearers its lists offer, a supplier's name, state and CNPJ, the store's own series,
// the purchases and sales a purchase may refer to, and the empty shape of an item's import declaration.
// Every value is bound, never written into the SQL text.
namespace tavil::backoffice::purchase_form {

// An entry of a list: the record's id and the text shown.
struct TOpcaoCadastro
{
    int id = 0;
    QString nome;
};

// The supplier's party as the CFOP of the invoice needs it; `informado` when the supplier exists.
struct TParteFornecedor
{
    bool informado = false;
    QString uf, cnpj;
};

class TCadastrosNFCompra
{
public:
    explicit TCadastrosNFCompra(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The store (V_EMITENTE's first row): its state and its city id; empty without a store.
    QString UfEmitente() const;
    QString CidadeEmitente() const;
    // TB_EMITENTE's first CNPJ, as stored.
    QString CnpjEmitente() const;

    // The buyers (V_FUNC_COMPRADOR) and the active carriers, by name.
    QList<TOpcaoCadastro> Compradores() const;
    QList<TOpcaoCadastro> Transportadoras() const;
    // The bearers of the payables, by description, and the description of one (empty when none).
    QList<TOpcaoCadastro> Portadores() const;
    QString DescricaoPortador(int idPortador) const;

    // The supplier's name; nothing when there is no such supplier.
    std::optional<QString> NomeFornecedor(int idFornec) const;
    // The supplier's state (trimmed) and CNPJ; nothing read for an id of 0 or less.
    TParteFornecedor ParteFornecedor(int idFornec) const;

    // The store's own series (TB_NFVENDA_GEN_ID) by series into `series`, with SERIEMODELO "series/model";
    // `soModelo55`: only the model-55 ones, the homologation series 99 in homologation (NFE-AMBIENTE "2"),
    // else the active ones but 99.
    void CarregaSeriesProprias(platform::dataset::ClientDataSet &series, bool soModelo55) const;

    // The purchases not cancelled a purchase may refer to, newest first, each unchecked (CHECADO "N").
    static QString SqlComprasOrigem();
    // The sale invoices not cancelled (nor managerial) of that number, newest first.
    static void PreparaVendasDoNumero(platform::db::Query &q, qlonglong numero);
    // The same columns for the one sale invoice of that id (cancelled or not: it is already referred to).
    static void PreparaVendaDoId(platform::db::Query &q, int idNFVenda);
    // TB_NFC_ITEM_IMPORTACAO's columns without rows: the dialog of an item's import declaration.
    static QString SqlDeclaracaoImportacaoVazia();

private:
    QList<TOpcaoCadastro> lista(const QString &sql, const char *id, const char *nome) const;

    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice::purchase_form
