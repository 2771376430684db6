/*
 * Loads, numbers, deletes and checks drops of coded tree nodes. A node's absolute index comes from
 * one top-down walk that stops as soon as its visitor returns true, and both index functions use
 * it, so they are inverses of each other. MoveNoArvore relies on this to find the selected node's
 * twin in a cloned tree. It does not move nodes itself: the change is left to the callback, and
 * afterwards it only selects the target.
 */
#include "shared/routines/ui/tree_view_helpers.h"

#include "platform/db/query.h"
#include "shared/routines/controls/coded_node_text.h"

namespace tavil::shared {

bool NoTemCodigo(const QTreeWidgetItem *no)
{
    // Passes the text of column 0 to the overload that works on strings; a null node counts as
    // having no code.
    return no && NoTemCodigo(no->text(0));
}

int CodigoDoNo(const QTreeWidgetItem *no)
{
    return no ? CodigoDoNo(no->text(0)) : 0;
}

QString DescricaoDoNo(const QTreeWidgetItem *no)
{
    return no ? DescricaoDoNo(no->text(0)) : QString();
}

int NivelNo(const QTreeWidgetItem *no)
{
    int nivel = 0;
    // Counts the parents up to the root: a top-level node has none and gives 0, its grandchild
    // gives 2.
    for (const QTreeWidgetItem *p = no ? no->parent() : nullptr; p; p = p->parent())
        ++nivel;
    return nivel;
}

namespace {

// Walks the tree top-down; stops when `visita` returns true.
bool percorre(QTreeWidgetItem *no, int &contador, const std::function<bool(QTreeWidgetItem *, int)> &visita)
{
    // A node takes its number before its children do: A with children A1 and A2, followed by B,
    // gives 0, 1, 2, 3.
    if (visita(no, contador++))
        return true;
    for (int i = 0; i < no->childCount(); ++i) {
        if (percorre(no->child(i), contador, visita))
            return true;
    }
    return false;
}

bool percorreArvore(const QTreeWidget *arvore, const std::function<bool(QTreeWidgetItem *, int)> &visita)
{
    // One counter runs through all top-level branches, so numbering does not restart at each.
    int contador = 0;
    for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
        if (percorre(arvore->topLevelItem(i), contador, visita))
            return true;
    }
    return false;
}

bool ehAncestralOuProprio(const QTreeWidgetItem *ancestral, const QTreeWidgetItem *no)
{
    for (const QTreeWidgetItem *p = no; p; p = p->parent()) {
        if (p == ancestral)
            return true;
    }
    return false;
}

} // namespace

int IndiceAbsolutoNo(const QTreeWidgetItem *no)
{
    // A node outside a tree has no position to count from.
    if (!no || !no->treeWidget())
        return -1;
    int achado = -1;
    percorreArvore(no->treeWidget(), [&](QTreeWidgetItem *item, int indice) {
        if (item != no)
            return false;
        achado = indice;
        return true;
    });
    return achado;
}

QTreeWidgetItem *NoPorIndiceAbsoluto(const QTreeWidget *arvore, int indice)
{
    QTreeWidgetItem *achado = nullptr;
    if (indice < 0)
        return nullptr;
    percorreArvore(arvore, [&](QTreeWidgetItem *item, int i) {
        if (i != indice)
            return false;
        achado = item;
        return true;
    });
    return achado;
}

int AdicionaNoArvore(QTreeWidget *arvore, QTreeWidgetItem *pai, int codigo, bool comCodigo,
                     const QString &descricao)
{
    const QStringList texto{TextoNoCodificado(codigo, comCodigo, descricao)};
    auto *no = pai ? new QTreeWidgetItem(pai, texto) : new QTreeWidgetItem(arvore, texto);
    return IndiceAbsolutoNo(no);
}

void CarregaNosArvore(QTreeWidget *arvore, platform::db::Query &query, QTreeWidgetItem *pai,
                      const QString &campoCodigo, bool comCodigo)
{
    for (; !query.eof(); query.next())
        AdicionaNoArvore(arvore, pai, query.field(campoCodigo).asInteger(), comCodigo,
                         query.field(QStringLiteral("DESCRICAO")).asString());
    if (pai)
        pai->setExpanded(true);
}

void ExcluiNosFilhos(QTreeWidgetItem *no, bool excluiNo)
{
    if (!no)
        return;
    // Deleting an item takes it out of its parent, so childCount() falls by one each round and the
    // loop ends.
    while (no->childCount() > 0)
        ExcluiNosFilhos(no->child(no->childCount() - 1), true);
    if (excluiNo)
        delete no;
}

bool PermiteSoltarNo(const QTreeWidget *arvore, const QObject *origem, const QPoint &ponto)
{
    // Drag events of an item view can name its viewport as the source, so both objects count as
    // this tree.
    if (!arvore || (origem != arvore && origem != arvore->viewport()))
        return false;
    const QTreeWidgetItem *alvo = arvore->itemAt(ponto);
    if (!alvo)
        return false;
    const QTreeWidgetItem *selecionado = arvore->currentItem();
    // Dropping a node on itself or inside its own branch would make it its own ancestor.
    return !ehAncestralOuProprio(selecionado, alvo);
}

void MoveNoArvore(QTreeWidget *arvore, const QObject *origem, const QPoint &ponto, bool testaNivel,
                  int nivelInicial, int nivelFinal, QPointer<QTreeWidget> &arvoreCopia, QWidget *form,
                  const TCopiaNode &confirma)
{
    Q_UNUSED(origem)
    QTreeWidgetItem *alvo = arvore->itemAt(ponto);
    if (!alvo)
        return;
    // The pointer is null on first use and again after the form has deleted the copy, so a new
    // tree is made in both cases.
    if (!arvoreCopia) {
        arvoreCopia = new QTreeWidget(form);
        arvoreCopia->setObjectName(QStringLiteral("ArvoreCopiaNos"));
        arvoreCopia->setVisible(false);
    } else {
        // Frees the nodes of the previous drop; an origin kept by an earlier callback is no longer
        // valid.
        arvoreCopia->clear();
    }
    // clone() copies the children too, so both trees have the same shape and the same absolute
    // indexes.
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        arvoreCopia->addTopLevelItem(arvore->topLevelItem(i)->clone());

    // Without a current item the index is -1, the lookup gives null and the drop ends here.
    QTreeWidgetItem *noOrigem = NoPorIndiceAbsoluto(arvoreCopia, IndiceAbsolutoNo(arvore->currentItem()));
    if (!noOrigem)
        return;
    if (testaNivel) {
        const int nivelOrigem = NivelNo(noOrigem);
        const int nivelAlvo = NivelNo(alvo);
        // With nivelInicial 0 and nivelFinal 3, an origin at level 2 may go to a target at level
        // 1; a target at level 2 or 0 is refused.
        if (nivelOrigem != nivelAlvo + 1 || nivelOrigem <= nivelInicial || nivelAlvo == nivelFinal)
            return;
    }
    // An empty callback counts as a refusal.
    if (!confirma || !confirma(noOrigem, alvo))
        return;
    arvore->setCurrentItem(alvo);
    arvore->viewport()->update();
}

} // namespace tavil::shared
