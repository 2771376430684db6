// The product form's "Grade" tab: the grid items of a grid product, their editing panel and buttons.
#include "backoffice/registrations/products/ui/product_grid_tab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/products/catalogos_produto.h"
#include "backoffice/registrations/products/product_lists.h"
#include "backoffice/registrations/products/ui/product_interaction.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::backoffice {

namespace {

// The active levels of a grid dimension (1 "Cor", 2 "Tamanho") by description, with the empty choice.
void CarregaNiveis(platform::db::Connection &conexao, QComboBox *combo, int nivel)
{
    combo->clear();
    // The empty choice sits at index 0 and carries id 0, which the panel reads back as "no level".
    combo->addItem(QString(), 0);
    for (const TOpcaoCatalogo &n : TCatalogosProduto(conexao).NiveisGradeAtivos(nivel))
        combo->addItem(n.descricao, n.id);
}

// The position in the record of the n-th item shown.
int IndiceItem(const TCadastroProduto &c, int linha)
{
    // Rows marked as excluded stay in the record but not in the table, so table rows and record
    // positions can differ. With three items of which the second is excluded, row 1 gives position
    // 2: the first item uses up one count, the second is skipped without counting and the third
    // matches.
    for (int i = 0; i < int(c.itens.size()); ++i)
        if (c.itens[size_t(i)].estado != EstadoLinha::Excluida && linha-- == 0)
            return i;
    // Reached for a row past the end, and also for -1, which Qt reports when no cell is current.
    return -1;
}

} // namespace

