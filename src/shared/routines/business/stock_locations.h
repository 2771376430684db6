#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// Stock per location: the registry of locations (TLocaisEstoque), a product's quantity in each location
// (TProdutoLocais with its records TProdutoLocal), the history of changes made on the product and the free
// routines that carry location quantities through a document (sale and purchase invoices, sale orders,
// service orders). Nothing here starts or commits a transaction: the statements run in the transaction the
// caller gives (a document's save, an invoice cancellation) or, without one, each in its own.
namespace tavil::shared {

using platform::Currency;

struct TLocal
{
    int idLocal = 0;
    QString descricao;
    QString status = QStringLiteral("A");
};

// The document a list of entries belongs to: its key (0 none), its location table and the item-key column.
struct TDocumentoVinculado
{
    int codigo = 0;
    QString tabela;
    QString coluna;
};

// One product in one location, or one location entry of a document item.
struct TProdutoLocal
{
    int idEstProdutoLocal = 0;
    int idIdentificador = 0;
    int idLocalVinculado = 0;
    int idLocal = 0;
    QString descLocal;
    Currency qtdLocal; // as input of a store operation: the amount to add (negative to take)
    Currency qtdReservada;
    Currency qtdAnterior;
    Currency qtdNova;
    QString localPadrao = QStringLiteral("N");
    Currency qtdMovimentar;     // what the document item moves in this location now
    Currency qtdMovimentada;    // what the stored document had already moved here
    int idVinculoAlteracao = 0; // item number (invoices) or item key (orders); -1 marked deleted
    int idVinculoItem = 0;      // key of the stored document item
    QString excluido = QStringLiteral("N");
};

using ListaProdutoLocal = std::vector<std::shared_ptr<TProdutoLocal>>;

class TLocaisEstoque
{
public:
    // On `conexao`, or on the main connection when null. `transacao` (optional) is the caller's.
    explicit TLocaisEstoque(platform::db::Connection *conexao = nullptr,
                            platform::db::Transaction *transacao = nullptr);

    TLocal local;
    std::vector<TLocal> locais;

    bool incluirLocal(); // update or insert matching ID_LOCAL; a new location (key 0) gets the database's key
    bool alterarLocal();
    bool excluirLocal();
    // Every location; `somenteAtivos` restricts to STATUS 'A'.
    bool consultarLocais(bool somenteAtivos = false);

private:
    platform::db::Connection &m_conexao;
    platform::db::Transaction *m_transacao;
};

class TProdutoLocais
{
public:
    explicit TProdutoLocais(platform::db::Connection *conexao = nullptr,
                            platform::db::Transaction *transacao = nullptr);

    TProdutoLocal produtoLocal;
    ListaProdutoLocal produtoLocais;
    qint16 idFuncionario = 0;
    TDocumentoVinculado docVinculado;

    // The filters the callers use.
    enum class Filtro { Nenhum, SomenteAtivos, LocalPadrao, ItemDocumento };
    // Fills produtoLocais: the product's rows (no document), or the location rows of the linked document.
    // ItemDocumento restricts to the item key `idItem`.
    bool consultarProdutoLocais(Filtro filtro = Filtro::Nenhum, int idItem = 0);
    bool incluirProduto(int indice = -1);
    bool alterarProduto(int indice = -1);
    bool excluirProduto();
    bool definirLocalPadrao();
    bool gravarVinculo(int indice);
    bool atualizarLocais() { return false; }
    Currency getQtdMovimentar() const;

    platform::db::Connection &conexao() const { return m_conexao; }
    platform::db::Transaction *transacao() const { return m_transacao; }

private:
    const TProdutoLocal &entrada(int indice) const;
    void gravaHistorico(const QString &tipo);

    platform::db::Connection &m_conexao;
    platform::db::Transaction *m_transacao;
};

// Kinds of ImportaLocaisDoDocumento.
inline constexpr quint8 kImportaLocalPadrao = 0;
inline constexpr quint8 kImportaItemPedido = 1;
inline constexpr quint8 kImportaItemNotaVenda = 2;

void ImportaLocaisDoDocumento(quint8 tipo, int codigoOrigem, TProdutoLocais &destino, int numItem,
                              int idItemOrigem, Currency quantidade, int idIdentificador);
bool SubstituiLocaisDoItem(ListaProdutoLocal &destino, const ListaProdutoLocal &origem, int numItem);
bool CopiaLocaisDoItem(ListaProdutoLocal &destino, const ListaProdutoLocal &origem, int numItem);
bool MarcaLocaisComoExcluidos(ListaProdutoLocal &lista, int numItem);
// Stores one document item's movements (the caller deleted the item's old link rows and holds the
// document's transaction).
bool GravaLocaisDoDocumento(TProdutoLocais &produtoLocais, int numItem, int idItemGravado);
// Each item with CONTROLA_LOCAIS "S" against the sum of its entries.
struct TItemConferencia
{
    int numItem = 0;
    Currency qtdItem;
    bool controlaLocais = false;
};
bool ConfereQuantidadesLocais(const ListaProdutoLocal &lista, const std::vector<TItemConferencia> &itens);
// 0 equal, 1 the quantity is smaller than the sum of qtdMovimentar, 2 greater.
quint8 ComparaQuantidadeLocais(const TProdutoLocais &produtoLocais, Currency quantidade);

} // namespace tavil::shared
