#pragma once

#include <functional>

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTreeWidget>

namespace tavil::platform::db {
class Query;
}

// Tree views whose nodes carry a seven-digit code and a description ("0000123 - CAIXA"): loading
// nodes, reading a node's code and description, accepting and confirming a drop and deleting a branch.
namespace tavil::shared {

bool NoTemCodigo(const QTreeWidgetItem *no);
int CodigoDoNo(const QTreeWidgetItem *no);
QString DescricaoDoNo(const QTreeWidgetItem *no);

// The position of the node in the whole tree, counted top-down through every branch (0 for the first
// top-level node); -1 for a node that is not in a tree.
int IndiceAbsolutoNo(const QTreeWidgetItem *no);
// The node at that position; nullptr when there is none.
QTreeWidgetItem *NoPorIndiceAbsoluto(const QTreeWidget *arvore, int indice);

// Adds a child of `pai` (a top-level node when null) whose text is the code as seven digits, " - " and
// the description (with `comCodigo`), else the description alone; returns its absolute index.
int AdicionaNoArvore(QTreeWidget *arvore, QTreeWidgetItem *pai, int codigo, bool comCodigo,
                     const QString &descricao);

// For every row from the query's current row to its end adds a node with the row's `campoCodigo` (as
// integer) and its DESCRICAO; then expands `pai` when given. The query is left at its end.
void CarregaNosArvore(QTreeWidget *arvore, platform::db::Query &query, QTreeWidgetItem *pai,
                      const QString &campoCodigo, bool comCodigo);

// Deletes every descendant of the node (the last child first, each child's own children before it);
// then, with `excluiNo`, the node itself (the caller's pointer is then gone).
void ExcluiNosFilhos(QTreeWidgetItem *no, bool excluiNo);

// Whether a drag over the tree may be dropped at `ponto` (viewport coordinates): only from the tree
// itself, on a node, and not on the dragged (selected) node or one of its descendants.
bool PermiteSoltarNo(const QTreeWidget *arvore, const QObject *origem, const QPoint &ponto);

// The confirmation of a drop: the origin (a node of the hidden copy tree) and the target; true goes on.
using TCopiaNode = std::function<bool(QTreeWidgetItem *origem, QTreeWidgetItem *destino)>;

// Confirms the drop of the selected node on the node at `ponto`: copies the tree into the form's hidden
// copy tree (made on first use, owned by `form`), takes there the node of the selected one as the
// origin, checks the levels when asked (the origin one level below the target, above `nivelInicial`,
// the target not at `nivelFinal`), asks `confirma` (which moves the record) and selects the target. The
// callback must not delete the target node.
void MoveNoArvore(QTreeWidget *arvore, const QObject *origem, const QPoint &ponto, bool testaNivel,
                  int nivelInicial, int nivelFinal, QPointer<QTreeWidget> &arvoreCopia, QWidget *form,
                  const TCopiaNode &confirma);

// The level of a node (0 for a top-level node).
int NivelNo(const QTreeWidgetItem *no);

} // namespace tavil::shared