// Base classes are initialised before members, so the base receives `ligacoes` while it is still
// filled; only then is it moved into m_ligacoes. The constructor body must therefore use
// m_ligacoes, not the parameter.
TAbaGradeProduto::TAbaGradeProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                   int tamanhoCodBarras, int tamanhoReferencia, Ligacoes ligacoes,
                                   QWidget *parent)
    : TAbaProduto(conexao, cadastro, ligacoes, parent), m_ligacoes(std::move(ligacoes))
{
    auto *pagina = this;
    auto *v = new QVBoxLayout(pagina);
    DBGridEst_produto = new QTableWidget(0, 4, pagina);
    DBGridEst_produto->setObjectName(QStringLiteral("DBGridEst_produto"));
    DBGridEst_produto->setHorizontalHeaderLabels({QStringLiteral("Cor"), QStringLiteral("Tamanho"),
                                                  QStringLiteral("Quantidade"), QStringLiteral("Ativo")});
    DBGridEst_produto->horizontalHeader()->setStretchLastSection(true);
    DBGridEst_produto->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells can't be edited in place; changes go through the panel, where they can be checked and
    // undone.
    DBGridEst_produto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(DBGridEst_produto);
    PanelGrade = new QWidget(pagina);
    PanelGrade->setObjectName(QStringLiteral("PanelGrade"));
    auto *p = new QHBoxLayout(PanelGrade);
    DBLookupComboBoxCor = new QComboBox(PanelGrade);
    DBLookupComboBoxCor->setObjectName(QStringLiteral("DBLookupComboBoxCor"));
    DBLookupComboBoxTamanho = new QComboBox(PanelGrade);
    DBLookupComboBoxTamanho->setObjectName(QStringLiteral("DBLookupComboBoxTamanho"));
    DBCheckBoxAtivoGrade = new QCheckBox(QStringLiteral("Ativo"), PanelGrade);
    DBCheckBoxAtivoGrade->setObjectName(QStringLiteral("DBCheckBoxAtivoGrade"));
    BitBtnProdutoOk = new QPushButton(QStringLiteral("Confirma"), PanelGrade);
    BitBtnProdutoOk->setObjectName(QStringLiteral("BitBtnProdutoOk"));
    // Creates a panel field and stores it in the member passed by reference. A length of 0 sets no
    // limit of its own, as for the quantity.
    auto campo = [&](QLineEdit *&e, const char *nome, int tamanho) {
        e = new QLineEdit(PanelGrade);
        e->setObjectName(QLatin1String(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
    };
    campo(KvDBEditQuantidadeGrade, "KvDBEditQuantidadeGrade", 0);
    campo(KvDBEditCodBarrasGrade, "KvDBEditCodBarrasGrade", tamanhoCodBarras);
    campo(KvDBEditReferenciaGrade, "KvDBEditReferenciaGrade", tamanhoReferencia);
    p->addWidget(new QLabel(QStringLiteral("Quantidade:"), PanelGrade));
    p->addWidget(KvDBEditQuantidadeGrade);
    p->addWidget(new QLabel(QStringLiteral("Cor:"), PanelGrade));
    p->addWidget(DBLookupComboBoxCor, 1);
    p->addWidget(new QLabel(QStringLiteral("Tamanho:"), PanelGrade));
    p->addWidget(DBLookupComboBoxTamanho, 1);
    p->addWidget(new QLabel(QStringLiteral("Código de Barras:"), PanelGrade));
    p->addWidget(KvDBEditCodBarrasGrade, 1);
    p->addWidget(new QLabel(QStringLiteral("Referência:"), PanelGrade));
    p->addWidget(KvDBEditReferenciaGrade, 1);
    p->addWidget(DBCheckBoxAtivoGrade);
    p->addWidget(BitBtnProdutoOk);
    // The panel stays hidden until "Alterar" or "Incluir" opens it for an item.
    PanelGrade->hide();
    v->addWidget(PanelGrade);
    auto *h = new QHBoxLayout;
    auto botao = [&](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, pagina);
        b->setObjectName(QLatin1String(nome));
        h->addWidget(b);
    };
    botao(BitBtnEst_ProdutoIncluir, "BitBtnEst_ProdutoIncluir", QStringLiteral("Incluir"));
    botao(BitBtnEst_ProdutoAlterar, "BitBtnEst_ProdutoAlterar", QStringLiteral("Alterar"));
    botao(BitBtnEst_ProdutoExcluir, "BitBtnEst_ProdutoExcluir", QStringLiteral("Excluir"));
    botao(BitBtnProdutoCancelar, "BitBtnProdutoCancelar", QStringLiteral("Cancelar"));
    h->addStretch();
    v->addLayout(h);
    // The level lists are read once, when the tab is built; mostra doesn't load them again.
    CarregaNiveis(m_conexao, DBLookupComboBoxCor, 1);
    CarregaNiveis(m_conexao, DBLookupComboBoxTamanho, 2);
    connect(BitBtnEst_ProdutoIncluir, &QPushButton::clicked, this,
            [this] { BitBtnEst_ProdutoIncluirClick(); });
    connect(BitBtnEst_ProdutoAlterar, &QPushButton::clicked, this,
            [this] { BitBtnEst_ProdutoAlterarClick(); });
    connect(BitBtnEst_ProdutoExcluir, &QPushButton::clicked, this,
            [this] { BitBtnEst_ProdutoExcluirClick(); });
    connect(BitBtnProdutoCancelar, &QPushButton::clicked, this, [this] { BitBtnProdutoCancelarClick(); });
    connect(BitBtnProdutoOk, &QPushButton::clicked, this, [this] { BitBtnProdutoOkClick(); });
    connect(KvDBEditQuantidadeGrade, &QLineEdit::editingFinished, this, [this] {
        // The callback is optional, and calling an empty std::function would throw, hence the
        // test.
        if (m_ligacoes.confereQuantidade)
            m_ligacoes.confereQuantidade(KvDBEditQuantidadeGrade);
    });
    connect(KvDBEditCodBarrasGrade, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when the focus leaves the window. The code is checked only
        // when the focus went to another widget of this same window, so switching to another
        // program or window doesn't bring up a refusal.
        QWidget *destino = QApplication::focusWidget();
        if (!m_ligacoes.confereCodigoBarras || !destino || destino->window() != window())
            return;
        // Local copies, because the check receives both by reference and may rewrite them.
        QString codigo = KvDBEditCodBarrasGrade->text().trimmed(),
                referencia = KvDBEditReferenciaGrade->text();
        const auto falha = m_ligacoes.confereCodigoBarras(codigo, referencia);
        // Both texts are written back before the result is looked at, so a code that was moved or
        // cleared shows on screen even when the check refuses it.
        KvDBEditCodBarrasGrade->setText(codigo);
        KvDBEditReferenciaGrade->setText(referencia);
        if (!falha)
            return;
        // The message comes first and the focus afterwards, so the cursor ends in the field to
        // correct. The refusal names the first tab's fields, so "KvDBEditReferencia" is translated
        // to this panel's reference and anything else goes to the bar code.
        MostraFalha(falha);
        (falha->foco == QLatin1String("KvDBEditReferencia") ? KvDBEditReferenciaGrade
                                                            : KvDBEditCodBarrasGrade)
            ->setFocus();
    });
    connect(DBGridEst_produto, &QTableWidget::currentCellChanged, this,
            [this](int linha) { selecionaItemGrade(linha); });
    connect(DBGridEst_produto, &QTableWidget::cellDoubleClicked, this, [this] {
        // A double click follows the button's state, so it opens nothing when mostra has disabled
        // editing.
        if (BitBtnEst_ProdutoAlterar->isEnabled())
            BitBtnEst_ProdutoAlterarClick();
    });
}

