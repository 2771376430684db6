/*
 * Edits one ICMS rate in a one-row grid plus three per-state grids and writes it back through
 * GravaTaxa. The constructor builds the widgets; FormShow then loads the rate named by sid_cti, or
 * a blank one, into taxa and the cells. A typed code goes at once through CodigoDigitado, which
 * keeps taxa.idCti current, while the other cells are read back by btngravarClick. The save works
 * on a copy, so a refused or failed one leaves taxa as it was. Cells filled by the program have
 * the grid's signals blocked, which keeps them out of the typed-code check.
 */
#include "backoffice/registrations/tax/ui/uma_taxa.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/tax/ui/tax_widgets.h"
#include "platform/core/convert_error.h"
#include "platform/db/db_error.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// The code and the description are typed within their lengths.
class TamanhoTaxaDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the base class build the editor and then limits its length by column. The cast gives
    // null for an editor that is not a line edit, which is returned unchanged; the value columns
    // get no limit here.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto *linha = qobject_cast<QLineEdit *>(editor)) {
            if (indice.column() == TFormUmaTaxa::kColunaTaxa)
                linha->setMaxLength(3);
            else if (indice.column() == TFormUmaTaxa::kColunaDescricao)
                linha->setMaxLength(70);
        }
        return editor;
    }
};

} // namespace

// Builds the window with empty cells; no rate is read before FormShow. The titles must follow the
// kColuna constants: five titles at 0 to 4, the states from 5 on, then the ISS base at 32, which
// leaves room for exactly 27 states.
TFormUmaTaxa::TFormUmaTaxa(QWidget *parent) : TFPadraoFormGeral(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Taxa de ICMS"));
    auto *layout = new QVBoxLayout(Conteudo());
    QStringList titulos{QStringLiteral("Taxa"), QStringLiteral("Descrição"), QStringLiteral("Base ICMS"),
                        QStringLiteral("Base ICMS F. E."), QStringLiteral("Base ICMS-ST")};
    for (const auto &uf : EstadosBrasileiros())
        titulos << uf;
    // These three come after the last state, so a change in the length of EstadosBrasileiros()
    // moves them, and kColunaBaseIss, kColunaIss and kColunaPorDif must move with them.
    titulos << QStringLiteral("Base ISS") << QStringLiteral("ISS") << QStringLiteral("% Diferimento");
    DBGridTaxa = new QTableWidget(1, int(titulos.size()), Conteudo());
    DBGridTaxa->setObjectName(QStringLiteral("DBGridTaxa"));
    DBGridTaxa->setHorizontalHeaderLabels(titulos);
    DBGridTaxa->verticalHeader()->hide();
    DBGridTaxa->horizontalHeader()->setDefaultSectionSize(52);
    DBGridTaxa->setColumnWidth(kColunaTaxa, 40);
    DBGridTaxa->setColumnWidth(kColunaDescricao, 280);
    for (int coluna : {kColunaBaseIcms, kColunaBaseIcmsFe, kColunaBaseIcmsSt, kColunaBaseIss, kColunaPorDif})
        DBGridTaxa->setColumnWidth(coluna, 90);
    DBGridTaxa->setFixedHeight(72); // the header, the row and the scroll bar
    DBGridTaxa->setItemDelegate(new TamanhoTaxaDelegate(DBGridTaxa));
    // A new QTableWidget has no items. EscreveCelula and FormShow use the item without testing it,
    // so the whole row is filled here, before itemChanged is connected.
    for (int coluna = 0; coluna < DBGridTaxa->columnCount(); ++coluna)
        DBGridTaxa->setItem(0, coluna, new QTableWidgetItem);
    TeclasGradeUmaLinha(DBGridTaxa);
    layout->addWidget(DBGridTaxa);
    cbBCPorUF = new QCheckBox(QStringLiteral("Controlar Base de Cálculo e CST por UF"), Conteudo());
    cbBCPorUF->setObjectName(QStringLiteral("cbBCPorUF"));
    layout->addWidget(cbBCPorUF);
    pnlBCPorUF = new QWidget(Conteudo());
    pnlBCPorUF->setObjectName(QStringLiteral("pnlBCPorUF"));
    auto *painel = new QVBoxLayout(pnlBCPorUF);
    auto *nota =
        new QLabel(QStringLiteral("O Controle da Base de Cálculo por UF tem efeito apenas nos módulos de "
                                  "Notas fiscal de Venda, Nota fiscal de Compra e Nota Fiscal Manual."),
                   pnlBCPorUF);
    nota->setWordWrap(true);
    painel->addWidget(nota);
    painel->addWidget(
        new QLabel(QStringLiteral("Demais locais permanecem utilizando a Base ICMS e Base ICMS-ST "
                                  "informadas no cadastro da Taxa."),
                   pnlBCPorUF));
    PageControl = new QTabWidget(pnlBCPorUF);
    dbgBC = GradeEstados(PageControl, QStringLiteral("dbgBC"));
    dbgBCST = GradeEstados(PageControl, QStringLiteral("dbgBCST"));
    dbgCstUf = GradeEstados(PageControl, QStringLiteral("dbgCstUf"));
    PageControl->addTab(dbgBC, QStringLiteral("Base de Cálculo"));
    PageControl->addTab(dbgBCST, QStringLiteral("Base de Cálculo ST"));
    // The CST page has to stay third: FormShow hides it and btngravarClick brings it forward by
    // the index 2.
    PageControl->addTab(dbgCstUf, QStringLiteral("CST"));
    painel->addWidget(PageControl);
    layout->addWidget(pnlBCPorUF);
    layout->addStretch();
    pnlBCPorUF->hide();
    connect(cbBCPorUF, &QCheckBox::toggled, this, [this] { cbBCPorUFClick(); });
    // Reacts to the code column alone; the other columns are not checked until the save.
    connect(DBGridTaxa, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == kColunaTaxa)
            CodigoDigitado(item->text());
    });
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->show();
    resize(770, 400);
}

