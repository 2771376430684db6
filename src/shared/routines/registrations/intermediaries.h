#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// The marketplace intermediaries (TB_INTERMED_MKTPLACE): a customer with a CNPJ and the seller's name or
// profile on its platform. Shared by the back office's invoices and the point of sale's import of orders
// from delivery platforms; written on the connection given, under the logged-in user's rights.
namespace tavil::shared {

// Stores one intermediary in a read-committed transaction of its own: `idIntermed` above 0 updates that
// row, otherwise a new id from GEN_TB_INTERMED_MKTPLACE_ID is inserted; a customer id of 0 or less is
// stored as null. Returns the id; a failure rolls back and rises.
int Gravar_Intermediador(platform::db::Connection &conexao, int idIntermed, int idCliente,
                         const QString &identUsuario);

// The id of the intermediary whose customer has the CNPJ (digits or formatted) and whose seller
// identification is `identUsuario`; a missing customer (a company named `nome`) and a missing intermediary
// are created. Never rises: on a failure an audit row is written, the user is told, and the answer is 0.
int RetornarInd_Intermed(platform::db::Connection &conexao, const QString &nome, const QString &cnpj,
                         const QString &identUsuario);

// The seller's identification on the intermediary's platform: at most this many characters.
inline constexpr int kTamanhoIdentUsuario = 60;

// The message refusing a customer whose document is not a CNPJ (empty when it is one): the invoice
// dialog's text, or with `cadastro` the registration's.
QString RecusaIntermediador(const QString &cpfCnpj, bool cadastro = false);

// The registered intermediaries of active customers found by a text: digits below 6 by customer id, 6 and
// more by CNPJ, otherwise (or when nothing was found) by the name's start. Fields ID_CLIENTE, NOME,
// CPF_CNPJ, ID_INTERMED, IDENT_USUARIO.
void BuscaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                        const QString &texto);
// The registered intermediary of an id (active customer), in the same fields.
void CarregaIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                          int idIntermed);
// Active customers for the registration, found by a text: digits below 6 by id, 6 and more by CNPJ or CPF
// (formatted as stored), otherwise (or when nothing was found) by the name's start, by name. Fields
// ID_CLIENTE, NOME, CPF_CNPJ.
void BuscaClienteIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                               const QString &texto);
// The active customer of an id, in the same fields.
void CarregaClienteIntermediador(platform::db::Connection &conexao, platform::dataset::ClientDataSet &lista,
                                 int idCliente);

// The labels of the registration's record; its grid titles and messages are cut from them.
inline const QString kRotuloClienteIntermediador = QStringLiteral(
    "Cliente Intermediador da Transação (agenciador, plataforma de delivery, marketplace e similar) de "
    "serviços e de negócios:");
inline const QString kRotuloUsuarioIntermediador = QStringLiteral(
    "Nome do usuário ou identificação do perfil do vendedor no site do intermediador (agenciador, plataforma "
    "de delivery, marketplace e similar) de serviços e de negócios:");

// The text of a label up to (not including) the first `marca`, trimmed; the whole label without it.
QString RotuloAte(const QString &rotulo, const QString &marca);

// The registration's list: CODIGO (ID_INTERMED), ID_CLIENTE, DESCRICAO (the customer id as text),
// IDENT_USUARIO and NOME of the intermediaries whose customer is active, by name.
QString SqlCadastroIntermediadores();

// One record of the registration as its "OK" sees it.
struct TRegistroIntermediador
{
    int idIntermed = 0;   // 0 for a new one
    int idCliente = 0;    // the chosen customer (0: none chosen)
    QString textoCliente; // what the customer field shows
    QString cpfCnpj;      // the chosen customer's document
    QString identUsuario; // as typed
};

// Why a record cannot be stored: the message, its kind and the control to focus ("edtCliente",
// "edtUsuario" or empty); an empty message when it can.
struct TRecusaIntermediador
{
    QString mensagem;
    bool aviso = false; // a warning rather than an information
    QString controle;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};

// The checks of the registration's "OK", in order: a customer chosen, the seller's identification of 2 to
// 60 characters, the customer not registered under another intermediary, the customer's CNPJ.
TRecusaIntermediador ValidaRegistroIntermediador(platform::db::Connection &conexao,
                                                 const TRegistroIntermediador &r);

} // namespace tavil::shared
