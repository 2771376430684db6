#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QVariantMap>

#include "shared/routines/registrations/further_address.h"

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

// The one home of what a copy between the customers and the suppliers writes. The forms hand over the
// values they hold (saved or not); the invoices read the registration by its id into the same values.
// The questions and the messages stay with each caller.
namespace tavil::shared {

// The source registration: its columns by name as the registration records hold them (see
// registration_values.h), its additional fields (ADICIONAL1, ADICIONAL2, ID_ESTRANG) and its further
// addresses (only those with a type above 0 are copied).
struct TDadosCopiaCadastro
{
    QVariantMap campos;
    QVariantMap adicional;
    std::vector<TEnderecoComplementar> enderecos;

    QString texto(const QString &coluna) const { return campos.value(coluna).toString(); }
};

// The key of a new row for a generator (a name from the code); empty: GeraCodigoCompartilhado.
using TGeraChaveCopia = std::function<int(platform::db::Connection &, const QString &)>;

// The current row of a registration's view (V_FORNECEDORES, V_CLIENTES) as the values of a copy: its
// columns, and its ADICIONAL1, ADICIONAL2 and ID_ESTRANG as the additional fields; no addresses.
TDadosCopiaCadastro DadosParaCopia(const platform::db::Query &linha);

// The name of a customer whose CPF_CNPJ (resp. a supplier whose CNPJ) is the document, trimmed; empty when
// none has it or the document is blank.
QString ClienteComDocumento(platform::db::Connection &conexao, const QString &documento);
QString FornecedorComDocumento(platform::db::Connection &conexao, const QString &documento);

// The supplier as a new customer, in one transaction of `conexao`; the new id, or 0 when a write failed
// (everything rolled back). The keys are taken before the transaction starts.
// - TB_CLIENTE: NOME, ID_PAIS, CONTATO, the address, the phones, e-mails, LIMITE, ID_RAMO and ID_CIDADE of
//   the same names; OBSERVACAO the plain text of the supplier's rich text; FONE_CELUL the supplier's, or its
//   FONE_0800 when that is null. Empty texts are null.
// - A 14-digit CNPJ gives TB_CLI_PJ (CNPJ, NOME_FANTA, INSC_ESTAD, INSC_MUNIC and IND_IE_DEST: "2" when the
//   registration in capitals holds "ISEN", "1" when it is filled, else "9"); any other document a person:
//   TB_CLI_PF (CPF the document, IDENTIDADE the registration), TB_CLI_PF_ADICIONAIS ("N", "N") and
//   TB_CLI_ADICIONAL with the additional fields.
// - Every further address becomes a TB_CLI_END_CMPL row; a failing one still lets the others be tried
//   before the rollback.
int GravaFornecedorComoCliente(platform::db::Connection &conexao, const TDadosCopiaCadastro &fornecedor,
                               const TGeraChaveCopia &geraChave = {});

// The customer as a new supplier, in one transaction of `conexao`; the new id, or 0 when a write failed
// (everything rolled back). The keys are taken before the transaction starts.
// - TB_FORNECEDOR: the columns of the same names (NOME, NOME_FANTA, CONTATO, INSC_MUNIC, the address, the
//   phones, e-mails, STATUS, ID_CIDADE, LIMITE, ID_RAMO, ID_PAIS, OBSERVACAO); CNPJ the customer's CPF when
//   it is not blank, else its CNPJ; INSC_ESTAD its INSC_ESTAD when its CNPJ has 14 digits, else its
//   IDENTIDADE; FONE_0800, SITE and DT_PRICOMP null. Empty texts are null.
// - TB_FOR_ADICIONAL with the additional fields, and every further address as a TB_FOR_END_CMPL row.
int GravaClienteComoFornecedor(platform::db::Connection &conexao, const TDadosCopiaCadastro &cliente,
                               const TGeraChaveCopia &geraChave = {});

} // namespace tavil::shared
