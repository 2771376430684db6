// The add-on and product answers dialog of the question registration.
#include "backoffice/registrations/restaurant/questions/ui/question_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/restaurant/questions/answer_order.h"
#include "backoffice/registrations/restaurant/questions/question_registration.h"
#include "backoffice/registrations/restaurant/questions/question_sql.h"
#include "backoffice/registrations/restaurant/questions/ui/candidate_cell_editor.h"
#include "platform/core/format.h"
#include "platform/dataset/data_source.h"
#include "platform/db/db_error.h"
#include "platform/ui/colors.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::dataset::ClientDataSet;

// The registration passed in must exist before this dialog and outlive it: its type is read here
// for the title and the column heading, and FormShow and Devolve work on its CDSRespostas. Rows
// are not loaded here but in FormShow, so the grid starts with no rows and five columns.
TFCadResposta_AdicProd::TFCadResposta_AdicProd(TFCadPerguntas *cadastro, QWidget *parent)
    : TFPadraoFormGeral(parent), m_cadastro(cadastro)
{
    setObjectName(QStringLiteral("FCadResposta_AdicProd"));
    setWindowTitle(QStringLiteral("Selecionar ") + Cadastro_Listar(cadastro->Tipo(), false));
    // the wheel moves the current row of the grid, as the arrow keys do
    shared::RodaMouseParaSetasEnquantoAberto(this);
    auto *v = new QVBoxLayout(Conteudo());
    lblPergunta = new QLabel(Conteudo());
    QFont f = lblPergunta->font();
    f.setBold(true);
    lblPergunta->setFont(f);
    v->addWidget(lblPergunta);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Categorias"), Conteudo()));
    cbCategorias = new QComboBox(Conteudo());
    cbCategorias->setObjectName(QStringLiteral("cbCategorias"));
    h->addWidget(cbCategorias, 1);
    chkSelecionados = new QCheckBox(QStringLiteral("Exibir apenas selecionados"), Conteudo());
    chkSelecionados->setObjectName(QStringLiteral("chkSelecionados"));
    h->addWidget(chkSelecionados);
    h->addWidget(new QLabel(QStringLiteral("Filtrar"), Conteudo()));
    edtFiltrar = new QLineEdit(Conteudo());
    edtFiltrar->setObjectName(QStringLiteral("edtFiltrar"));
    edtFiltrar->setMaxLength(40);
    h->addWidget(edtFiltrar, 1);
    v->addLayout(h);
    grdCandidatos = new QTableWidget(0, 5, Conteudo());
    grdCandidatos->setObjectName(QStringLiteral("grdCandidatos"));
    grdCandidatos->setHorizontalHeaderLabels(
        {QString(), Cadastro_Listar(cadastro->Tipo(), true), QStringLiteral("Qtd. Máxima Permitida"),
         QStringLiteral("Preço de Venda"), QStringLiteral("Preço Promocional")});
    grdCandidatos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdCandidatos->setColumnWidth(0, 28);
    grdCandidatos->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(grdCandidatos);
    PopupMenu = new QMenu(this);
    PopupMenu->addAction(QStringLiteral("Marcar todos os filtrados"), this, [this] { MarcaTodos(true); });
    PopupMenu->addAction(QStringLiteral("Desmarcar todos os filtrados"), this, [this] { MarcaTodos(false); });
    connect(grdCandidatos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu->popup(grdCandidatos->viewport()->mapToGlobal(p)); });
    // All three filter controls end in the same Filtra, which reads them afresh, so it doesn't
    // matter which of them changed.
    connect(cbCategorias, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Filtra(); });
    connect(chkSelecionados, &QCheckBox::toggled, this, [this] { Filtra(); });
    connect(edtFiltrar, &QLineEdit::textChanged, this, [this] { Filtra(); });
    // The signal fires for a change in any cell, and also when Marca changes the flags of columns
    // 2 and 4. Reacting to column 0 alone keeps those changes from calling Marca again.
    connect(grdCandidatos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == 0)
            Marca(item->row(), item->checkState() == Qt::Checked);
    });
    // A Qt view doesn't take ownership of its delegate, so the grid is given as parent to have it
    // freed with the grid.
    grdCandidatos->setItemDelegate(new TEditorCelulasCandidatos(grdCandidatos));
    // a click on the description ticks or unticks the row, as Space does anywhere in the grid
    connect(grdCandidatos, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        // Column 0 is left out because the view already toggles the check box there; toggling it
        // here too would undo the click.
        if (coluna == 1)
            AlternaMarca(linha);
    });
    // Needed for eventFilter to see the Space key before the grid handles it.
    grdCandidatos->installEventFilter(this);
    setFixedSize(QSize(820, 480).expandedTo(sizeHint()));
}

