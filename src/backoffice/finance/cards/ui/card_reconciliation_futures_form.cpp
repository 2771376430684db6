// The third view of the card reconciliation window: the receipts still to come, grouped by due date.
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/finance/cards/card_recon_totals.h"
#include "backoffice/finance/cards/ui/card_reconciliation_form.h"
#include "platform/core/format.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice {

// Builds the view once and leaves it hidden; MostraFuturos later shows it and fills the grid
// through CarregaFuturos.
void TFormConciliacaoCartao::montaFuturos()
{
    pnlFuturos = new QWidget(this);
    pnlFuturos->setObjectName(QStringLiteral("pnlFuturos"));
    auto *grupo = new QGroupBox(QStringLiteral("Usar valores/vencimentos"), pnlFuturos);
    grupo->setObjectName(QStringLiteral("rgUsarDados"));
    rbUsarStone = new QRadioButton(QStringLiteral("Stone"), grupo);
    rbUsarStone->setObjectName(QStringLiteral("rbUsarStone"));
    rbUsarTavil = new QRadioButton(QStringLiteral("Tavil"), grupo);
    rbUsarTavil->setObjectName(QStringLiteral("rbUsarTavil"));
    // Checked before the toggled signal is connected at the end, so building the view runs no
    // query.
    rbUsarStone->setChecked(true);
    auto *lg = new QHBoxLayout(grupo);
    lg->addWidget(rbUsarStone);
    lg->addWidget(rbUsarTavil);
    lblInfo = new QLabel(pnlFuturos);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    // Starts with no rows. The column order is a contract with CarregaFuturos, which fills cells
    // by index and reads the titles of columns 2 and 3 back for the note in lblInfo.
    DBGrid1 = new QTableWidget(0, 5, pnlFuturos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Dia"), QStringLiteral("Valor Vendas"),
                                        QStringLiteral("Cancelado Parcial"), QStringLiteral("Taxa da Adm"),
                                        QStringLiteral("Valor a ser recebido")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setAlternatingRowColors(true);
    QPalette paleta = DBGrid1->palette();
    paleta.setColor(QPalette::AlternateBase, QColor::fromRgb(QRgb(shared::CorGradeZebrada)));
    DBGrid1->setPalette(paleta);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Ctrl+Delete does nothing on the grid
    shared::InstalaIgnoraCtrlDelete(DBGrid1);
    auto *cima = new QHBoxLayout;
    cima->addWidget(grupo);
    cima->addWidget(lblInfo, 1);
    auto *l = new QVBoxLayout(pnlFuturos);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(cima);
    l->addWidget(DBGrid1, 1);
    pnlFuturos->hide();
    // The two buttons share a parent, so they exclude each other and either choice toggles this
    // one. One connection therefore reloads once per change; connecting both would load twice.
    connect(rbUsarStone, &QRadioButton::toggled, this, [this](bool) { CarregaFuturos(); });
}

// Switches the window to this view: hides the other two panels, marks its button in bold and reads
// the rows again, so every opening shows current data.
void TFormConciliacaoCartao::MostraFuturos()
{
    m_futuros = true;
    pnlVendas->hide();
    pnlRecebimentos->hide();
    pnlFuturos->show();
    for (QPushButton *b : {BitBtnVendas, BitBtnRecebimentos, BitBtnFuturos}) {
        QFont f = b->font();
        f.setBold(b == BitBtnFuturos);
        b->setFont(f);
    }
    CarregaFuturos();
    DBGrid1->setFocus();
}

// Fills the grid from the rows due as of the window's clock date, using Stone's values when adm is
// true and Tavil's otherwise.
void TFormConciliacaoCartao::CarregaFuturos()
{
    const bool adm = rbUsarStone->isChecked();
    // The namespace qualifier is needed: inside the class the plain name finds this method and
    // hides the free function that runs the query.
    const QList<LinhaFuturos> linhas =
        backoffice::CarregaFuturos(m_motor->conexao(), comboAdministradora->currentText(), adm, relogio().date());
    // Sizing first matters because setItem ignores rows outside the table. Zero receipts leave an
    // empty grid.
    DBGrid1->setRowCount(int(linhas.size()));
    const auto celula = [this](int linha, int coluna, const QString &texto, bool valor) {
        auto *item = new QTableWidgetItem(texto);
        if (valor)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of the item and deletes the one it replaces, so reloading
        // leaks nothing.
        DBGrid1->setItem(linha, coluna, item);
    };
    const auto valor = [](platform::Currency v) { return platform::FormatFloat(QStringLiteral(",#0.00"), v); };
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaFuturos &f = linhas[i];
        celula(i, 0, f.DT_VENCTO.toString(QStringLiteral("dd/MM/yyyy")), false);
        celula(i, 1, valor(f.VLR_PARCELA), true);
        celula(i, 2, valor(f.VLR_CANCELADO), true);
        celula(i, 3, valor(f.VLR_TAXA), true);
        celula(i, 4, valor(f.VLR_LIQUIDO), true);
    }
    // The titles come from the grid itself, so the note keeps naming the columns as the user sees
    // them if a header is changed.
    lblInfo->setText(InfoFuturos(adm, DBGrid1->horizontalHeaderItem(2)->text(), DBGrid1->horizontalHeaderItem(3)->text()));
}

} // namespace tavil::backoffice
