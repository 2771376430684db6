#pragma once
// For the schema model's tests: the schema library's own verdict on a tree, and random changes of a tree.

#include <random>
#include <string>

#include <QString>

#include <libxml/tree.h>

#include "platform/xml/modelo_schema.h"

namespace tavil::testes {

// 0 when libxml2 finds the tree valid against the schema file (compiled here once per file, apart from the
// program's cache); its findings gathered in `achados` when given.
int ValidaPelaBiblioteca(xmlDoc *doc, const QString &arquivoSchema, QString *achados = nullptr);

// The model's verdict on a tree checked against the library's and the validation's (gtest expectations,
// `onde` naming the case): what the model proves valid the library finds valid and the validation takes; a
// definite violation refuses the tree with the model's finding first (where the library takes the tree,
// the finding is a broken pattern: lengths and enumerations the library checks as the model does);
// otherwise the validation's verdict is the library's.
platform::ModeloSchema::Veredito ConfereVereditos(const platform::ModeloSchema &modelo, xmlDoc *doc,
                                                  const QString &arquivoSchema, const std::string &onde);

// One random change of the tree: an element left out, repeated, moved after the next one or renamed, a
// value or an attribute changed.
void MudaArvore(xmlDoc *doc, std::mt19937 &g);

} // namespace tavil::testes