void TAbaGradeProduto::mostra()
{
    // Resizing the table and choosing the current cell would emit currentCellChanged, which leads
    // through selecionaItemGrade to another refresh in the middle of this one.
    const QSignalBlocker b(DBGridEst_produto);
    const auto visiveis = m_cadastro.itensVisiveis();
    DBGridEst_produto->setRowCount(int(visiveis.size()));
    int atual = -1;
    for (int r = 0; r < int(visiveis.size()); ++r) {
        const auto *i = visiveis[size_t(r)];
        // The visible list holds pointers into the record, so the current item is recognised by
        // its address. The test for an empty list comes first because atual() needs an item to
        // refer to.
        if (!m_cadastro.itens.empty() && i == &m_cadastro.atual())
            atual = r;
        DBGridEst_produto->setItem(r, 0, new QTableWidgetItem(i->descNivel1));
        DBGridEst_produto->setItem(r, 1, new QTableWidgetItem(i->descNivel2));
        DBGridEst_produto->setItem(r, 2, new QTableWidgetItem(TextoNumeroMensagem(i->qtdAtual)));
        DBGridEst_produto->setItem(r, 3, new QTableWidgetItem(i->status));
    }
    // `atual` stays -1 when the current item isn't among the visible ones; then no row is chosen,
    // and "Alterar" and "Excluir" are disabled below.
    if (atual >= 0)
        DBGridEst_produto->setCurrentCell(atual, 0);
    const bool grade = m_cadastro.grade() && !somenteConsulta();
    BitBtnEst_ProdutoIncluir->setEnabled(grade);
    BitBtnEst_ProdutoAlterar->setEnabled(grade && atual >= 0);
    BitBtnEst_ProdutoExcluir->setEnabled(grade && atual >= 0);
}

void TAbaGradeProduto::selecionaItemGrade(int linha)
{
    const int indice = IndiceItem(m_cadastro, linha);
    // Choosing the item that is already current does nothing, which saves a needless read and
    // redraw of the form.
    if (indice < 0 || indice == m_cadastro.itemAtual)
        return;
    // The order matters: the screen still shows the old item, so it has to be read while itemAtual
    // points there. Changing the index first would put the old item's typed values into the new
    // one.
    leTela();
    m_cadastro.itemAtual = indice;
    mostraCadastro();
}

void TAbaGradeProduto::BitBtnEst_ProdutoIncluirClick()
{
    if (!m_cadastro.grade())
        return;
    // Pending typing is stored in the record before an item is added to it.
    leTela();
    if (!IncluiItemGrade(m_cadastro))
        return;
    // Remembers the position of the new item so that "Cancelar" can take it out again. It has to
    // be set before the panel opens.
    m_itemGradeIncluido = m_cadastro.itemAtual;
    mostraCadastro();
    BitBtnEst_ProdutoAlterarClick();
}

