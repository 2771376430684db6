#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "backoffice/documents/sale/rules/pesquisa_paineis.h"

namespace tavil::platform::db {
class Connection;
}

// The supplier section of the purchase invoice window without widgets: the search run by Enter (digits
// decide a code, a phone or a CPF/CNPJ; words go through the checked mode without regard to case or
// accents), the statement that settles a text typed without choosing, and the customer registrations of the
// same party. Every typed value is bound, never written into the SQL text.
namespace tavil::backoffice::purchase_form {

using sale_form::TCriterioPesquisa;
using sale_form::TModoPesquisa;
using sale_form::TPesquisaPainel;

struct TOpcoesPesquisaFornecedor
{
    std::optional<TModoPesquisa> modo = TModoPesquisa::ComecandoCom;
    // A positive Tag of the edit: the supplier already chosen (searched by that id).
    int tagId = 0;
    // F3: the trade name instead of the name.
    bool nomeFantasia = false;
    // The header's NF_MODELO and NFE_ORIGEM: carriers (line of business 34) only for a CT-e (model 57).
    QString modelo;
    QString chaveOrigem;
};

// How the text is read: 1 to 6 digits (no letter, no blank) the code, 7 to 10 a phone, 11 a CPF, 14 a CNPJ,
// anything else a name.
TCriterioPesquisa ClassificaTextoFornecedor(const QString &texto);

// Whether the document is a CT-e: model "57", or the model digits (21 and 22) of the access key.
bool DocumentoTransporte(const QString &modelo, const QString &chaveOrigem);

// The search of Enter (and of F3) over the active suppliers, ordered by the searched field.
TPesquisaPainel MontaPesquisaFornecedor(const QString &texto, const TOpcoesPesquisaFornecedor &opcoes);

// The statement run when the section is left with a text that names no chosen supplier: the active
// suppliers whose name contains the text, ordered by name.
TPesquisaPainel MontaLigacaoFornecedor(const QString &texto);

// Whether the first row found is the supplier typed: its name, its code, its commercial or fax phone, or
// the text's digits masked as a CPF/CNPJ equal to its CNPJ.
struct TFornecedorPesquisado
{
    int id = 0;
    QString nome, foneComer, foneFax, cnpj;
};
bool FornecedorCorresponde(const QString &texto, const TFornecedorPesquisado &linha);

// The active customer whose CPF/CNPJ is the text typed (as typed, then masked); 0 when none.
int ClientePorDocumento(platform::db::Connection &conexao, const QString &texto);

// The customer registrations of the supplier's party: without a returned-sale customer, the active
// customers with the supplier's CNPJ, name and state registration (case-insensitive); with one, that
// customer when active.
struct TFornecedorParte
{
    QString cnpj, nome, inscEstad;
};
QList<int> ClientesDoFornecedor(platform::db::Connection &conexao, const TFornecedorParte &fornecedor,
                                int idClienteDevolucao);

} // namespace tavil::backoffice::purchase_form