// Fills the category list and the grid from the registration's CDSRespostas. The data set is
// unfiltered for the copy and filtered again afterwards, so the registration goes back to showing
// just its marked answers.
void TFCadResposta_AdicProd::FormShow()
{
    TFPadraoFormGeral::FormShow();
    const int tipo = m_cadastro->Tipo();
    lblPergunta->setText(m_cadastro->Pergunta());
    // categories in use: "<Todas>", the categories, "<Sem Categoria>"
    cbCategorias->blockSignals(true);
    // Signals stay blocked while the list is rebuilt; otherwise changes of the current index would
    // run Filtra against rows that are not loaded yet.
    cbCategorias->clear();
    m_idsCategorias.clear();
    for (const auto &c : CategoriasEmUso(shared::ConexaoOuPrincipal(nullptr), tipo)) {
        cbCategorias->addItem(c.descricao);
        // Kept in step with the combo box: the id at position i belongs to item i, and Filtra
        // looks it up by the current index.
        m_idsCategorias.push_back(c.idCategoria);
    }
    cbCategorias->setCurrentIndex(0);
    cbCategorias->blockSignals(false);
    // every candidate, hidden ones included
    auto &d = m_cadastro->CDSRespostas;
    FiltraMarcados(d, false);
    const QString campoDesc = Campo_Descricao(tipo, false, true);
    const QString campoValor = Campo_Valor(tipo, false);
    // With signals blocked, filling a cell doesn't reach the itemChanged handler. That is why
    // Marca is called by hand at the end of each row, once its cells exist.
    grdCandidatos->blockSignals(true);
    grdCandidatos->setRowCount(d.recordCount());
    m_linhas.clear();
    int linha = 0;
    for (d.first(); !d.eof(); d.next(), ++linha) {
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        marca->setCheckState(d.fieldByName(QStringLiteral("MARCADO")).asString() == QLatin1String("S")
                                 ? Qt::Checked
                                 : Qt::Unchecked);
        grdCandidatos->setItem(linha, 0, marca);
        auto *desc = new QTableWidgetItem(d.fieldByName(campoDesc).asString());
        desc->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grdCandidatos->setItem(linha, 1, desc);
        grdCandidatos->setItem(linha, 2,
                               new QTableWidgetItem(d.fieldByName(QStringLiteral("QTD_MAX")).asString()));
        auto *preco = new QTableWidgetItem(
            platform::FormatFloat(QStringLiteral(",#0.00"), d.fieldByName(campoValor).asCurrency()));
        preco->setFlags(Qt::ItemIsEnabled);
        grdCandidatos->setItem(linha, 3, preco);
        const auto &promo = d.fieldByName(QStringLiteral("PRC_PROMOCIONAL"));
        // A null promotional price becomes an empty cell rather than 0,00, so that Devolve can
        // tell "no promotion" from a price and write null back.
        grdCandidatos->setItem(
            linha, 4,
            new QTableWidgetItem(promo.isNull()
                                     ? QString()
                                     : platform::FormatFloat(QStringLiteral(",#0.00"), promo.asCurrency())));
        // Record numbers start at 1 and grid rows at 0, so row 0 keeps record 1. The number is a
        // position in the unfiltered data set and is valid only while that filter is off and the
        // order is unchanged.
        m_linhas.push_back({linha + 1, d.fieldByName(QStringLiteral("ID_CATEGORIA")).value()});
        Marca(linha, marca->checkState() == Qt::Checked);
    }
    grdCandidatos->blockSignals(false);
    FiltraMarcados(d, true);
    Filtra();
}

