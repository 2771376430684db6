#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "platform/core/currency.h"
#include "shared/routines/registrations/further_address.h"
#include "shared/routines/registrations/registration_values.h"

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

// A customer as the customer form edits it, without widgets: the columns of the main row and of its
// natural-person or legal-person rows by name, the document as typed, the state shown, the contributor
// indicator chosen, the photo, the additional fields, the billing and delivery addresses and the
// references. Loading and the defaults of a new customer live here; the checks and the save beside it.
namespace tavil::backoffice {

// The suppliers' line of business of doctors (the prescriptions' doctors are such suppliers).
inline constexpr int kRamoMedico = 41;

// What happened to a row since it was loaded: 'X' untouched, "I" inserted, "U" edited, "D" deleted.
enum class EstadoLinhaCliente { Inalterada, Inserida, Alterada, Excluida };

// A further address of the customer (TB_CLI_END_CMPL): type 1 billing, 2 delivery.
using TEnderecoCliente = shared::TEnderecoComplementar;

// A reference (TB_CLI_REFERENCIA).
struct TReferenciaCliente
{
    QString referencia;
    QString ddd;
    QString fone;

    bool vazia() const;
    bool operator==(const TReferenciaCliente &) const = default;
};

struct TCadastroCliente
{
    // The customer opened (the form's Tag): 0 for a new one, even after a failed save took a key.
    int id = 0;
    // Columns of TB_CLIENTE, TB_CLI_PF, TB_CLI_PJ and TB_CLI_PF_ADICIONAIS by name: texts as QString,
    // dates as QDate, keys and counts as integers, LIMITE and RENDA as Currency plain text, photos as
    // QByteArray; a missing or invalid value is null.
    QVariantMap campos;
    // The same columns as loaded (the name, salesman, limit and cash-back programme are compared).
    QVariantMap carregados;
    // TB_CLI_ADICIONAL (ADICIONAL1, ADICIONAL2, ID_ESTRANG) and whether it is inserted or edited.
    QVariantMap adicional;
    EstadoLinhaCliente estadoAdicional = EstadoLinhaCliente::Inalterada;

    QString documento;          // the CNPJ/CPF field as typed (formatted after its leave check)
    QString documentoCarregado; // the document as loaded
    QString uf;                 // the state shown; "EX" for a foreign customer
    QString indicadorIE;        // the contributor radio chosen: "1", "2", "9" or empty for none
    QByteArray foto;            // the photo frame's picture; empty for none

    TEnderecoCliente cobranca{0, 1};
    EstadoLinhaCliente estadoCobranca = EstadoLinhaCliente::Inalterada;
    std::vector<TEnderecoCliente> entregas;
    std::vector<TReferenciaCliente> referencias;

    // --- access by column ---
    QVariant valor(const QString &coluna) const { return campos.value(coluna); }
    QString texto(const QString &coluna) const;
    int inteiro(const QString &coluna) const; // 0 when null
    QDate data(const QString &coluna) const;  // invalid when null
    std::optional<platform::Currency> moeda(const QString &coluna) const;
    std::optional<platform::Currency> moedaCarregada(const QString &coluna) const;
    void define(const QString &coluna, const QVariant &valor) { campos.insert(coluna, valor); }
    void defineMoeda(const QString &coluna, std::optional<platform::Currency> valor);
    bool novo() const { return id == 0; }
};

// The digits of the document.
QString DigitosDocumento(const TCadastroCliente &cliente);
// Written as a natural person: the state is not "EX" and the document has 11 digits or none.
bool GravaComoPessoaFisica(const TCadastroCliente &cliente);

// A new customer: Brazil, the server's date as registration, active, not owning nor financing a home, the
// store's CEP and municipality, and the state of that municipality.
TCadastroCliente NovoCliente(platform::db::Connection &conexao, const QDate &hoje);

// The customer with its additional fields, billing and delivery addresses and references; nothing when
// there is no customer with that key. Database errors rise.
std::optional<TCadastroCliente> CarregaCliente(platform::db::Connection &conexao, int idCliente);

using shared::LinhaPorNome;
using shared::ValorComoMoeda;

// The state of a municipality (TB_CIDADE_SIS), empty when unknown.
QString UfDoMunicipio(platform::db::Connection &conexao, int idCidade);

} // namespace tavil::backoffice
