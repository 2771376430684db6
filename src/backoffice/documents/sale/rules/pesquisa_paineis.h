#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "backoffice/documents/lines/pesquisa_produto_linha.h"

// The inline search panels of the sale invoice window (customer, nature of operation, pickup and delivery
// parties): the typed text becomes the statement that fills the panel's grid. Digits decide an id, a phone,
// a CPF or a CNPJ; words are compared by the checked mode ("Campo inteiro", "Começando com", "Contendo")
// without regard to case or accents. Every typed value is bound, never written into the SQL text.
namespace tavil::backoffice::sale_form {

using items::TModoPesquisa;

enum class TPainelPesquisa { Cliente, Natureza, Retirada, Entrega };

// What the text was taken for.
enum class TCriterioPesquisa { Todos, Codigo, Telefone, CPF, CNPJ, CFOP, Nome };

struct TPesquisaPainel
{
    QString sql;
    QVariantList valores; // in the order of the "?" placeholders
    TCriterioPesquisa criterio = TCriterioPesquisa::Todos;
    // The text the edit shows after the search (the digits of a code search).
    QString textoEdit;
    // False for a code search: the grid stays folded.
    bool desdobraGrade = true;
};

// The options of a search besides the text.
struct TOpcoesPesquisa
{
    // The checked mode item; empty (no item checked) adds no name condition.
    std::optional<TModoPesquisa> modo = TModoPesquisa::ComecandoCom;
    // A positive Tag of the edit: the id of the record already resolved (searched by that id).
    int tagId = 0;
    // Customer: search the trade name instead of the name (F3 or "Procurar pelo Nome Fantasia").
    bool nomeFantasia = false;
    // Nature: only natures whose CFOP moves no stock (model 1 invoices in MG and RO).
    bool a1NaoMovimenta = false;
    // Nature: the entry natures (CFOP beginning with 1 to 4) of the purchase invoice instead of the exit ones.
    bool entrada = false;
};

// The text of a column compared without regard to case or accents (UNICODE_CI_AI).
QString Comparavel(const QString &coluna);
// Adds the name condition of the mode to the statement, the upper-cased text (or each word of it for
// "Contendo") bound; no mode adds nothing.
void CondicaoNome(TPesquisaPainel &p, const QString &coluna, const QString &texto,
                  const std::optional<TModoPesquisa> &modo);

// How the digits of a text are read by the customer, pickup and delivery panels.
TCriterioPesquisa ClassificaTexto(const QString &texto);

// The search run by Enter in the panel's edit.
TPesquisaPainel MontaPesquisaPainel(TPainelPesquisa painel, const QString &texto,
                                    const TOpcoesPesquisa &opcoes);

// The statement run when the panel is left with a text that names no resolved record: the active records
// whose name contains the text, ordered by name (for the nature: by description).
TPesquisaPainel MontaLigacaoPainel(TPainelPesquisa painel, const QString &texto);

// Whether the first row of a search is the record typed: the text equals its name, its id or one of its
// phones, or the masked digits of the text equal its (non-blank) CPF or CNPJ.
struct TLinhaPesquisada
{
    QString nome;
    QString id;
    QStringList telefones;
    QStringList documentos;
};
bool CorrespondePesquisa(const QString &texto, const TLinhaPesquisada &linha);

} // namespace tavil::backoffice::sale_form
