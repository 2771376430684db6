#pragma once
// For the schema model's tests: the schema library's own verdict on a tree, and random changes of a tree.

#include <random>

#include <QString>

#include <libxml/tree.h>

namespace tavil::testes {

// 0 when libxml2 finds the tree valid against the schema file (compiled here once per file, apart from the
// program's cache); its findings gathered in `achados` when given.
int ValidaPelaBiblioteca(xmlDoc *doc, const QString &arquivoSchema, QString *achados = nullptr);

// One random change of the tree: an element left out, repeated, moved after the next one or renamed, a
// value or an attribute changed.
void MudaArvore(xmlDoc *doc, std::mt19937 &g);

} // namespace tavil::testes
