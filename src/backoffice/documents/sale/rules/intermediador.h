#pragma once

#include <QString>

#include "shared/routines/registrations/intermediaries.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// The marketplace intermediaries (TB_INTERMED_MKTPLACE) as the sale invoice and the intermediaries'
// registration see them: a customer with a CNPJ and the seller's name or profile on its platform. Written
// in a transaction of their own on the connection given, under the logged-in user's rights.
namespace tavil::backoffice::sale_form {

using shared::BuscaClienteIntermediador;
using shared::BuscaIntermediador;
using shared::CarregaClienteIntermediador;
using shared::CarregaIntermediador;
using shared::Gravar_Intermediador;
using shared::kTamanhoIdentUsuario;
using shared::RecusaIntermediador;
using shared::RetornarInd_Intermed;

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

} // namespace tavil::backoffice::sale_form
