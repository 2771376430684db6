#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "shared/routines/business/stock_locations.h"

namespace tavil::platform::db {
class Connection;
}

// The operations of the location dialogs and of the location frame of a document item, without widgets:
// adding a location to a product, transferring quantity between two locations of a product (both writes
// in one transaction), the documents that reserve a product and the item's spread over locations.
namespace tavil::backoffice {

// A refused input: the message and the control to focus.
struct TRecusaLocal
{
    QString mensagem;
    QString foco;
};

// The active locations, except `exceto` (0: none), by description.
std::vector<shared::TLocal> LocaisAtivos(platform::db::Connection &conexao, int exceto = 0);

// Adds the product to a location ("Incluir"): refused without a location ("Informe um Local!"). A location
// the product already has fails with the unique-key message of the location layer.
std::optional<TRecusaLocal> IncluiLocalProduto(platform::db::Connection &conexao, int idIdentificador,
                                               int idLocal, platform::Currency quantidade, bool localPadrao,
                                               qint16 idFuncionario);

// A transfer from the selected location of a product to another one.
struct TTransferenciaLocal
{
    int idIdentificador = 0;
    int idLocalAtual = 0;
    platform::Currency qtdAtual;     // the source's quantity as the dialog shows it
    platform::Currency qtdReservada; // the source's reserved quantity (does not limit the transfer)
    int idLocalDestino = 0;
    platform::Currency quantidade;
    qint16 idFuncionario = 0;
};

// The dialog's checks in order: a destination, a quantity above 0, not above the current quantity.
std::optional<TRecusaLocal> ValidaTransferencia(const TTransferenciaLocal &t);
// Checks, then writes the source (minus) and the destination (plus; a row created when the product has none
// there) with their history rows in ONE transaction: a failure of either write leaves both as they were and
// raises the location layer's error.
std::optional<TRecusaLocal> TransfereLocal(platform::db::Connection &conexao, const TTransferenciaLocal &t);

// One document that reserves the product (V_RESERVAS).
struct TReserva
{
    QString tipo;
    int numero = 0;
    platform::Currency qtdReservada;
    QDate dtDocumento;
};
struct TReservasProduto
{
    std::vector<TReserva> reservas; // by type, then number
    platform::Currency qtdReservada; // their sum
    platform::Currency diferenca;    // the current quantity minus the sum
};
TReservasProduto LeReservas(platform::db::Connection &conexao, int idIdentificador,
                            platform::Currency qtdAtual);

// The location frame of a document item (TframeLocais): the product's locations with the quantity the item
// moves in each, and their total.
class TLocaisDoItem
{
public:
    explicit TLocaisDoItem(shared::TProdutoLocais &prodLocais) : m_prodLocais(prodLocais) {}

    std::vector<shared::TProdutoLocal> linhas; // memLocais
    platform::Currency Qtd_Movimentar;

    // Shows the item's entries (or, without any, every location row of the product) plus, when the entries
    // came from the caller, the product's other active locations with nothing to move.
    void consultarLocais(int idIdentificador);
    // A row's quantity to move typed in the grid; the total follows.
    void alteraQtdMovimentar(int linha, platform::Currency valor);
    // The rows with something to move or already moved become the item's entries again.
    void atualizarProdutoLocais();

private:
    shared::TProdutoLocais &m_prodLocais;
};

} // namespace tavil::backoffice

namespace tavil::backoffice {

struct TResultadoCadastro;

// The location registry (TformCadastroLocaisEstoque): a blank description is refused ("Campo Descrição deve
// ser preenchido."); a new location (key 0 or less) gets the database's key in `id`; a location in use
// cannot be deleted (the location layer's message).
TResultadoCadastro GravaLocalEstoque(platform::db::Connection &conexao, int &id, const QString &descricao,
                                     bool ativo);
TResultadoCadastro ExcluiLocalEstoque(platform::db::Connection &conexao, int id);

} // namespace tavil::backoffice
