#pragma once

#include <optional>

#include <QString>
#include <QVariantMap>

#include "backoffice/registrations/registry_lookups/registry_lookup.h"

// What a registry answer changes in the customer's or the supplier's record ("Aplicar" of the look-up
// dialog): the forms ask "Sobrescrever os dados atuais?" for an existing record first, then write these
// values and, with a municipality code, select its state and municipality.
namespace tavil::backoffice {

struct TAplicacaoConsulta
{
    QString documento;           // the document control's new text
    QVariantMap colunas;         // record columns to write, by name
    std::optional<int> idCidade; // the municipality, when the answer had its code
    QString uf;                  // the answer's state (with idCidade)
};

// `documentoAtual` is the document control's text, `somenteLeitura` whether it can be edited.
TAplicacaoConsulta AplicaDadosConsulta(const TDadosConsulta &retDados, const QString &documentoAtual,
                                       bool somenteLeitura);

} // namespace tavil::backoffice
