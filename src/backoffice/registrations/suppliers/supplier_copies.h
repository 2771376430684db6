#pragma once

#include <QString>

#include "backoffice/registrations/customers/customer_checks.h"
#include "backoffice/registrations/customers/customer_record.h"
#include "backoffice/registrations/suppliers/supplier_record.h"
#include "shared/routines/registrations/registration_copy.h"

namespace tavil::platform::db {
class Connection;
}

// The copies between the two registrations made from the forms: the supplier on screen into the customers
// ("Cliente" of the supplier form) and the customer on screen into the suppliers ("Fornecedor" of the
// customer form). Each copies the values the form holds (saved or not) with its further addresses, in ONE
// transaction, and leaves the source untouched; what is written is the shared rule of
// registration_copy.h, the same the invoices' copies by id use. Questions go through the interaction; the
// outcome is a message to show.
namespace tavil::backoffice {

struct TResultadoCopia
{
    int id = 0;       // the new record's key; 0 when nothing was written
    QString mensagem; // "Dados gravados com sucesso.", "Não foi possível gravar os dados." or a refusal
    platform::MessageKind tipo = platform::MessageKind::Information;
};

// `generator` hook as in the savers (empty: GeraCodigoCompartilhado).
using TGeraCodigo = shared::TGeraChaveCopia;

TResultadoCopia CopiaFornecedorEmCliente(platform::db::Connection &conexao,
                                         const TCadastroFornecedor &fornecedor, TInteracaoCliente &interacao,
                                         const TGeraCodigo &geraCodigo = {});

TResultadoCopia CopiaClienteEmFornecedor(platform::db::Connection &conexao, const TCadastroCliente &cliente,
                                         TInteracaoCliente &interacao, const TGeraCodigo &geraCodigo = {});

} // namespace tavil::backoffice