QString TFormUmaTaxa::Celula(int coluna) const
{
    const auto *item = DBGridTaxa->item(0, coluna);
    return item ? item->text() : QString();
}

void TFormUmaTaxa::EscreveCelula(int coluna, const QString &texto)
{
    // Holds back the grid widget's own signals. The model still notifies the view, so the new text
    // is painted, but itemChanged does not reach CodigoDigitado, which would treat a code written
    // by the program as one typed by the user.
    const QSignalBlocker bloqueio(DBGridTaxa);
    DBGridTaxa->item(0, coluna)->setText(texto);
}

void TFormUmaTaxa::FormShow()
{
    TFPadraoFormGeral::FormShow();
    auto &conexao = *shared::ConexaoPrincipal;
    m_cstPorUf = TaxaControlaCSTPorUF(conexao);
    // An empty sid_cti skips the query and starts from NovaTaxa().
    const auto lida = sid_cti.isEmpty() ? std::nullopt : CarregaTaxa(conexao, sid_cti);
    taxa = lida ? *lida : NovaTaxa();
    EscreveCelula(kColunaTaxa, taxa.idCti);
    EscreveCelula(kColunaDescricao, taxa.descricao);
    EscreveCelula(kColunaBaseIcms, TextoValor(taxa.baseIcms));
    EscreveCelula(kColunaBaseIcmsFe, TextoValor(taxa.baseIcmsFe));
    EscreveCelula(kColunaBaseIcmsSt, TextoValor(taxa.baseIcmsSt));
    // State 0 goes to column 5 and state 26 to column 31, the last one before the ISS base.
    // btngravarClick reads them back with the same sum.
    for (int i = 0; i < EstadosBrasileiros().size(); ++i)
        EscreveCelula(kPrimeiraColunaUF + i, TextoValor(taxa.aliquota.value(EstadosBrasileiros().at(i))));
    EscreveCelula(kColunaBaseIss, TextoValor(taxa.baseIss));
    EscreveCelula(kColunaIss, TextoValor(taxa.iss));
    EscreveCelula(kColunaPorDif, TextoValor(taxa.porDif, 4));
    EscreveGradeEstados(dbgBC, taxa.bc);
    EscreveGradeEstados(dbgBCST, taxa.bcSt);
    EscreveGradeEstados(dbgCstUf, taxa.cst);
    {
        // a new rate takes its code typed (white); an existing one keeps it (grey)
        const QSignalBlocker bloqueio(DBGridTaxa);
        // Changing an item's flags or background also emits itemChanged, hence the blocker above.
        QTableWidgetItem *codigo = DBGridTaxa->item(0, kColunaTaxa);
        const bool nova = sid_cti.isEmpty();
        codigo->setFlags(nova ? codigo->flags() | Qt::ItemIsEditable : codigo->flags() & ~Qt::ItemIsEditable);
        codigo->setBackground(nova ? QColor(Qt::white) : QColor(0x81, 0x81, 0x81));
    }
    cbBCPorUF->setChecked(taxa.bcPorUf);
    // toggled is emitted only when the check state changes, so a rate that leaves the box as it
    // was would not reach cbBCPorUFClick. The panel is therefore set directly as well.
    pnlBCPorUF->setVisible(taxa.bcPorUf);
    if (!m_cstPorUf) {
        // Without CST control the page is hidden and the caption drops the CST; btngravarClick
        // then skips ValidaCSTPorUF.
        PageControl->setTabVisible(2, false);
        cbBCPorUF->setText(QStringLiteral("Controlar Base de Cálculo por UF"));
    }
    // A new rate starts at its code, an existing one at its description, because its code cell is
    // not editable.
    DBGridTaxa->setCurrentCell(0, sid_cti.isEmpty() ? kColunaTaxa : kColunaDescricao);
    DBGridTaxa->setFocus();
}