void TAbaGradeProduto::BitBtnEst_ProdutoAlterarClick()
{
    if (m_cadastro.itens.empty())
        return;
    const auto &i = m_cadastro.atual();
    // findData gives -1 when the item's level isn't in the list; max turns that into index 0, the
    // empty choice.
    DBLookupComboBoxCor->setCurrentIndex(std::max(0, DBLookupComboBoxCor->findData(i.idNivel1)));
    DBLookupComboBoxTamanho->setCurrentIndex(std::max(0, DBLookupComboBoxTamanho->findData(i.idNivel2)));
    // Only "I" counts as inactive, so an item with an empty status shows as active.
    DBCheckBoxAtivoGrade->setChecked(i.status != QLatin1String("I"));
    KvDBEditQuantidadeGrade->setText(TextoNumeroMensagem(i.qtdAtual));
    KvDBEditCodBarrasGrade->setText(i.codBarra);
    KvDBEditReferenciaGrade->setText(i.referencia);
    // The quantity is typed as on the first tab (read-only there for a stored product with a fiscal printer).
    KvDBEditQuantidadeGrade->setReadOnly(m_ligacoes.quantidadeSomenteLeitura &&
                                         m_ligacoes.quantidadeSomenteLeitura());
    PanelGrade->show();
    DBLookupComboBoxCor->setFocus();
}

void TAbaGradeProduto::BitBtnProdutoOkClick()
{
    if (m_cadastro.itens.empty())
        return;
    // The other typed values are read first, because the copy in `antes` has to include them: a
    // refusal then undoes just what the panel changed.
    leTela();
    auto &i = m_cadastro.atual();
    const TItemProduto antes = i;
    i.idNivel1 = DBLookupComboBoxCor->currentData().toInt();
    i.idNivel2 = DBLookupComboBoxTamanho->currentData().toInt();
    // With no level chosen (id 0) the description is cleared along with the id, so the two can't
    // disagree.
    i.descNivel1 = i.idNivel1 > 0 ? DBLookupComboBoxCor->currentText() : QString();
    i.descNivel2 = i.idNivel2 > 0 ? DBLookupComboBoxTamanho->currentText() : QString();
    i.status = DBCheckBoxAtivoGrade->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    const auto quantidade = ConfereQuantidadeDigitada(KvDBEditQuantidadeGrade->text());
    // If the typed quantity is reported as an error, the item keeps the quantity it had.
    if (!quantidade.erro)
        i.qtdAtual = quantidade.quantidade;
    i.codBarra = KvDBEditCodBarrasGrade->text().trimmed();
    i.referencia = KvDBEditReferenciaGrade->text().trimmed();
    // The check works on the record, so the panel's values have to be in the item already. On
    // refusal the whole item is put back from `antes`, and the panel stays open with the typed
    // values for correction.
    if (const auto f = ConfirmaItemGrade(m_cadastro)) {
        m_cadastro.atual() = antes;
        MostraFalha(f);
        DBLookupComboBoxCor->setFocus();
        return;
    }
    // From here on the item is confirmed and a later "Cancelar" no longer removes it.
    m_itemGradeIncluido = -1;
    PanelGrade->hide();
    mostraCadastro();
    BitBtnEst_ProdutoIncluir->setFocus();
}

void TAbaGradeProduto::BitBtnProdutoCancelarClick()
{
    PanelGrade->hide();
    // An item added and not confirmed leaves the list.
    if (m_itemGradeIncluido >= 0 && m_itemGradeIncluido < int(m_cadastro.itens.size()) &&
        m_cadastro.itens[size_t(m_itemGradeIncluido)].estado == EstadoLinha::Incluida) {
        // Erased only if the remembered position still exists and still holds an included item.
        // Later items move down by one, so the current item is set again: the first visible one,
        // or 0 when none is left.
        m_cadastro.itens.erase(m_cadastro.itens.begin() + m_itemGradeIncluido);
        m_cadastro.itemAtual = std::max(0, IndiceItem(m_cadastro, 0));
    }
    m_itemGradeIncluido = -1;
    mostraCadastro();
}

void TAbaGradeProduto::BitBtnEst_ProdutoExcluirClick()
{
    // Unsaved typing goes into the record first, so the exclusion rules judge the current data.
    leTela();
    InteracaoFormularioProduto interacao;
    // With the group's sharing on, a grid item is only inactivated.
    const auto f = ExcluiItemGrade(m_cadastro, interacao, shared::UtilizaMultiEmpresa(m_conexao));
    MostraFalha(f);
    // The exclusion may have changed the list, so a remembered position could point at another
    // item. This and the refresh run after a refusal too.
    m_itemGradeIncluido = -1;
    PanelGrade->hide();
    mostraCadastro();
}

} // namespace tavil::backoffice