// Changing the check state raises itemChanged, which calls Marca, so the editable cells follow
// without a direct call. A row without an item is ignored.
void TFCadResposta_AdicProd::AlternaMarca(int linha)
{
    if (auto *marca = grdCandidatos->item(linha, 0))
        marca->setCheckState(marca->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool TFCadResposta_AdicProd::eventFilter(QObject *objeto, QEvent *evento)
{
    // currentRow is -1 when no cell is current, and Space then goes on to the normal handling.
    if (objeto == grdCandidatos && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space && grdCandidatos->currentRow() >= 0) {
        AlternaMarca(grdCandidatos->currentRow());
        // The key is consumed here so that the grid doesn't act on the same Space again.
        return true;
    }
    return TFPadraoFormGeral::eventFilter(objeto, evento);
}

// Changes flags only and leaves the text alone. A row that is unticked and ticked again still has
// the quantity and price typed before.
void TFCadResposta_AdicProd::Marca(int linha, bool marcar)
{
    // the quantity and the promotional price are typed only on ticked rows
    for (int c : {2, 4})
        if (auto *item = grdCandidatos->item(linha, c))
            item->setFlags(marcar ? (Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable)
                                  : Qt::ItemIsEnabled);
}

// Hides or shows rows without touching ticks or values, so hidden rows are still written back by
// Devolve. A row must pass the category, the ticked and the text tests together.
void TFCadResposta_AdicProd::Filtra()
{
    const int i = cbCategorias->currentIndex();
    const QVariant categoria =
        i >= 0 && std::size_t(i) < m_idsCategorias.size() ? m_idsCategorias[std::size_t(i)] : QVariant(-1);
    const QString texto = edtFiltrar->text().toLower();
    for (int linha = 0; linha < grdCandidatos->rowCount(); ++linha) {
        bool mostra = true;
        const QVariant cat = m_linhas[std::size_t(linha)].categoria;
        // An id above 0 keeps that category, 0 keeps rows whose category is missing or 0, and a
        // negative id skips the test. With id 7 chosen, a row of category 3 is hidden and so is
        // one with none.
        if (categoria.toInt() > 0)
            mostra = cat.isValid() && cat.toInt() == categoria.toInt();
        else if (categoria.toInt() == 0)
            mostra = !cat.isValid() || cat.toInt() == 0;
        // Ticking a row doesn't run Filtra again, so a row unticked while this box is on stays
        // visible until one of the filters changes.
        if (mostra && chkSelecionados->isChecked())
            mostra = grdCandidatos->item(linha, 0)->checkState() == Qt::Checked;
        // Both sides are lowercased and the text may be anywhere in the description: "QUEI" finds
        // "Pão de queijo".
        if (mostra && !texto.isEmpty())
            mostra = grdCandidatos->item(linha, 1)->text().toLower().contains(texto);
        grdCandidatos->setRowHidden(linha, !mostra);
    }
}

// Works on what the current filter shows; hidden rows keep their ticks. The visible set doesn't
// shift during the loop because a tick doesn't refilter.
void TFCadResposta_AdicProd::MarcaTodos(bool marcar)
{
    for (int linha = 0; linha < grdCandidatos->rowCount(); ++linha)
        if (!grdCandidatos->isRowHidden(linha))
            grdCandidatos->item(linha, 0)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

// Copies every grid row, hidden or unticked ones too, back into CDSRespostas.
void TFCadResposta_AdicProd::Devolve()
{
    auto &d = m_cadastro->CDSRespostas;
    // The stored record numbers count all candidates, so the filter has to be off before setRecNo.
    // With it on, a record set to "N" would also drop out and shift the ones after it.
    FiltraMarcados(d, false);
    for (int linha = 0; linha < grdCandidatos->rowCount(); ++linha) {
        d.setRecNo(m_linhas[std::size_t(linha)].registro);
        d.edit();
        d.fieldByName(QStringLiteral("MARCADO"))
            .setValue(grdCandidatos->item(linha, 0)->checkState() == Qt::Checked ? QStringLiteral("S")
                                                                                 : QStringLiteral("N"));
        bool ok = false;
        const int qtd = grdCandidatos->item(linha, 2)->text().trimmed().toInt(&ok);
        // A blank, non-numeric or zero quantity is stored as 999: "12" gives 12, while "" and "0"
        // give 999.
        d.fieldByName(QStringLiteral("QTD_MAX")).setValue(ok && qtd > 0 ? qtd : 999);
        const QString promo = grdCandidatos->item(linha, 4)->text().trimmed();
        platform::Currency valor;
        if (promo.isEmpty() || !platform::TryStrToCurr(promo, &valor))
            d.fieldByName(QStringLiteral("PRC_PROMOCIONAL")).clear();
        else
            d.fieldByName(QStringLiteral("PRC_PROMOCIONAL")).setAsCurrency(valor.rounded(2));
        d.post();
    }
    FiltraMarcados(d, true);
}

// The only place where the dialog writes to the data set, so closing it in another way leaves the
// answers as they were.
void TFCadResposta_AdicProd::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    Devolve();
    Modal = platform::ui::mrOk;
    done(Modal);
}

} // namespace tavil::backoffice