void TFormUmaTaxa::cbBCPorUFClick()
{
    pnlBCPorUF->setVisible(cbBCPorUF->isChecked());
}

void TFormUmaTaxa::CodigoDigitado(const QString &texto)
{
    // An edit that ends with the same code needs no query.
    if (texto == taxa.idCti)
        return;
    if (TaxaJaCadastrada(*shared::ConexaoPrincipal, texto, taxa.idCti)) {
        // The old code is back in the cell before the message opens, so the grid already agrees
        // with taxa.idCti while the user reads it.
        EscreveCelula(kColunaTaxa, taxa.idCti);
        shared::MostraMensagem(QString::fromUtf8(kTaxaJaCadastrada), MessageKind::Warning);
        return;
    }
    taxa.idCti = texto;
}

void TFormUmaTaxa::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    // The code is not read from its cell: it comes with this copy, as CodigoDigitado last accepted
    // it.
    TaxaUF t = taxa;
    try {
        t.descricao = Celula(kColunaDescricao);
        t.baseIcms = LeTextoValor(Celula(kColunaBaseIcms));
        t.baseIcmsFe = LeTextoValor(Celula(kColunaBaseIcmsFe));
        t.baseIcmsSt = LeTextoValor(Celula(kColunaBaseIcmsSt));
        for (int i = 0; i < EstadosBrasileiros().size(); ++i)
            t.aliquota.insert(EstadosBrasileiros().at(i), LeTextoValor(Celula(kPrimeiraColunaUF + i)));
        t.baseIss = LeTextoValor(Celula(kColunaBaseIss));
        t.iss = LeTextoValor(Celula(kColunaIss));
        t.porDif = LeTextoValor(Celula(kColunaPorDif));
        t.bc = LeGradeValores(dbgBC);
        t.bcSt = LeGradeValores(dbgBCST);
        t.cst = LeGradeTextos(dbgCstUf);
    } catch (const platform::EConvertError &) {
        // One value that cannot be converted stops the save before anything is written; the dialog
        // stays open with what was typed.
        shared::MostraMensagem(QStringLiteral("Valor inválido."), MessageKind::Information);
        return;
    }
    t.bcPorUf = cbBCPorUF->isChecked();
    // ValidaTaxa answers with the text to show; an empty one lets the save go on.
    const QString falta = ValidaTaxa(t);
    if (!falta.isEmpty()) {
        shared::MostraMensagem(falta, MessageKind::Warning);
        return;
    }
    // The CSTs are checked only with the box ticked and CST control on. In the other cases t.cst
    // still goes to GravaTaxa, together with m_cstPorUf.
    if (t.bcPorUf && m_cstPorUf) {
        const QString cst = ValidaCSTPorUF(*shared::ConexaoPrincipal, t);
        if (!cst.isEmpty()) {
            shared::MostraMensagem(cst, MessageKind::Information);
            PageControl->setCurrentIndex(2);
            return;
        }
    }
    try {
        GravaTaxa(*shared::ConexaoPrincipal, t, m_cstPorUf);
    } catch (const platform::db::DbError &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return;
    }
    // Reached only when GravaTaxa raised no DbError, so an opener that gets mrOk finds the saved
    // values in taxa.
    taxa = t;
    Modal = platform::ui::mrOk;
    done(Modal);
}

} // namespace tavil::backoffice
